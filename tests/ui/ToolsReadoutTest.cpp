// The read-out of the charts in the main window: the values of the nearest point under the mouse, on
// both pages, in a box on the chart; the status bar keeps its own text.

#include <qcustomplot.h>
#include <QMouseEvent>
#include <QTabBar>

#include "ToolsFixture.h"
#include "calc/KeptRuns.h"
#include "ui/chart/ChartReadout.h"
#include "ui/chart/ResultChart.h"

namespace ui_test {
namespace {

void MoveMouseTo(chart::ResultChart& chart, double energy) {
    QCustomPlot& plot = chart.Plot();
    const QPointF position(plot.xAxis->coordToPixel(energy), plot.axisRect()->rect().center().y());
    QMouseEvent move(QEvent::MouseMove, position, plot.mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&plot, &move);
}

TEST_F(ToolsTest, TheReadOutGivesTheNearestPointOnBothPages) {
    ShowAndActivate();
    TypeValidRequest();
    RunWithResult("0.5 0.001 900\n1 0.002 800\n2 0.005 500\n");
    const QString status = Status();
    QTabBar* tabs = Ui().Graph->tabBar();
    const struct {
        int page;
        chart::ResultChart* chart;
        chart::ChartReadout& readout;
        const char* text;
    } cases[] = {
        {0, Ui().Chart1, Tools().RangeReadout(), "E = 1.000E00 MeV\nrange = 2.000E-03 cm\ndE/dx = 8.000E02 MeV/cm"},
        {1, Ui().Chart2, Tools().DedxReadout(), "E = 1.000E00 MeV\nrange = 2.000E-03 cm\ndE/dx = 8.000E02 MeV/cm"},
    };
    for (const auto& c : cases) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(c.page).center());
        ASSERT_TRUE(QTest::qWaitFor([&c] { return c.chart->Plot().xAxis->range().upper == 2.0; }, 5000));
        MoveMouseTo(*c.chart, 1.2);
        EXPECT_EQ(c.readout.Text(), c.text);
        EXPECT_EQ(Status(), status);
    }
}

// With kept runs the read-out takes the curve nearest to the mouse, not the newest run's, and names
// its run, on both pages.
TEST_F(ToolsTest, TheReadOutNamesTheKeptRunUnderTheMouse) {
    ShowAndActivate();
    TypeValidRequest();
    AddComponent("12", "6", "1");
    PickTool(Tools().KeepCurves);
    RunWithResult("1 0.01 800\n50 2 20\n100 6 10\n");
    Ui().ParE->clear();
    Type(Ui().ParE, "50");
    RunWithResult("1 0.02 1600\n50 4 400\n100 12 200\n");
    ASSERT_EQ(Tools().KeptRuns().Count(), 2u);

    QTabBar* tabs = Ui().Graph->tabBar();
    const struct {
        int page;
        chart::ResultChart* chart;
        chart::ChartReadout& readout;
        double firstRunValue;  // the first run's value at 50 MeV on this chart, below the second run's
    } cases[] = {
        {0, Ui().Chart1, Tools().RangeReadout(), 2.0},
        {1, Ui().Chart2, Tools().DedxReadout(), 20.0},
    };
    for (const auto& c : cases) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(c.page).center());
        QCustomPlot& plot = c.chart->Plot();
        ASSERT_TRUE(QTest::qWaitFor([&plot] { return plot.xAxis->range().upper == 100.0; }, 5000));
        // Laid out at the size of the page just shown.
        plot.replot();
        const QPointF onFirstRun(plot.xAxis->coordToPixel(50.0), plot.yAxis->coordToPixel(c.firstRunValue) + 3.0);
        QMouseEvent move(QEvent::MouseMove, onFirstRun, plot.mapToGlobal(onFirstRun), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&plot, &move);
        EXPECT_EQ(c.readout.Text(),
                  "A=4 Z=2 E=10 MeV in 12,6,1.000000 at 2.26 g/cm3\nE = 5.000E01 MeV\nrange = 2.000E00 cm\n"
                  "dE/dx = 2.000E01 MeV/cm")
            << "page " << c.page;
    }
}

}  // namespace
}  // namespace ui_test
