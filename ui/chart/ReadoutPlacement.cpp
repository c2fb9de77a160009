#include "ReadoutPlacement.h"

#include <algorithm>
#include <array>
#include <optional>

namespace chart {

namespace {

struct Side {
    bool right;
    bool below;
};

// The box against one corner of the point, gap pixels away on both axes.
QRectF BoxAt(QPointF point, const QSizeF& box, double gap, Side side) {
    const double left = side.right ? point.x() + gap : point.x() - gap - box.width();
    const double top = side.below ? point.y() + gap : point.y() - gap - box.height();
    return {QPointF(left, top), box};
}

double Clamp(double start, double length, double low, double high) {
    return std::max(low, std::min(start, high - length));
}

}  // namespace

QPointF ReadoutBoxTopLeft(const QRectF& plotArea, QPointF point, const QSizeF& box, double gap, CurveDirection curve,
                          const QRectF& avoid) {
    point.setX(std::clamp(point.x(), plotArea.left(), plotArea.right()));
    point.setY(std::clamp(point.y(), plotArea.top(), plotArea.bottom()));
    // Screen y grows downwards. A rising curve is higher on the right of the point and lower on its left:
    // the free corners are the lower right and the upper left; a falling curve leaves the other two.
    const bool rising = curve == CurveDirection::Rising;
    const std::array<Side, 4> order{Side{true, rising}, Side{false, !rising}, Side{true, !rising}, Side{false, rising}};
    std::optional<QRectF> firstInside;
    for (const Side side : order) {
        const QRectF candidate = BoxAt(point, box, gap, side);
        if (!plotArea.contains(candidate)) continue;
        if (avoid.isEmpty() || !candidate.intersects(avoid)) return candidate.topLeft();
        if (!firstInside) firstInside = candidate;
    }
    if (firstInside) return firstInside->topLeft();
    const QRectF preferred = BoxAt(point, box, gap, order.front());
    return {Clamp(preferred.left(), box.width(), plotArea.left(), plotArea.right()),
            Clamp(preferred.top(), box.height(), plotArea.top(), plotArea.bottom())};
}

}  // namespace chart
