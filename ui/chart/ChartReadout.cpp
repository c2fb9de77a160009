#include "ChartReadout.h"

#include <qcustomplot.h>
#include <QEvent>
#include <QFontMetricsF>
#include <QLocale>
#include <QMouseEvent>
#include <bit>
#include <cmath>
#include <limits>

#include "CurvePlottable.h"
#include "ReadoutPlacement.h"
#include "ReadoutText.h"
#include "calc/NearestPoint.h"

namespace chart {

namespace {

const QString kReadoutLayer = QStringLiteral("readout");
constexpr double kBoxGap_px = 10.0;
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// The value of the other series at the same index, when that series has the same energy there.
double ValueAt(const calc::PointSeries& series, std::size_t index, double energy) {
    if (index >= series.Count()) return kNotANumber;
    const calc::ChartPoint& point = series.Points()[index];
    return std::bit_cast<std::uint64_t>(point.x) == std::bit_cast<std::uint64_t>(energy) ? point.y : kNotANumber;
}

}  // namespace

ChartReadout::ChartReadout(ResultChart& chart, ChartKind kind, const calc::PointSeries& rangePoints,
                           const calc::PointSeries& dedxPoints)
    : QObject(&chart), chart_(chart), kind_(kind), rangePoints_(rangePoints), dedxPoints_(dedxPoints) {
    QCustomPlot& plot = chart.Plot();
    // A layer of its own with its own paint buffer: a mouse move redraws the marker and the box only.
    plot.addLayer(kReadoutLayer, plot.layer(QStringLiteral("overlay")), QCustomPlot::limBelow);
    layer_ = plot.layer(kReadoutLayer);
    layer_->setMode(QCPLayer::lmBuffered);

    marker_ = new QCPItemTracer(&plot);
    marker_->setLayer(layer_);
    marker_->setStyle(QCPItemTracer::tsCircle);
    marker_->setSize(9);
    marker_->setPen(QPen(QColor(40, 40, 40), 1.5));
    marker_->setBrush(Qt::NoBrush);
    marker_->setSelectable(false);

    box_ = new QCPItemText(&plot);
    box_->setLayer(layer_);
    box_->position->setType(QCPItemPosition::ptAbsolute);
    box_->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
    box_->setTextAlignment(Qt::AlignLeft);
    box_->setPadding(QMargins(5, 3, 5, 3));
    box_->setFont(chart.font());
    box_->setColor(Qt::black);
    box_->setPen(QPen(QColor(110, 110, 110)));
    box_->setBrush(QColor(255, 255, 255, 235));
    box_->setSelectable(false);

    marker_->setVisible(false);
    box_->setVisible(false);

    plot.setMouseTracking(true);
    plot.installEventFilter(this);
    connect(&plot, &QCustomPlot::mouseMove, this, [this](QMouseEvent* event) { MouseAt(event->position()); });
    // After the layout of each drawing the axes are final: the box follows its marker through zoom, drag
    // and scale changes; a new result removes the read-out of the old one until the mouse moves again.
    connect(&plot, &QCustomPlot::afterLayout, this, [this] {
        if (!Shown()) return;
        if (OwnPoints().Revision() != markedRevision_) {
            marker_->setVisible(false);
            box_->setVisible(false);
            marked_.reset();
            return;
        }
        PlaceBox();
    });
}

const calc::PointSeries& ChartReadout::OwnPoints() const {
    return kind_ == ChartKind::Range ? rangePoints_ : dedxPoints_;
}

void ChartReadout::MouseAt(QPointF position) {
    QCustomPlot& plot = chart_.Plot();
    if (!QRectF(plot.axisRect()->rect()).contains(position)) {
        Hide();
        return;
    }
    const calc::PointSeries& own = OwnPoints();
    const calc::AxisScale scale =
        chart_.BottomAxis().Logarithmic() ? calc::AxisScale::Logarithmic : calc::AxisScale::Linear;
    const std::optional<std::size_t> index =
        calc::NearestPointIndex(own.Points(), plot.xAxis->pixelToCoord(position.x()), scale);
    if (!index) {
        Hide();
        return;
    }

    const calc::ChartPoint& point = own.Points()[*index];
    const ReadoutValues values{point.x, ValueAt(rangePoints_, *index, point.x), ValueAt(dedxPoints_, *index, point.x)};
    marker_->position->setCoords(point.x, point.y);
    // A point at or below 0 on a logarithmic axis has no place to mark; its values are still read out.
    marker_->setVisible(MappingOf(*plot.yAxis).Places(point.y));
    box_->setText(ReadoutText(kind_, values, QLocale()));
    box_->setVisible(true);
    marked_ = index;
    markedRevision_ = own.Revision();
    PlaceBox();
    RedrawReadout();
}

void ChartReadout::Hide() {
    if (!Shown()) return;
    marker_->setVisible(false);
    box_->setVisible(false);
    marked_.reset();
    RedrawReadout();
}

bool ChartReadout::Shown() const {
    return box_->visible();
}

bool ChartReadout::MarkerShown() const {
    return marker_->visible();
}

QString ChartReadout::Text() const {
    return Shown() ? box_->text() : QString();
}

QRectF ChartReadout::BoxRect() const {
    return QRectF(box_->topLeft->pixelPosition(), box_->bottomRight->pixelPosition());
}

QPointF ChartReadout::MarkerPosition() const {
    return marker_->position->pixelPosition();
}

void ChartReadout::PlaceBox() {
    const QCustomPlot& plot = chart_.Plot();
    const QRectF area = plot.axisRect()->rect();
    QPointF anchor = marker_->position->pixelPosition();
    if (!std::isfinite(anchor.x()) || !std::isfinite(anchor.y())) anchor = area.center();
    const QRectF text = QFontMetricsF(box_->font()).boundingRect(QRectF(), Qt::AlignLeft, box_->text());
    const QMargins padding = box_->padding();
    const QSizeF size(text.width() + padding.left() + padding.right(),
                      text.height() + padding.top() + padding.bottom());
    const QRectF legend = plot.legend->realVisibility() ? QRectF(plot.legend->outerRect()) : QRectF();
    box_->position->setCoords(ReadoutBoxTopLeft(area, anchor, size, kBoxGap_px, DirectionAtMark(), legend));
}

// From the marked point's neighbours on the screen; a curve whose neighbours cannot be placed (a single
// point, values at or below 0 on a log axis) counts as falling, which puts the box above on the right.
CurveDirection ChartReadout::DirectionAtMark() const {
    const auto& points = OwnPoints().Points();
    if (!marked_ || points.size() < 2) return CurveDirection::Falling;
    const std::size_t before = *marked_ == 0 ? 0 : *marked_ - 1;
    const std::size_t after = std::min(*marked_ + 1, points.size() - 1);
    const QCustomPlot& plot = chart_.Plot();
    const AxisMapping x = MappingOf(*plot.xAxis);
    const AxisMapping y = MappingOf(*plot.yAxis);
    const calc::ChartPoint& from = points[before];
    const calc::ChartPoint& to = points[after];
    if (!x.Places(from.x) || !x.Places(to.x) || !y.Places(from.y) || !y.Places(to.y)) {
        return CurveDirection::Falling;
    }
    const double dx = x.ToPixel(to.x) - x.ToPixel(from.x);
    const double dy = y.ToPixel(to.y) - y.ToPixel(from.y);
    // Pixel y grows downwards: the curve rises where y falls as x grows.
    return dx * dy < 0.0 ? CurveDirection::Rising : CurveDirection::Falling;
}

void ChartReadout::RedrawReadout() {
    layer_->replot();
}

bool ChartReadout::eventFilter(QObject* watched, QEvent* event) {
    // Later, not here: the plot also sends Leave while it is being taken apart, when the marker and the
    // box are gone already. A read-out taken apart with it never gets to the queued call.
    if (event->type() == QEvent::Leave) QMetaObject::invokeMethod(this, &ChartReadout::Hide, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

}  // namespace chart
