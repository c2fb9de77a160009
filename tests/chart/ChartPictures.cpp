// Draws both result charts with a calculator-like curve of a few thousand points and saves them as PNG
// images, linear and logarithmic, for a person to look at: chart_pictures OUTPUT_FOLDER. Then the same
// charts with three kept runs, one of them of a target of many components with a long name, the
// read-out on the oldest run, each exported as the Tools menu exports it.
#include <qcustomplot.h>
#include <QApplication>
#include <QDir>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "calc/KeptRuns.h"
#include "ui/chart/ChartExport.h"
#include "ui/chart/ChartReadout.h"
#include "ui/chart/KeptCurves.h"
#include "ui/chart/ResultChart.h"

namespace {

// Protons in water, roughly: range grows with energy, dE/dx has its Bragg-like peak at the low end.
// `density` scales the range down and dE/dx up, as a denser target does.
void FillLikeARun(calc::SeriesSink& range, calc::SeriesSink& dedx, int count, double density = 1.0) {
    range.Clear();
    dedx.Clear();
    for (int i = 0; i < count; ++i) {
        const double energy_MeV = 0.001 * std::pow(250.0 / 0.001, double(i) / (count - 1));
        const double range_cm = 0.0022 * std::pow(energy_MeV, 1.77) / density;
        const double dedx_MeV_cm = 800.0 * energy_MeV / (0.01 + energy_MeV * energy_MeV) * std::log1p(10 * energy_MeV) /
                                   (1.0 + 0.02 * std::log1p(energy_MeV)) * density;
        range.AddPoint(energy_MeV, range_cm, {}, calc::kRed);
        dedx.AddPoint(energy_MeV, dedx_MeV_cm, {}, calc::kBlue);
    }
}

void FillLikeARun(chart::ResultChart& rangeChart, chart::ResultChart& dedxChart, int count) {
    FillLikeARun(rangeChart.Series(), dedxChart.Series(), count);
}

struct Run {
    QString legend;
    QString fullLegend;
    double density;
    calc::PointSeries range;
    calc::PointSeries dedx;
};

// Three runs kept on both charts; the newest is also the charts' own result, drawn by its kept copy.
// The read-out rests on the oldest run's curve at 1 MeV.
bool SaveKept(chart::ResultChart& rangeChart, chart::ResultChart& dedxChart, const QDir& folder) {
    std::vector<Run> runs(3);
    runs[0] = {"A=1 Z=1 E=250 MeV in Gold", "", 19.3, {}, {}};
    runs[1] = {"A=1 Z=1 E=250 MeV in 12 components at 1.03 g/cm3",
               "A=1 Z=1 E=250 MeV in 1,1,0.104475 + 12,6,0.232197 + 14,7,0.024881 + 16,8,0.630257 + 23,11,0.001130 + "
               "24,12,0.000130 + 31,15,0.001330 + 32,16,0.001990 + 35,17,0.001340 + 39,19,0.001990 + 40,20,0.000230 + "
               "56,26,0.000050 at 1.03 g/cm3",
               1.03,
               {},
               {}};
    runs[2] = {"A=1 Z=1 E=250 MeV in a target typed with a very long density text 1.00000000000000000000000 g/cm3",
               "",
               1.0,
               {},
               {}};
    for (Run& run : runs) FillLikeARun(run.range, run.dedx, 400, run.density);
    FillLikeARun(rangeChart.Series(), dedxChart.Series(), 400, runs.back().density);
    bool ok = true;
    for (chart::ResultChart* chart : {&rangeChart, &dedxChart}) {
        const bool range = chart == &rangeChart;
        std::vector<chart::KeptCurve> curves;
        std::uint64_t id = 1;
        for (const Run& run : runs) {
            curves.push_back({id, run.legend, calc::kKeptRunPalette[id - 1], range ? &run.range : &run.dedx,
                              range ? &run.dedx : &run.range, run.fullLegend});
            ++id;
        }
        chart->Kept().Show(curves);
        chart->Kept().ShowLiveCurve(false);
        auto* readout = new chart::ChartReadout(*chart, range ? chart::ChartKind::Range : chart::ChartKind::Dedx,
                                                rangeChart.Points(), dedxChart.Points());
        chart->Plot().replot();
        const calc::PointSeries& gold = range ? runs[0].range : runs[0].dedx;
        const QCustomPlot& plot = chart->Plot();
        double energy = 1.0;
        double value = 0.0;
        for (const calc::ChartPoint& point : gold.Points()) {
            if (point.x <= 1.0) value = point.y;
            if (point.x <= 1.0) energy = point.x;
        }
        readout->MouseAt(QPointF(plot.xAxis->coordToPixel(energy), plot.yAxis->coordToPixel(value) - 3));
        const QString path = folder.filePath(range ? "range-kept.png" : "dedx-kept.png");
        const std::optional<QString> problem = chart::ExportChart(chart->Plot(), path, chart::ExportFormat::Png);
        std::printf("%s %s\n", problem ? "could not write" : "wrote", qPrintable(path));
        std::printf("  read-out: %s\n", qPrintable(readout->Text().replace('\n', " | ")));
        ok = ok && !problem;
        chart->Kept().Show({});
        chart->Kept().ShowLiveCurve(true);
    }
    return ok;
}

bool Save(chart::ResultChart& chart, const QString& path) {
    chart.Plot().replot();
    const bool saved = chart.Plot().toPixmap().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    chart::ResultChart rangeChart(chart::ChartKind::Range);
    chart::ResultChart dedxChart(chart::ChartKind::Dedx);
    for (chart::ResultChart* chart : {&rangeChart, &dedxChart}) {
        chart->resize(577, 417);
        chart->show();
    }
    FillLikeARun(rangeChart, dedxChart, 4000);
    QCoreApplication::processEvents();

    bool ok = Save(rangeChart, folder.filePath("range-linear.png"));
    ok = Save(dedxChart, folder.filePath("dedx-linear.png")) && ok;
    for (chart::ResultChart* chart : {&rangeChart, &dedxChart}) {
        chart->BottomAxis().SetLogarithmic(true);
        chart->LeftAxis().SetLogarithmic(true);
    }
    ok = Save(rangeChart, folder.filePath("range-log.png")) && ok;
    ok = Save(dedxChart, folder.filePath("dedx-log.png")) && ok;
    ok = SaveKept(rangeChart, dedxChart, folder) && ok;
    return ok ? 0 : 1;
}
