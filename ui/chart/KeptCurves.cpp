#include "KeptCurves.h"

#include <qcustomplot.h>
#include <QFontMetricsF>
#include <algorithm>

#include "CurvePlottable.h"

namespace chart {

namespace {

Qt::Alignment AlignmentOf(Corner corner) {
    switch (corner) {
        case Corner::TopLeft:
            return Qt::AlignTop | Qt::AlignLeft;
        case Corner::TopRight:
            return Qt::AlignTop | Qt::AlignRight;
        case Corner::BottomRight:
            return Qt::AlignBottom | Qt::AlignRight;
        case Corner::BottomLeft:
            return Qt::AlignBottom | Qt::AlignLeft;
    }
    return Qt::AlignTop | Qt::AlignLeft;
}

// The curve as it is drawn in the plot's current view, in pixels.
void AddDrawnCurve(std::vector<QPolygonF>& curves, const calc::PointSeries& series, const QCPAxis& xAxis,
                   const QCPAxis& yAxis) {
    if (series.Empty()) return;
    const auto& points = series.Points();
    const auto [begin, end] = PointsAcross(points, xAxis.range().lower, xAxis.range().upper);
    for (Stroke& stroke :
         TraceCurve(points, begin, end, MappingOf(xAxis), MappingOf(yAxis), CurveColouring::SeriesColour, calc::kRed)) {
        curves.push_back(std::move(stroke.polyline));
    }
}

void Widen(ValueBounds& bounds, const ValueBounds& by) {
    // Take() keeps the lowest and highest of all values and of the values above 0.
    for (const double value : {by.lowest, by.highest, by.lowestPositive, by.highestPositive}) bounds.Take(value);
}

}  // namespace

KeptCurves::KeptCurves(QCustomPlot& plot, QCPAbstractPlottable& liveCurve, const calc::PointSeries& livePoints,
                       const std::array<Corner, 4>& legendCorners)
    : plot_(plot),
      liveCurve_(liveCurve),
      livePoints_(livePoints),
      legendCorners_(legendCorners),
      legendCorner_(legendCorners.front()) {
    // Only kept curves are named; the chart's own curve is the one without a legend line.
    plot_.setAutoAddPlottableToLegend(false);
    liveCurve.removeFromLegend();
    plot_.axisRect()->insetLayout()->setInsetAlignment(0, AlignmentOf(legendCorner_));
    plot_.legend->setBrush(QColor(255, 255, 255, 230));
    plot_.legend->setBorderPen(QPen(QColor(110, 110, 110)));
    plot_.legend->setIconSize(20, 8);
    plot_.legend->setRowSpacing(0);
}

std::vector<KeptCurve> KeptCurves::Curves() const {
    std::vector<KeptCurve> curves;
    for (const Shown& shown : shown_) curves.push_back(shown.kept);
    return curves;
}

void KeptCurves::Show(const std::vector<KeptCurve>& curves) {
    const auto listed = [&curves](std::uint64_t id) {
        return std::any_of(curves.begin(), curves.end(), [id](const KeptCurve& curve) { return curve.id == id; });
    };
    for (auto shown = shown_.begin(); shown != shown_.end();) {
        if (listed(shown->kept.id)) {
            ++shown;
        } else {
            plot_.removePlottable(shown->curve);
            shown = shown_.erase(shown);
        }
    }
    for (const KeptCurve& kept : curves) {
        const bool alreadyShown =
            std::any_of(shown_.begin(), shown_.end(), [&kept](const Shown& shown) { return shown.kept.id == kept.id; });
        if (alreadyShown) continue;
        auto* curve =
            new CurvePlottable(plot_.xAxis, plot_.yAxis, *kept.points, CurveColouring::SeriesColour, kept.colour);
        curve->setName(kept.legend);
        curve->addToLegend();
        shown_.push_back({kept, curve});
    }
    // The chart's font is known only once the window has given it one.
    plot_.legend->setFont(plot_.font());
    plot_.legend->setVisible(!shown_.empty());
    plot_.replot(QCustomPlot::rpQueuedReplot);
}

void KeptCurves::ShowLiveCurve(bool shown) {
    if (liveCurve_.visible() == shown) return;
    liveCurve_.setVisible(shown);
    plot_.replot(QCustomPlot::rpQueuedReplot);
}

bool KeptCurves::LiveCurveShown() const {
    return liveCurve_.visible();
}

void KeptCurves::PlaceLegend() {
    if (shown_.empty()) return;
    const bool fits = FitLegend();
    plot_.legend->setVisible(fits);
    if (!fits) return;
    std::vector<QPolygonF> curves;
    if (liveCurve_.visible()) AddDrawnCurve(curves, livePoints_, *plot_.xAxis, *plot_.yAxis);
    for (const Shown& shown : shown_) AddDrawnCurve(curves, *shown.kept.points, *plot_.xAxis, *plot_.yAxis);
    legendCorner_ = LeastCoveredCorner(plot_.axisRect()->rect(), plot_.legend->minimumOuterSizeHint(), LegendMargin(),
                                       curves, legendCorners_);
    plot_.axisRect()->insetLayout()->setInsetAlignment(0, AlignmentOf(legendCorner_));
    // The plot's layout is done already: the legend is laid out again with its names and corner.
    plot_.axisRect()->insetLayout()->update(QCPLayoutElement::upLayout);
}

double KeptCurves::LegendMargin() const {
    // The plot area keeps the legend as far from its edges as its inset margin says.
    return plot_.axisRect()->insetLayout()->margins().left();
}

bool KeptCurves::FitLegend() {
    const QSizeF room = QSizeF(plot_.axisRect()->rect().size()) - 2.0 * QSizeF(LegendMargin(), LegendMargin());
    const QFontMetricsF metrics(plot_.legend->font());
    // The legend's width beside its names: its frame, margins and the line icons.
    for (const Shown& shown : shown_) shown.curve->setName(QString());
    const double besideNames = plot_.legend->minimumOuterSizeHint().width();
    const double namesWidth = room.width() - besideNames;
    for (const Shown& shown : shown_) {
        shown.curve->setName(metrics.elidedText(shown.kept.legend, Qt::ElideRight, std::max(namesWidth, 0.0)));
    }
    const QSize legend = plot_.legend->minimumOuterSizeHint();
    // Names shorter than a few letters tell nothing; such a plot has no room for a legend.
    return namesWidth >= metrics.horizontalAdvance(QStringLiteral("Water...")) && legend.width() <= room.width() &&
           legend.height() <= room.height();
}

QString KeptCurves::ToolTipAt(QPointF position) const {
    if (!plot_.legend->realVisibility()) return {};
    for (const Shown& shown : shown_) {
        const QCPAbstractLegendItem* item = plot_.legend->itemWithPlottable(shown.curve);
        if (item == nullptr || !QRectF(item->outerRect()).contains(position)) continue;
        return shown.kept.fullLegend.isEmpty() ? shown.kept.legend : shown.kept.fullLegend;
    }
    return {};
}

void KeptCurves::WidenBounds(SeriesBounds& bounds) const {
    for (const Shown& shown : shown_) {
        const SeriesBounds& own = shown.curve->Bounds();
        Widen(bounds.x, own.x);
        Widen(bounds.y, own.y);
    }
}

}  // namespace chart
