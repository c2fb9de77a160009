#include "NearestPoint.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace calc {

std::optional<std::size_t> NearestPointIndex(const std::deque<ChartPoint>& points, double mouseX, AxisScale scale) {
    if (std::isnan(mouseX)) return std::nullopt;
    const bool logarithmic = scale == AxisScale::Logarithmic;

    // The order of X is: -inf, finite values, +inf, not-a-number. The points that can be chosen form
    // one run in the middle, found by two binary searches.
    const auto first = std::partition_point(
        points.begin(), points.end(), [&](const ChartPoint& p) { return logarithmic ? p.x <= 0.0 : p.x == -HUGE_VAL; });
    const auto last = std::partition_point(first, points.end(), [](const ChartPoint& p) { return std::isfinite(p.x); });
    if (first == last) return std::nullopt;

    // The first point at or above the mouse, and the point before it: one of the two is nearest.
    const auto above = std::lower_bound(first, last, mouseX, [](const ChartPoint& p, double x) { return p.x < x; });
    auto nearest = above;
    if (above == last) {
        nearest = std::prev(last);
    } else if (above != first) {
        const auto below = std::prev(above);
        const double distanceBelow = logarithmic ? std::log(mouseX) - std::log(below->x) : mouseX - below->x;
        const double distanceAbove = logarithmic ? std::log(above->x) - std::log(mouseX) : above->x - mouseX;
        if (distanceBelow <= distanceAbove) nearest = below;
    }
    // Of a run of equal X, the first point added.
    const double x = nearest->x;
    nearest = std::lower_bound(first, std::next(nearest), x, [](const ChartPoint& p, double v) { return p.x < v; });
    return static_cast<std::size_t>(std::distance(points.begin(), nearest));
}

}  // namespace calc
