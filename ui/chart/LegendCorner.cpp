#include "LegendCorner.h"

#include <QLineF>
#include <cmath>
#include <limits>

namespace chart {

namespace {

constexpr double kSampleStep_px = 4.0;

}  // namespace

QRectF LegendRect(const QRectF& plotArea, const QSizeF& legend, Corner corner, double margin) {
    const bool right = corner == Corner::TopRight || corner == Corner::BottomRight;
    const bool bottom = corner == Corner::BottomRight || corner == Corner::BottomLeft;
    const double left = right ? plotArea.right() - margin - legend.width() : plotArea.left() + margin;
    const double top = bottom ? plotArea.bottom() - margin - legend.height() : plotArea.top() + margin;
    return {QPointF(left, top), legend};
}

Corner LeastCoveredCorner(const QRectF& plotArea, const QSizeF& legend, double margin,
                          const std::vector<QPolygonF>& curves, const std::array<Corner, 4>& preference) {
    Corner best = preference.front();
    long fewest = std::numeric_limits<long>::max();
    for (const Corner corner : preference) {
        const QRectF rect = LegendRect(plotArea, legend, corner, margin);
        long covered = 0;
        for (const QPolygonF& curve : curves) {
            for (qsizetype i = 0; i < curve.size(); ++i) {
                covered += rect.contains(curve[i]) ? 1 : 0;
                if (i + 1 == curve.size()) break;
                // Points along a long segment, so that one crossing the rectangle between its two ends
                // counts as well.
                const QLineF segment(curve[i], curve[i + 1]);
                const int steps = static_cast<int>(std::min(segment.length() / kSampleStep_px, 1e4));
                for (int step = 1; step < steps; ++step) {
                    covered += rect.contains(segment.pointAt(double(step) / steps)) ? 1 : 0;
                }
            }
        }
        // Strictly fewer: a tie keeps the corner that comes first.
        if (covered < fewest) {
            fewest = covered;
            best = corner;
        }
    }
    return best;
}

}  // namespace chart
