#pragma once
// The result table as text for the clipboard: tab-separated, one header line, one line per point.

#include <deque>
#include <string>
#include <string_view>

#include "PointSeries.h"

namespace calc {

inline constexpr std::string_view kResultTableHeader = "E [MeV]\trange [cm]\tdE/dx [MeV/cm]";
inline constexpr std::string_view kNothingToCopy = "Nothing to copy yet";

struct ResultTableText {
    std::string text;     // empty when problem is set
    std::string problem;  // for the status bar: nothing to copy, or the two curves do not match
    bool Ok() const { return problem.empty(); }
};

// The header, then "E\trange\tdE/dx" for each point, every line ended by "\n" (the clipboard turns it
// into the platform's line end where one is needed; spreadsheets take both). The two series are those
// of one result: the same X in the same order. Numbers in the C locale, each in the fewest digits that
// read back as the same value: as the 32-bit float the result file holds when the value is one, else
// as the double it is.
ResultTableText MakeResultTableText(const std::deque<ChartPoint>& rangePoints,
                                    const std::deque<ChartPoint>& dedxPoints);

}  // namespace calc
