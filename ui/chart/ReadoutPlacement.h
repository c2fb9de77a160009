#pragma once
// Where the read-out box stands: beside the marked point, so the eye need not travel, off the curve and
// off the legend where it can be, and always whole inside the plot area.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace chart {

// Which way the curve runs through the marked point, as it is drawn on the screen.
enum class CurveDirection { Rising, Falling };

// The top-left corner of a box of size `box` for the point at `point` (pixels) in `plotArea`, with one
// corner `gap` pixels diagonally away from the point. The four places around the point are tried in
// this order: the two on the side the curve does not run to (below right and above left of a rising
// curve, above right and below left of a falling one), right before left; then the other two. The
// first that lies inside the area and clear of `avoid` (the legend; an empty rectangle avoids nothing)
// wins; else the first inside the area; else the box is pushed inside the area. A point outside the
// area (the curve runs on beyond a zoomed view) is taken at the nearest place on the area's edge.
QPointF ReadoutBoxTopLeft(const QRectF& plotArea, QPointF point, const QSizeF& box, double gap, CurveDirection curve,
                          const QRectF& avoid = QRectF());

}  // namespace chart
