// The read-out of the charts in the main window: the values of the nearest point under the mouse, on
// both pages, in a box on the chart; the status bar keeps its own text.

#include <qcustomplot.h>
#include <QMouseEvent>
#include <QTabBar>

#include "ToolsFixture.h"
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
        {0, Ui().Chart1, Tools().RangeReadout(), "E = 1 MeV\nrange = 2.0E-03 cm\ndE/dx = 8.0E02 MeV/cm"},
        {1, Ui().Chart2, Tools().DedxReadout(), "E = 1.0E0 MeV\nrange = 2.0E-03 cm\ndE/dx = 8.0E02 MeV/cm"},
    };
    for (const auto& c : cases) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(c.page).center());
        ASSERT_TRUE(QTest::qWaitFor([&c] { return c.chart->Plot().xAxis->range().upper == 2.0; }, 5000));
        MoveMouseTo(*c.chart, 1.2);
        EXPECT_EQ(c.readout.Text(), c.text);
        EXPECT_EQ(Status(), status);
    }
}

}  // namespace
}  // namespace ui_test
