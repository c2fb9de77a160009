#pragma once
// The point of a curve nearest to the mouse along X, for the chart read-out. Binary search only: a
// lookup on a million points costs some twenty comparisons, so it can run on every mouse move.

#include <cstddef>
#include <deque>
#include <optional>

#include "PointSeries.h"

namespace calc {

enum class AxisScale { Linear, Logarithmic };

// The index in points (ascending X, equal X in the order added, as PointSeries::Points() gives them)
// of the point whose X is nearest to mouseX, the distance measured on the axis's scale: |x - mouseX|,
// or |log x - log mouseX| on a logarithmic axis, where points at or below 0 have no place and are
// never chosen. Points whose X is infinite or not a number are never chosen either. A mouse beyond
// either end gives the end point; a mouse X at or below 0 on a logarithmic axis gives the lowest
// positive point. Of two points at the same distance the one with the lower X wins, and of points with
// equal X the first added. Nothing when no point can be chosen or mouseX is not a number.
std::optional<std::size_t> NearestPointIndex(const std::deque<ChartPoint>& points, double mouseX, AxisScale scale);

}  // namespace calc
