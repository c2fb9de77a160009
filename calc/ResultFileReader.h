#pragma once
// Reading the calculator's result file: one point per line, "energy range dEdx".

#include <cstddef>
#include <cstdio>
#include <string>

#include "PointSeries.h"

namespace calc {

struct ResultReadOutcome {
    bool opened = false;
    std::size_t pointsAdded = 0;
    std::size_t linesSkipped = 0;  // lines that hold text but do not begin with three finite numbers
    std::string readError;         // why reading broke off before the end of the file; empty when it did not
};

// Reads whole lines of any length. Blank lines are passed over; every line that begins with three
// finite numbers adds (column 1, column 2) to rangeSeries and (column 1, column 3) to dedxSeries, without
// a colour: the charts choose how to draw them. The values are held as 32-bit floats, as the file promises.
// A read error ends the reading with readError set: the points of the lines before it have been added,
// the line it broke into is not.
ResultReadOutcome ReadResultFile(const std::string& path, SeriesSink& rangeSeries, SeriesSink& dedxSeries);

// The same on a stream that is open for reading; it is read to its end or to a read error, and left open.
ResultReadOutcome ReadResultStream(std::FILE* stream, SeriesSink& rangeSeries, SeriesSink& dedxSeries);

}  // namespace calc
