#include "ResultTableText.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>

#include "Numbers.h"

namespace calc {

namespace {

void AppendShortest(std::string& text, double value) {
    std::array<char, 64> buffer{};
    const float narrow = NarrowToFloat(value);
    // A value read from the result file is a float widened to double: its float form is the short one.
    const auto result = static_cast<double>(narrow) == value
                            ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), narrow)
                            : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    text.append(buffer.data(), result.ptr);
}

}  // namespace

ResultTableText MakeResultTableText(const std::deque<ChartPoint>& rangePoints,
                                    const std::deque<ChartPoint>& dedxPoints) {
    ResultTableText table;
    if (rangePoints.empty() && dedxPoints.empty()) {
        table.problem = kNothingToCopy;
        return table;
    }
    bool matching = rangePoints.size() == dedxPoints.size();
    for (std::size_t i = 0; matching && i < rangePoints.size(); ++i) {
        // Compared as bits: points whose X is not a number still pair up.
        matching = std::bit_cast<std::uint64_t>(rangePoints[i].x) == std::bit_cast<std::uint64_t>(dedxPoints[i].x);
    }
    if (!matching) {
        table.problem = "Could not copy the table: the range and dE/dx curves do not hold the same energies";
        return table;
    }
    table.text.reserve((rangePoints.size() + 1) * 40);
    table.text.append(kResultTableHeader);
    table.text.push_back('\n');
    for (std::size_t i = 0; i < rangePoints.size(); ++i) {
        AppendShortest(table.text, rangePoints[i].x);
        table.text.push_back('\t');
        AppendShortest(table.text, rangePoints[i].y);
        table.text.push_back('\t');
        AppendShortest(table.text, dedxPoints[i].y);
        table.text.push_back('\n');
    }
    return table;
}

}  // namespace calc
