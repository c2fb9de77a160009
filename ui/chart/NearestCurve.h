#pragma once
// Which of several curves on a chart the mouse points at: the one drawn nearest to it on the screen.

#include <QPointF>
#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "CurveTrace.h"
#include "calc/PointSeries.h"

namespace chart {

// The distance in pixels from `mouse` to the curve of `points` as it is drawn with the axes x and y,
// measured to the segments that reach into the band of halfBand_px either side of the mouse along X
// (to the end point nearest to the band when none does). Never shorter than the distance to the whole
// curve, and equal to it when the curve comes nearer than halfBand_px. Infinite when the axes can place
// no point of the curve.
double DistanceToCurve_px(const std::deque<calc::ChartPoint>& points, QPointF mouse, const AxisMapping& x,
                          const AxisMapping& y, double halfBand_px);

// The index in `curves` of the curve drawn nearest to `mouse`, in pixels; of curves at the same distance
// the later one, which is drawn over the others. Nothing when no curve has a point the axes can place.
std::optional<std::size_t> NearestCurve(const std::vector<const std::deque<calc::ChartPoint>*>& curves, QPointF mouse,
                                        const AxisMapping& x, const AxisMapping& y);

}  // namespace chart
