#include "NearestCurve.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace chart {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Wide enough to hold the curves the mouse is close to, narrow enough that a curve of a million points
// costs only the points of a few dozen pixel columns.
constexpr double kFirstHalfBand_px = 24.0;

double DistanceToSegment(QPointF point, QPointF from, QPointF to) {
    const QPointF along = to - from;
    const double lengthSquared = QPointF::dotProduct(along, along);
    const double t =
        lengthSquared > 0.0 ? std::clamp(QPointF::dotProduct(point - from, along) / lengthSquared, 0.0, 1.0) : 0.0;
    return QLineF(point, from + t * along).length();
}

}  // namespace

double DistanceToCurve_px(const std::deque<calc::ChartPoint>& points, QPointF mouse, const AxisMapping& x,
                          const AxisMapping& y, double halfBand_px) {
    double lower = x.FromPixel(mouse.x() - halfBand_px);
    double upper = x.FromPixel(mouse.x() + halfBand_px);
    if (lower > upper) std::swap(lower, upper);
    // The points in the band and one beyond each edge, traced as the chart draws them.
    const auto [begin, end] = PointsAcross(points, lower, upper);
    double nearest = kInfinity;
    for (const Stroke& stroke : TraceCurve(points, begin, end, x, y, CurveColouring::SeriesColour, calc::Rgb{})) {
        const QPolygonF& line = stroke.polyline;
        if (line.size() == 1) nearest = std::min(nearest, QLineF(mouse, line.front()).length());
        for (qsizetype i = 0; i + 1 < line.size(); ++i) {
            nearest = std::min(nearest, DistanceToSegment(mouse, line[i], line[i + 1]));
        }
    }
    return nearest;
}

std::optional<std::size_t> NearestCurve(const std::vector<const std::deque<calc::ChartPoint>*>& curves, QPointF mouse,
                                        const AxisMapping& x, const AxisMapping& y) {
    const auto nearestWithin = [&](double halfBand_px) {
        std::optional<std::size_t> best;
        double bestDistance = kInfinity;
        for (std::size_t i = 0; i < curves.size(); ++i) {
            const double distance = DistanceToCurve_px(*curves[i], mouse, x, y, halfBand_px);
            if (distance <= bestDistance && distance < kInfinity) {
                best = i;
                bestDistance = distance;
            }
        }
        return std::pair{best, bestDistance};
    };
    auto [best, distance] = nearestWithin(kFirstHalfBand_px);
    // Every part of a curve nearer than `distance` lies within that distance along X: a band that wide
    // finds the nearest curve for certain.
    if (!best || distance > kFirstHalfBand_px) {
        const double halfBand_px = best ? distance + 1.0 : kInfinity;
        best = nearestWithin(halfBand_px).first;
    }
    return best;
}

}  // namespace chart
