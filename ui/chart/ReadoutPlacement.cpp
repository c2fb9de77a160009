#include "ReadoutPlacement.h"

#include <algorithm>

namespace chart {

namespace {

// The start of a span of `length` near `at` within [low, high]: after `at` if it fits there, else before
// it, else pushed against whichever end it overlaps.
double Place(double low, double high, double at, double length, double gap, bool afterFirst) {
    const double after = at + gap;
    const double before = at - gap - length;
    const bool fitsAfter = after + length <= high;
    const bool fitsBefore = before >= low;
    if (afterFirst ? fitsAfter : !fitsBefore && fitsAfter) return after;
    if (fitsBefore) return before;
    return std::max(low, std::min(at - length / 2.0, high - length));
}

}  // namespace

QPointF ReadoutBoxTopLeft(const QRectF& plotArea, QPointF point, const QSizeF& box, double gap) {
    point.setX(std::clamp(point.x(), plotArea.left(), plotArea.right()));
    point.setY(std::clamp(point.y(), plotArea.top(), plotArea.bottom()));
    // Screen y grows downwards: "above" is the span before the point.
    const double left = Place(plotArea.left(), plotArea.right(), point.x(), box.width(), gap, true);
    const double top = Place(plotArea.top(), plotArea.bottom(), point.y(), box.height(), gap, false);
    return {left, top};
}

}  // namespace chart
