#include "ui/chart/ChartReadout.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>
#include <vector>

#include "ChartDrawing.h"
#include "calc/KeptRuns.h"
#include "testsupport/QStringPrinter.h"
#include "ui/chart/KeptCurves.h"

namespace {

using chart::ChartKind;
using chart::ChartReadout;
using chart::ResultChart;
using namespace chart_test;

// Energies, ranges and dE/dx of a small result, as the two charts hold them.
const std::vector<double> kEnergies{1, 2, 5, 10, 20, 50, 100};
double RangeAt(double energy) {
    return 0.01 * std::pow(energy, 1.7);
}
double DedxAt(double energy) {
    return 300.0 / (1.0 + energy);
}

// A chart of one kind, shown at its size in the window and drawn, with the other series of the result
// beside it and the read-out on it.
class ReadoutOnChart {
public:
    explicit ReadoutOnChart(ChartKind kind) : chart(kind) {
        ShowAtWindowSize(chart);
        for (const double energy : kEnergies) {
            const double y = kind == ChartKind::Range ? RangeAt(energy) : DedxAt(energy);
            chart.Series().AddPoint(energy, y, {}, kind == ChartKind::Range ? calc::kRed : calc::kBlue);
            other.AddPoint(energy, kind == ChartKind::Range ? DedxAt(energy) : RangeAt(energy), {}, calc::kBlue);
        }
        const calc::PointSeries& own = chart.Points();
        readout = new ChartReadout(chart, kind, kind == ChartKind::Range ? own : other,
                                   kind == ChartKind::Range ? other : own);
        EXPECT_TRUE(WaitForDrawing(chart));
    }

    QCustomPlot& Plot() { return chart.Plot(); }
    QRectF Area() { return chart.Plot().axisRect()->rect(); }

    // The mouse at the pixel of energy `energy`, halfway down the plot.
    void MoveTo(double energy) { MoveToPixel(QPointF(Plot().xAxis->coordToPixel(energy), Area().center().y())); }
    void MoveToPixel(QPointF position) {
        QMouseEvent move(QEvent::MouseMove, position, Plot().mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&Plot(), &move);
    }

    // Where the marked point is drawn.
    QPointF PixelOf(std::size_t index) {
        const calc::ChartPoint& point = chart.Points().Points()[index];
        return {Plot().xAxis->coordToPixel(point.x), Plot().yAxis->coordToPixel(point.y)};
    }

    ResultChart chart;
    calc::PointSeries other;
    ChartReadout* readout = nullptr;  // owned by the chart
};

TEST(ChartReadout, MarksTheNearestPointAlongTheEnergyAxisOnItsScale) {
    // 3.3 lies nearer to 2 than to 5 on a linear axis, and nearer to 5 on a logarithmic one.
    const struct {
        ChartKind kind;
        bool logX;
        bool logY;
        double mouseEnergy;
        std::size_t index;
        const char* text;
    } cases[] = {
        {ChartKind::Range, false, false, 3.3, 1, "E = 2.000E00 MeV\nrange = 3.249E-02 cm\ndE/dx = 1.000E02 MeV/cm"},
        {ChartKind::Range, true, false, 3.3, 2, "E = 5.000E00 MeV\nrange = 1.543E-01 cm\ndE/dx = 5.000E01 MeV/cm"},
        {ChartKind::Range, true, true, 80.0, 6, "E = 1.000E02 MeV\nrange = 2.512E01 cm\ndE/dx = 2.970E00 MeV/cm"},
        {ChartKind::Dedx, false, false, 3.3, 1, "E = 2.000E00 MeV\nrange = 3.249E-02 cm\ndE/dx = 1.000E02 MeV/cm"},
        {ChartKind::Dedx, true, true, 3.3, 2, "E = 5.000E00 MeV\nrange = 1.543E-01 cm\ndE/dx = 5.000E01 MeV/cm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.kind == ChartKind::Range ? "range" : "dE/dx") << " chart, "
                                        << (c.logX ? "log" : "linear") << " X, " << (c.logY ? "log" : "linear")
                                        << " Y, mouse at " << c.mouseEnergy);
        ReadoutOnChart on(c.kind);
        on.chart.BottomAxis().SetLogarithmic(c.logX);
        on.chart.LeftAxis().SetLogarithmic(c.logY);
        on.Plot().replot();

        on.MoveTo(c.mouseEnergy);
        ASSERT_TRUE(on.readout->Shown());
        EXPECT_EQ(on.readout->MarkedIndex(), c.index);
        EXPECT_EQ(on.readout->Text(), QString::fromUtf8(c.text));
        const QPointF marker = on.readout->MarkerPosition();
        EXPECT_NEAR(marker.x(), on.PixelOf(c.index).x(), 0.5);
        EXPECT_NEAR(marker.y(), on.PixelOf(c.index).y(), 0.5);
        EXPECT_TRUE(on.Area().contains(on.readout->BoxRect())) << "the box stands whole inside the plot";
    }
}

// A fine table is read point by point: neighbours never read the same, every value has at least four
// significant digits, and the box writes them in one style on both charts and at every size.
TEST(ChartReadout, TellsNeighbouringPointsApartInOneStyle) {
    const struct {
        const char* what;
        std::vector<double> energies;
        std::size_t index;
        const char* energyLine;
    } cases[] = {
        {"first of three points 0.0001 MeV apart", {0.0021, 0.0023, 0.0024}, 0, "E = 2.100E-03 MeV"},
        {"second of them", {0.0021, 0.0023, 0.0024}, 1, "E = 2.300E-03 MeV"},
        {"third of them", {0.0021, 0.0023, 0.0024}, 2, "E = 2.400E-03 MeV"},
        {"a one-line table below 0.001 MeV", {0.0008}, 0, "E = 8.000E-04 MeV"},
        {"a one-line table at 0.0004 MeV", {0.0004}, 0, "E = 4.000E-04 MeV"},
        {"neighbours that differ in the fifth digit", {10.0, 10.001, 10.002}, 1, "E = 1.0001E01 MeV"},
        {"an energy the user typed", {1.0, 100.0}, 1, "E = 1.000E02 MeV"},
    };
    for (const ChartKind kind : {ChartKind::Range, ChartKind::Dedx}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (kind == ChartKind::Range ? "range" : "dE/dx") << " chart, " << c.what);
            ResultChart chart(kind);
            ShowAtWindowSize(chart);
            calc::PointSeries other;
            for (const double energy : c.energies) {
                chart.Series().AddPoint(energy, 1.0 + energy, {}, calc::kRed);
                other.AddPoint(energy, 1.0 + energy, {}, calc::kBlue);
            }
            auto* readout = new ChartReadout(chart, kind, kind == ChartKind::Range ? chart.Points() : other,
                                             kind == ChartKind::Range ? other : chart.Points());
            ASSERT_TRUE(WaitForDrawing(chart));
            readout->MouseAt(QPointF(chart.Plot().xAxis->coordToPixel(c.energies[c.index]),
                                     chart.Plot().axisRect()->rect().center().y()));
            ASSERT_TRUE(readout->Shown());
            EXPECT_EQ(readout->MarkedIndex(), c.index);
            EXPECT_EQ(readout->Text().section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(c.energyLine));
        }
    }
    // Range and dE/dx in the same style, with four significant digits.
    ReadoutOnChart on(ChartKind::Range);
    on.MoveTo(20);
    EXPECT_EQ(on.readout->Text(), "E = 2.000E01 MeV\nrange = 1.628E00 cm\ndE/dx = 1.429E01 MeV/cm");
}

TEST(ChartReadout, WorksWhileZoomedAndTheBoxFollowsItsMarker) {
    ReadoutOnChart on(ChartKind::Range);
    const QPointF centre = on.Area().center();
    QWheelEvent zoomIn(centre, on.Plot().mapToGlobal(centre), QPoint(), QPoint(0, 480), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&on.Plot(), &zoomIn);
    const QCPRange zoomed = on.Plot().xAxis->range();
    ASSERT_GT(zoomed.lower, 20.0);
    ASSERT_LT(zoomed.upper, 80.0);

    // Between the points 20 and 50, both outside the view: the nearer one is marked all the same.
    on.MoveTo(zoomed.lower + 0.1 * zoomed.size());
    ASSERT_TRUE(on.readout->Shown());
    const std::size_t index = *on.readout->MarkedIndex();
    EXPECT_EQ(on.chart.Points().Points()[index].x, std::fabs(zoomed.lower + 0.1 * zoomed.size() - 20.0) <
                                                           std::fabs(zoomed.lower + 0.1 * zoomed.size() - 50.0)
                                                       ? 20.0
                                                       : 50.0);
    EXPECT_TRUE(on.Area().contains(on.readout->BoxRect()));

    // A double click shows every point again; the box moves with its marker at that drawing.
    const QRectF boxBefore = on.readout->BoxRect();
    QTest::mouseDClick(&on.Plot(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    ASSERT_NE(on.Plot().xAxis->range(), zoomed);
    EXPECT_NE(on.readout->BoxRect(), boxBefore);
    EXPECT_TRUE(on.Area().contains(on.readout->BoxRect()));
    EXPECT_NEAR(on.readout->MarkerPosition().x(), on.PixelOf(index).x(), 0.5);
}

TEST(ChartReadout, GoesAwayOffThePlotWhenTheMouseLeavesAndWithANewResult) {
    ReadoutOnChart on(ChartKind::Range);
    on.MoveTo(10);
    ASSERT_TRUE(on.readout->Shown());

    // Over the axis labels, outside the plot area.
    on.MoveToPixel(QPointF(on.Area().left() - 20, on.Area().center().y()));
    EXPECT_FALSE(on.readout->Shown());
    EXPECT_TRUE(on.readout->Text().isEmpty());

    on.MoveTo(10);
    ASSERT_TRUE(on.readout->Shown());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&on.Plot(), &leave);
    EXPECT_TRUE(QTest::qWaitFor([&on] { return !on.readout->Shown(); }, 5000));

    // A new result: the old point is no longer on the chart.
    on.MoveTo(10);
    ASSERT_TRUE(on.readout->Shown());
    on.chart.Series().Clear();
    on.chart.Series().AddPoint(3, 3, {}, calc::kRed);
    ASSERT_TRUE(WaitForDrawing(on.chart));
    EXPECT_FALSE(on.readout->Shown());
}

// With kept runs on the chart the read-out takes the curve drawn nearest to the mouse, whichever run is
// newest, marks its point and names its run.
TEST(ChartReadout, ReadsTheKeptCurveNearestToTheMouse) {
    ResultChart chart(ChartKind::Range);
    ShowAtWindowSize(chart);
    // Tissue is the newest run: the chart's own curve, drawn by its kept copy. Gold ranges are a fifth of
    // tissue's and its dE/dx five times as high.
    calc::PointSeries tissue;
    calc::PointSeries tissueDedx;
    calc::PointSeries gold;
    calc::PointSeries goldDedx;
    for (const double energy : kEnergies) {
        chart.Series().AddPoint(energy, RangeAt(energy), {}, calc::kRed);
        tissue.AddPoint(energy, RangeAt(energy), {}, calc::kRed);
        tissueDedx.AddPoint(energy, DedxAt(energy), {}, calc::kBlue);
        gold.AddPoint(energy, 0.2 * RangeAt(energy), {}, calc::kRed);
        goldDedx.AddPoint(energy, 5.0 * DedxAt(energy), {}, calc::kBlue);
    }
    auto* readout = new ChartReadout(chart, ChartKind::Range, chart.Points(), tissueDedx);
    chart.Kept().Show({{1, "gold", calc::kKeptRunPalette[1], &gold, &goldDedx},
                       {2, "tissue", calc::kKeptRunPalette[0], &tissue, &tissueDedx}});
    chart.Kept().ShowLiveCurve(false);
    ASSERT_TRUE(WaitForDrawing(chart));
    QCustomPlot& plot = chart.Plot();
    const auto pixel = [&plot](double energy, double range_cm) {
        return QPointF(plot.xAxis->coordToPixel(energy), plot.yAxis->coordToPixel(range_cm));
    };

    const struct {
        const char* what;
        QPointF mouse;
        QPointF marker;
        const char* text;
    } cases[] = {
        {"just above the gold curve", pixel(50, 0.2 * RangeAt(50)) - QPointF(0, 4), pixel(50, 0.2 * RangeAt(50)),
         "gold\nE = 5.000E01 MeV\nrange = 1.546E00 cm\ndE/dx = 2.941E01 MeV/cm"},
        {"just below the tissue curve", pixel(50, RangeAt(50)) + QPointF(0, 4), pixel(50, RangeAt(50)),
         "tissue\nE = 5.000E01 MeV\nrange = 7.731E00 cm\ndE/dx = 5.882E00 MeV/cm"},
    };
    for (const auto& c : cases) {
        readout->MouseAt(c.mouse);
        ASSERT_TRUE(readout->Shown()) << c.what;
        EXPECT_NEAR(readout->MarkerPosition().x(), c.marker.x(), 0.5) << c.what;
        EXPECT_NEAR(readout->MarkerPosition().y(), c.marker.y(), 0.5) << c.what;
        EXPECT_EQ(readout->Text(), QString::fromUtf8(c.text)) << c.what;
        EXPECT_TRUE(QRectF(plot.axisRect()->rect()).contains(readout->BoxRect())) << c.what;
    }

    // The marked run goes: so does the read-out, which no longer looks at its points.
    readout->MouseAt(cases[0].mouse);
    ASSERT_EQ(readout->Text().section(QLatin1Char('\n'), 0, 0), "gold");
    chart.Kept().Show({{2, "tissue", calc::kKeptRunPalette[0], &tissue, &tissueDedx}});
    gold.Clear();
    ASSERT_TRUE(WaitForDrawing(chart));
    EXPECT_FALSE(readout->Shown());
}

TEST(ChartReadout, EmptyChartShowsNothing) {
    ResultChart chart(ChartKind::Dedx);
    ShowAtWindowSize(chart);
    calc::PointSeries range;
    auto* readout = new ChartReadout(chart, ChartKind::Dedx, range, chart.Points());
    ASSERT_TRUE(WaitForDrawing(chart));
    readout->MouseAt(chart.Plot().axisRect()->rect().center());
    EXPECT_FALSE(readout->Shown());
}

TEST(ChartReadout, PointBelowZeroOnALogAxisIsReadOutWithoutAMarker) {
    ResultChart chart(ChartKind::Dedx);
    ShowAtWindowSize(chart);
    calc::PointSeries range;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{1, 5}, {2, -1}, {3, 4}}) {
        chart.Series().AddPoint(x, y, {}, calc::kBlue);
        range.AddPoint(x, x, {}, calc::kRed);
    }
    auto* readout = new ChartReadout(chart, ChartKind::Dedx, range, chart.Points());
    chart.LeftAxis().SetLogarithmic(true);
    ASSERT_TRUE(WaitForDrawing(chart));
    readout->MouseAt(QPointF(chart.Plot().xAxis->coordToPixel(2.0), chart.Plot().axisRect()->rect().center().y()));
    ASSERT_TRUE(readout->Shown());
    EXPECT_EQ(readout->MarkedIndex(), 1u);
    EXPECT_EQ(readout->Text(), "E = 2.000E00 MeV\nrange = 2.000E00 cm\ndE/dx = -1.000E00 MeV/cm");
    EXPECT_FALSE(readout->MarkerShown());
    readout->MouseAt(QPointF(chart.Plot().xAxis->coordToPixel(3.0), chart.Plot().axisRect()->rect().center().y()));
    EXPECT_TRUE(readout->MarkerShown());
}

// Moving the mouse redraws the read-out's own layer only; dragging and zooming work as before.
TEST(ChartReadout, LeavesTheChartsOwnMouseBehaviourAndDrawingAlone) {
    ReadoutOnChart on(ChartKind::Range);
    int drawings = 0;
    QObject::connect(&on.Plot(), &QCustomPlot::afterReplot, [&drawings] { ++drawings; });
    for (int i = 0; i < 20; ++i) on.MoveTo(1.0 + i * 5.0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(on.readout->Shown());
    EXPECT_EQ(drawings, 0) << "a mouse move must not draw the whole chart again";

    // A drag to the left moves the view to higher energies.
    const QCPRange before = on.Plot().xAxis->range();
    const QPoint from = on.Area().center().toPoint();
    const QPoint to = from - QPoint(100, 0);
    QTest::mousePress(&on.Plot(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent drag(QEvent::MouseMove, QPointF(to), on.Plot().mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&on.Plot(), &drag);
    QTest::mouseRelease(&on.Plot(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_GT(on.Plot().xAxis->range().lower, before.lower);
    EXPECT_TRUE(on.readout->Shown()) << "the read-out goes on during the drag";

    QTest::mouseDClick(&on.Plot(), Qt::LeftButton, Qt::NoModifier, from);
    EXPECT_EQ(on.Plot().xAxis->range(), before);
}

}  // namespace
