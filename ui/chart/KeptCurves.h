#pragma once
// Curves of earlier runs drawn beside the chart's own curve for comparison, each in a colour of its own
// and named in a legend inside the plot. Without kept curves the chart has no legend and draws as
// before.

#include <QString>
#include <cstdint>
#include <vector>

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
    // liveCurve: the chart's own curve, which never appears in the legend. legendCorner: the top corner of
    // the plot area that holds the legend (Qt::AlignLeft or Qt::AlignRight).
    KeptCurves(QCustomPlot& plot, QCPAbstractPlottable& liveCurve, Qt::Alignment legendCorner);
    KeptCurves(const KeptCurves&) = delete;
    KeptCurves& operator=(const KeptCurves&) = delete;

    // Shows exactly these curves, oldest first, over the chart's own curve, and the legend while there are
    // any; curves shown before and not in the list go. Asks for a redraw.
    void Show(const std::vector<KeptCurve>& curves);
    std::size_t Count() const { return shown_.size(); }

    // Widens bounds by the values of the curves shown, so that the axes take them in.
    void WidenBounds(SeriesBounds& bounds) const;

private:
    struct Shown {
        std::uint64_t id;
        CurvePlottable* curve;  // owned by the plot
    };

    QCustomPlot& plot_;
    std::vector<Shown> shown_;
};

}  // namespace chart
