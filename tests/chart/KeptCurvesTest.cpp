#include "ui/chart/KeptCurves.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QTemporaryDir>
#include <cmath>
#include <string>
#include <vector>

#include "ChartDrawing.h"
#include "calc/KeptRuns.h"
#include "testsupport/QStringPrinter.h"
#include "ui/chart/ChartExport.h"

namespace {

using chart::ChartKind;
using chart::Corner;
using chart::KeptCurve;
using chart::ResultChart;
using namespace chart_test;

const calc::Rgb kGreen = calc::kKeptRunPalette[0];
const calc::Rgb kOrange = calc::kKeptRunPalette[1];

std::string Text(const QRect& rect) {
    return std::to_string(rect.left()) + "," + std::to_string(rect.top()) + " " + std::to_string(rect.width()) + "x" +
           std::to_string(rect.height());
}

bool Near(QRgb pixel, calc::Rgb colour) {
    return std::abs(qRed(pixel) - colour.red) < 40 && std::abs(qGreen(pixel) - colour.green) < 40 &&
           std::abs(qBlue(pixel) - colour.blue) < 40;
}

int PixelsOf(ResultChart& chart, calc::Rgb colour) {
    return CountPixels(Render(chart), PlotArea(chart), [colour](QRgb pixel) { return Near(pixel, colour); });
}

// y = scale * x^1.7 from x = 1 to lastX, as a range curve.
calc::PointSeries RisingCurve(double scale, double lastX = 100.0) {
    calc::PointSeries series;
    for (int i = 0; i <= 200; ++i) {
        const double x = std::pow(lastX, i / 200.0);
        series.AddPoint(x, scale * std::pow(x, 1.7), {}, calc::kRed);
    }
    return series;
}

void DrawLive(ResultChart& chart, const calc::PointSeries& points) {
    for (const calc::ChartPoint& point : points.Points()) chart.Series().AddPoint(point.x, point.y, {}, calc::kRed);
}

TEST(KeptCurves, AreDrawnInTheirColoursAndNamedInALegendThatGoesWithThem) {
    ResultChart chart(ChartKind::Range);
    ShowAtWindowSize(chart);
    DrawLive(chart, RisingCurve(1.0));
    const calc::PointSeries water = RisingCurve(0.8);
    const calc::PointSeries air = RisingCurve(0.4);
    ASSERT_TRUE(WaitForDrawing(chart));
    const QImage before = Render(chart);
    EXPECT_FALSE(chart.Plot().legend->visible());

    chart.Kept().Show({{1, "water", kGreen, &water}, {2, "air", kOrange, &air}});
    ASSERT_TRUE(WaitForDrawing(chart));
    EXPECT_GT(PixelsOf(chart, kGreen), 50);
    EXPECT_GT(PixelsOf(chart, kOrange), 50);
    EXPECT_GT(PixelsOf(chart, calc::kRed), 50) << "the chart's own curve is still drawn";
    ASSERT_TRUE(chart.Plot().legend->visible());
    ASSERT_EQ(chart.Plot().legend->itemCount(), 2);
    EXPECT_EQ(static_cast<QCPPlottableLegendItem*>(chart.Plot().legend->item(0))->plottable()->name(), "water");
    EXPECT_EQ(static_cast<QCPPlottableLegendItem*>(chart.Plot().legend->item(1))->plottable()->name(), "air");

    // One goes, the other stays.
    chart.Kept().Show({{2, "air", kOrange, &air}});
    ASSERT_TRUE(WaitForDrawing(chart));
    EXPECT_EQ(PixelsOf(chart, kGreen), 0);
    EXPECT_GT(PixelsOf(chart, kOrange), 50);
    EXPECT_EQ(chart.Plot().legend->itemCount(), 1);

    // Without kept curves the chart draws exactly as it did before it had any.
    chart.Kept().Show({});
    ASSERT_TRUE(WaitForDrawing(chart));
    EXPECT_FALSE(chart.Plot().legend->visible());
    EXPECT_EQ(Render(chart), before);
}

TEST(KeptCurves, AxesTakeThemIn) {
    ResultChart chart(ChartKind::Range);
    ShowAtWindowSize(chart);
    DrawLive(chart, RisingCurve(1.0, 10.0));
    const calc::PointSeries longer = RisingCurve(0.5, 1000.0);
    ASSERT_TRUE(WaitForDrawing(chart));
    EXPECT_EQ(chart.Plot().xAxis->range().upper, 10.0);

    chart.Kept().Show({{1, "longer", kGreen, &longer}});
    ASSERT_TRUE(WaitForDrawing(chart));
    EXPECT_EQ(chart.Plot().xAxis->range().upper, 1000.0);
    EXPECT_EQ(chart.LeftAxis().Minimum(), 0.5) << "the lowest value on the axis is the kept curve's";

    chart.Kept().Show({});
    ASSERT_TRUE(WaitForDrawing(chart));
    EXPECT_EQ(chart.Plot().xAxis->range().upper, 10.0);
    EXPECT_EQ(chart.LeftAxis().Minimum(), 1.0);
}

TEST(KeptCurves, TheChartsOwnCurveCanStepAsideForItsKeptCopy) {
    ResultChart chart(ChartKind::Range);
    ShowAtWindowSize(chart);
    const calc::PointSeries live = RisingCurve(1.0);
    DrawLive(chart, live);
    chart.Kept().Show({{1, "the same run", kGreen, &live}});
    chart.Kept().ShowLiveCurve(false);
    ASSERT_TRUE(WaitForDrawing(chart));
    EXPECT_EQ(PixelsOf(chart, calc::kRed), 0);
    EXPECT_GT(PixelsOf(chart, kGreen), 50);

    // Its copy gone, the chart's own curve comes back.
    chart.Kept().Show({});
    chart.Kept().ShowLiveCurve(true);
    ASSERT_TRUE(WaitForDrawing(chart));
    EXPECT_GT(PixelsOf(chart, calc::kRed), 50);
    EXPECT_EQ(PixelsOf(chart, kGreen), 0);
}

// The legend sits in a corner that the curves leave free, and changes corner when they fill it.
TEST(KeptCurves, LegendTakesTheCornerTheCurvesLeaveFree) {
    const calc::PointSeries rising = RisingCurve(1.0);
    calc::PointSeries falling;
    for (int i = 0; i <= 200; ++i) falling.AddPoint(i / 2.0, 1000.0 - 10.0 * i, {}, calc::kRed);
    const struct {
        const char* what;
        const calc::PointSeries* live;
        Corner corner;
    } cases[] = {
        {"a rising curve leaves the top left", &rising, Corner::TopLeft},
        {"a falling line from corner to corner leaves the top right", &falling, Corner::TopRight},
    };
    for (const auto& c : cases) {
        ResultChart chart(ChartKind::Range);
        ShowAtWindowSize(chart);
        DrawLive(chart, *c.live);
        chart.Kept().Show({{1, "a kept run with a long name", kGreen, c.live}});
        ASSERT_TRUE(WaitForDrawing(chart));
        EXPECT_EQ(chart.Kept().LegendCorner(), c.corner) << c.what;
        // Drawn there: in the upper half, on the side of its corner.
        const QPoint legend = chart.Plot().legend->outerRect().center();
        const QPoint area = chart.Plot().axisRect()->rect().center();
        EXPECT_LT(legend.y(), area.y()) << c.what;
        EXPECT_EQ(legend.x() < area.x(), c.corner == Corner::TopLeft) << c.what;
    }
}

QCPPlottableLegendItem* LegendLine(ResultChart& chart, int index) {
    return static_cast<QCPPlottableLegendItem*>(chart.Plot().legend->item(index));
}

// A long name (a run of a target of many components) never runs off the plot: the legend stays inside
// the plot area, clear of the axis labels, on the screen and in an exported picture. The name is
// shortened there, and its legend line has the whole name as its tooltip.
TEST(KeptCurves, ALongNameKeepsTheLegendInsideThePlotArea) {
    const QString longName = QStringLiteral(
        "A=1 Z=1 E=100 MeV in 1,1,0.063984 + 6,12,0.278000 + 7,14,0.027000 + 8,16,0.410016 + 12,24,0.002000 + "
        "15,31,0.070000 + 16,32,0.002000 + 20,40,0.147000 + 30,65,0.000100 + 11,23,0.000200 + 17,35,0.000300 + "
        "19,39,0.000400 at 1.92 g/cm3");
    const calc::PointSeries rising = RisingCurve(1.0);
    const calc::PointSeries lower = RisingCurve(0.5);
    QTemporaryDir folder;
    for (const ChartKind kind : {ChartKind::Range, ChartKind::Dedx}) {
        SCOPED_TRACE(kind == ChartKind::Range ? "range chart" : "dE/dx chart");
        ResultChart chart(kind);
        ShowAtWindowSize(chart);
        DrawLive(chart, rising);
        // A name given short with its whole text for the tooltip, and a long one given as it is.
        const QString counted = QStringLiteral("A=1 Z=1 E=100 MeV in 12 components at 1.92 g/cm3");
        chart.Kept().Show({{1, "water", kGreen, &rising},
                           {2, counted, kOrange, &lower, nullptr, longName},
                           {3, longName, calc::kKeptRunPalette[2], &lower}});
        ASSERT_TRUE(WaitForDrawing(chart));
        const QRect area = chart.Plot().axisRect()->rect();
        EXPECT_TRUE(area.contains(chart.Plot().legend->outerRect()))
            << "legend " << Text(chart.Plot().legend->outerRect()) << ", plot area " << Text(area);
        ASSERT_EQ(chart.Plot().legend->itemCount(), 3);
        EXPECT_EQ(LegendLine(chart, 0)->plottable()->name(), "water");
        EXPECT_EQ(LegendLine(chart, 1)->plottable()->name(), counted);
        const QString shortened = LegendLine(chart, 2)->plottable()->name();
        EXPECT_TRUE(shortened.startsWith("A=1 Z=1 E=100 MeV in 1,1,0.063984") && shortened.endsWith(QChar(0x2026)))
            << shortened.toStdString();
        EXPECT_EQ(chart.Kept().ToolTipAt(LegendLine(chart, 0)->outerRect().center()), "water");
        EXPECT_EQ(chart.Kept().ToolTipAt(LegendLine(chart, 1)->outerRect().center()), longName);
        EXPECT_EQ(chart.Kept().ToolTipAt(LegendLine(chart, 2)->outerRect().center()), longName);
        EXPECT_EQ(chart.Kept().ToolTipAt(area.center()), "") << "the curves themselves have no tooltip";

        // The picture is drawn at twice the size; the legend is laid out there as on the screen.
        const QString path = folder.filePath("chart.png");
        ASSERT_EQ(chart::ExportChart(chart.Plot(), path, chart::ExportFormat::Png), std::nullopt);
        const QImage png = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(png.size(), 2 * chart.Plot().size());
        EXPECT_TRUE(area.contains(chart.Plot().legend->outerRect()))
            << "legend " << Text(chart.Plot().legend->outerRect()) << ", plot area " << Text(area);
        // Both lines' icons are in the picture, in their colours, inside the plot area.
        const QRect pictureArea(2 * area.topLeft(), 2 * area.size());
        const QRect pictureLegend(2 * chart.Plot().legend->outerRect().topLeft(),
                                  2 * chart.Plot().legend->outerRect().size());
        EXPECT_TRUE(pictureArea.contains(pictureLegend));
        for (const calc::Rgb colour : {kGreen, kOrange}) {
            EXPECT_GT(
                CountPixels(png, pictureLegend & png.rect(), [colour](QRgb pixel) { return Near(pixel, colour); }), 20);
        }
    }
}

// A plot too small for the legend draws none rather than one over its axes; a tooltip needs a legend.
TEST(KeptCurves, ALegendTallerThanThePlotIsLeftOut) {
    const calc::PointSeries rising = RisingCurve(1.0);
    std::vector<KeptCurve> eight;
    for (std::uint64_t id = 1; id <= calc::kMaxKeptRuns; ++id) {
        eight.push_back({id, QStringLiteral("run %1").arg(id), calc::kKeptRunPalette[id - 1], &rising});
    }
    ResultChart chart(ChartKind::Range);
    chart.resize(kChartWidth, 130);
    chart.show();
    DrawLive(chart, rising);
    chart.Kept().Show(eight);
    ASSERT_TRUE(WaitForDrawing(chart));
    EXPECT_FALSE(chart.Plot().legend->visible()) << "plot area " << Text(chart.Plot().axisRect()->rect());
    EXPECT_EQ(chart.Kept().ToolTipAt(chart.Plot().axisRect()->rect().topLeft() + QPoint(20, 10)), "");

    // Given room, it comes back.
    chart.resize(kChartWidth, kChartHeight);
    chart.Plot().replot();
    EXPECT_TRUE(chart.Plot().legend->visible());
    EXPECT_TRUE(chart.Plot().axisRect()->rect().contains(chart.Plot().legend->outerRect()));
}

}  // namespace
