#pragma once
// Which corner of the plot area the legend of kept curves takes: the one where it hides the least of
// the curves, since the curves of different runs fill different parts of the plot.

#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <vector>

namespace chart {

enum class Corner { TopLeft, TopRight, BottomRight, BottomLeft };

// The legend's rectangle in that corner of plotArea, `margin` pixels in from both edges.
QRectF LegendRect(const QRectF& plotArea, const QSizeF& legend, Corner corner, double margin);

// The corner whose legend rectangle hides the least of the curves, polylines in pixels: counted as
// the vertices and the points every few pixels along each segment that lie in the rectangle. Of
// corners that hide equally little, the first in `preference`.
Corner LeastCoveredCorner(const QRectF& plotArea, const QSizeF& legend, double margin,
                          const std::vector<QPolygonF>& curves, const std::array<Corner, 4>& preference);

}  // namespace chart
