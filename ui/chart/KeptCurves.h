#pragma once
// Curves of earlier runs drawn beside the chart's own curve for comparison, each in a colour of its own
// and named in a legend inside the plot. Without kept curves the chart has no legend and draws as
// before. The legend never reaches beyond the plot area onto the axes' labels: a name too long for it
// is shortened with an ellipsis, and the whole name is the tooltip of its legend line.

#include <QPointF>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "LegendCorner.h"
#include "SeriesBounds.h"
#include "calc/PointSeries.h"

class QCPAbstractPlottable;
class QCustomPlot;

namespace chart {

class CurvePlottable;

struct KeptCurve {
    std::uint64_t id = 0;  // tells the curves apart from one Show to the next
    QString legend;
    calc::Rgb colour;
    const calc::PointSeries* points = nullptr;  // must stay valid while the curve is shown
    // The same run's curve on the other chart, for the read-out; must stay valid as points does.
    const calc::PointSeries* companion = nullptr;
    QString fullLegend = {};  // the tooltip of the legend line; the legend itself when empty
};

class KeptCurves {
public:
    // liveCurve draws livePoints: the chart's own curve, which never appears in the legend. The legend
    // goes to the corner of the plot area where it hides the least of the curves; of equally good
    // corners, the first of legendCorners.
    KeptCurves(QCustomPlot& plot, QCPAbstractPlottable& liveCurve, const calc::PointSeries& livePoints,
               const std::array<Corner, 4>& legendCorners);
    KeptCurves(const KeptCurves&) = delete;
    KeptCurves& operator=(const KeptCurves&) = delete;

    // Shows exactly these curves, oldest first, over the chart's own curve, and the legend while there are
    // any; curves shown before and not in the list go. Asks for a redraw.
    void Show(const std::vector<KeptCurve>& curves);
    std::size_t Count() const { return shown_.size(); }
    // The curves shown, oldest first, as they were given to Show.
    std::vector<KeptCurve> Curves() const;

    // Hides the chart's own curve while one of the kept curves is the same result, so that curve shows in
    // its own colour rather than blended with the red or blue one beneath. Asks for a redraw.
    void ShowLiveCurve(bool shown);
    bool LiveCurveShown() const;

    // Widens bounds by the values of the curves shown, so that the axes take them in.
    void WidenBounds(SeriesBounds& bounds) const;

    // Fits the legend into the plot area as it is now, shortening names that are too long, and moves it
    // to its corner; after the layout of each drawing. A legend taller than the plot area is left out of
    // the drawing.
    void PlaceLegend();
    Corner LegendCorner() const { return legendCorner_; }

    // The whole name of the run whose legend line is at `position` (pixels in the plot widget); empty
    // elsewhere.
    QString ToolTipAt(QPointF position) const;

private:
    struct Shown {
        KeptCurve kept;
        CurvePlottable* curve;  // owned by the plot
    };

    // Gives each legend line its name, shortened where the plot area is too narrow for it; false when
    // the legend cannot be drawn inside the plot area at all.
    bool FitLegend();
    double LegendMargin() const;

    QCustomPlot& plot_;
    QCPAbstractPlottable& liveCurve_;
    const calc::PointSeries& livePoints_;
    std::array<Corner, 4> legendCorners_;
    Corner legendCorner_;
    std::vector<Shown> shown_;
};

}  // namespace chart
