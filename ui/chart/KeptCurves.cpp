#include "KeptCurves.h"

#include <qcustomplot.h>
#include <algorithm>

#include "CurvePlottable.h"

namespace chart {

namespace {

void Widen(ValueBounds& bounds, const ValueBounds& by) {
    // Take() keeps the lowest and highest of all values and of the values above 0.
    for (const double value : {by.lowest, by.highest, by.lowestPositive, by.highestPositive}) bounds.Take(value);
}

}  // namespace

KeptCurves::KeptCurves(QCustomPlot& plot, QCPAbstractPlottable& liveCurve, Qt::Alignment legendCorner) : plot_(plot) {
    // Only kept curves are named; the chart's own curve is the one without a legend line.
    plot_.setAutoAddPlottableToLegend(false);
    liveCurve.removeFromLegend();
    plot_.axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | legendCorner);
    plot_.legend->setBrush(QColor(255, 255, 255, 230));
    plot_.legend->setBorderPen(QPen(QColor(110, 110, 110)));
    plot_.legend->setIconSize(20, 8);
    plot_.legend->setRowSpacing(0);
}

void KeptCurves::Show(const std::vector<KeptCurve>& curves) {
    const auto listed = [&curves](std::uint64_t id) {
        return std::any_of(curves.begin(), curves.end(), [id](const KeptCurve& curve) { return curve.id == id; });
    };
    for (auto shown = shown_.begin(); shown != shown_.end();) {
        if (listed(shown->id)) {
            ++shown;
        } else {
            plot_.removePlottable(shown->curve);
            shown = shown_.erase(shown);
        }
    }
    for (const KeptCurve& kept : curves) {
        const bool alreadyShown =
            std::any_of(shown_.begin(), shown_.end(), [&kept](const Shown& shown) { return shown.id == kept.id; });
        if (alreadyShown) continue;
        auto* curve =
            new CurvePlottable(plot_.xAxis, plot_.yAxis, *kept.points, CurveColouring::SeriesColour, kept.colour);
        curve->setName(kept.legend);
        curve->addToLegend();
        shown_.push_back({kept.id, curve});
    }
    // The chart's font is known only once the window has given it one.
    plot_.legend->setFont(plot_.font());
    plot_.legend->setVisible(!shown_.empty());
    plot_.replot(QCustomPlot::rpQueuedReplot);
}

void KeptCurves::WidenBounds(SeriesBounds& bounds) const {
    for (const Shown& shown : shown_) {
        const SeriesBounds& own = shown.curve->Bounds();
        Widen(bounds.x, own.x);
        Widen(bounds.y, own.y);
    }
}

}  // namespace chart
