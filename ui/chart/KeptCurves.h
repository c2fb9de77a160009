#pragma once
// Curves of earlier runs drawn beside the chart's own curve for comparison, each in a colour of its own
// and named in a legend inside the plot. Without kept curves the chart has no legend and draws as
// before.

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

    // Hides the chart's own curve while one of the kept curves is the same result, so that curve shows in
    // its own colour rather than blended with the red or blue one beneath. Asks for a redraw.
    void ShowLiveCurve(bool shown);
    bool LiveCurveShown() const;

    // Widens bounds by the values of the curves shown, so that the axes take them in.
    void WidenBounds(SeriesBounds& bounds) const;

    // Moves the legend to its corner for the axes as they are now; before each drawing.
    void PlaceLegend();
    Corner LegendCorner() const { return legendCorner_; }

private:
    struct Shown {
        std::uint64_t id;
        CurvePlottable* curve;  // owned by the plot
        const calc::PointSeries* points;
    };

    QCustomPlot& plot_;
    QCPAbstractPlottable& liveCurve_;
    const calc::PointSeries& livePoints_;
    std::array<Corner, 4> legendCorners_;
    Corner legendCorner_;
    std::vector<Shown> shown_;
};

}  // namespace chart
