#pragma once
// Where the read-out box stands: beside the marked point, so the eye need not travel, and always whole
// inside the plot area.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace chart {

// The top-left corner of a box of size `box` for the point at `point` (pixels) in `plotArea`: up and to
// the right of the point, `gap` pixels away from it; to the left where the right side has no room, below
// where there is no room above. A point outside the area (the curve runs on beyond a zoomed view) is
// taken at the nearest place on the area's edge; a box larger than the area starts at its top-left.
QPointF ReadoutBoxTopLeft(const QRectF& plotArea, QPointF point, const QSizeF& box, double gap);

}  // namespace chart
