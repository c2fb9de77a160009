#pragma once
// The read-out of a result chart: while the mouse moves over the plot, a marker sits on the point of the
// curve nearest to the mouse along the energy axis, and a small box beside it gives that point's energy,
// range and dE/dx. It leaves the chart's zoom, drag and double-click alone, and redraws only its own
// layer, so a curve of a million points is not drawn again on every move.

#include <QObject>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "ReadoutPlacement.h"
#include "ResultChart.h"
#include "calc/PointSeries.h"

class QCPItemText;
class QCPItemTracer;
class QCPLayer;
class QMouseEvent;

namespace chart {

class ChartReadout : public QObject {
    Q_OBJECT
public:
    // Reads out `chart`, which draws rangePoints (ChartKind::Range) or dedxPoints (ChartKind::Dedx): the
    // two series of one result, with the same energies in the same order. Both must outlive this object,
    // which the chart owns.
    ChartReadout(ResultChart& chart, ChartKind kind, const calc::PointSeries& rangePoints,
                 const calc::PointSeries& dedxPoints);

    // Shows the read-out for the mouse at `position` (pixels in the plot widget); hides it when the
    // position lies outside the plot area or no point of the curve can be placed there.
    void MouseAt(QPointF position);
    void Hide();

    bool Shown() const;
    // The marker is left out for a point that its axes cannot place (at or below 0 on a log axis).
    bool MarkerShown() const;
    // The index of the marked point in both series while shown, and the text of the box.
    std::optional<std::size_t> MarkedIndex() const { return marked_; }
    QString Text() const;
    // The box and the marker in pixels of the plot widget, as drawn at the last drawing.
    QRectF BoxRect() const;
    QPointF MarkerPosition() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const calc::PointSeries& OwnPoints() const;
    // Puts the box beside the marker for the axes as they are now.
    void PlaceBox();
    CurveDirection DirectionAtMark() const;
    void RedrawReadout();

    ResultChart& chart_;
    ChartKind kind_;
    const calc::PointSeries& rangePoints_;
    const calc::PointSeries& dedxPoints_;
    QCPLayer* layer_ = nullptr;
    QCPItemTracer* marker_ = nullptr;
    QCPItemText* box_ = nullptr;
    std::optional<std::size_t> marked_;
    std::uint64_t markedRevision_ = 0;
};

}  // namespace chart
