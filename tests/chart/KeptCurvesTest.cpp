#include "ui/chart/KeptCurves.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <cmath>

#include "ChartDrawing.h"
#include "calc/KeptRuns.h"
#include "testsupport/QStringPrinter.h"

namespace {

using chart::ChartKind;
using chart::Corner;
using chart::KeptCurve;
using chart::ResultChart;
using namespace chart_test;

const calc::Rgb kGreen = calc::kKeptRunPalette[0];
const calc::Rgb kOrange = calc::kKeptRunPalette[1];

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

}  // namespace
