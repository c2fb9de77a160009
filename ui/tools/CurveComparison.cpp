#include "CurveComparison.h"

#include <vector>

#include "ui/chart/KeptCurves.h"
#include "ui/chart/ResultChart.h"

namespace ui {

CurveComparison::CurveComparison(chart::ResultChart& rangeChart, chart::ResultChart& dedxChart)
    : rangeChart_(rangeChart), dedxChart_(dedxChart) {
}

CurveComparison::~CurveComparison() {
    // The charts draw the kept curves from the runs held here, which go with this object.
    for (chart::ResultChart* chart : {&rangeChart_, &dedxChart_}) {
        chart->Kept().Show({});
        chart->Kept().ShowLiveCurve(true);
    }
}

void CurveComparison::SetKeeping(bool keeping) {
    keeping_ = keeping;
    if (!keeping_) {
        Clear();
        return;
    }
    KeepShownResult();
    ShowOnCharts();
}

void CurveComparison::ResultShown(calc::RunLegend legend) {
    shownLegend_.reset();
    shownKeptId_.reset();
    if (!rangeChart_.Points().Empty() || !dedxChart_.Points().Empty()) shownLegend_ = std::move(legend);
    if (keeping_) {
        KeepShownResult();
        ShowOnCharts();
    }
}

void CurveComparison::Clear() {
    // The result in view stays on the charts: it is kept again when keeping is switched on.
    for (const calc::KeptRun& run : runs_.Runs()) {
        if (run.id == shownKeptId_) shownLegend_ = run.legend;
    }
    shownKeptId_.reset();
    runs_.Clear();
    ShowOnCharts();
}

void CurveComparison::KeepShownResult() {
    if (!shownLegend_) return;
    shownKeptId_ = runs_.Keep(std::move(*shownLegend_), rangeChart_.Points(), dedxChart_.Points()).id;
    shownLegend_.reset();
}

void CurveComparison::ShowOnCharts() {
    std::vector<chart::KeptCurve> range;
    std::vector<chart::KeptCurve> dedx;
    if (keeping_) {
        for (const calc::KeptRun& run : runs_.Runs()) {
            const QString legend = QString::fromStdString(run.legend.text);
            const QString fullLegend = QString::fromStdString(run.legend.fullText);
            range.push_back({run.id, legend, run.colour, &run.range, &run.dedx, fullLegend});
            dedx.push_back({run.id, legend, run.colour, &run.dedx, &run.range, fullLegend});
        }
    }
    // The result in view is drawn once, in its kept colour, while it is among the runs shown.
    bool shownIsKept = false;
    for (const calc::KeptRun& run : runs_.Runs()) shownIsKept = shownIsKept || run.id == shownKeptId_;
    for (chart::ResultChart* chart : {&rangeChart_, &dedxChart_}) {
        chart->Kept().Show(chart == &rangeChart_ ? range : dedx);
        chart->Kept().ShowLiveCurve(!(keeping_ && shownIsKept));
    }
}

}  // namespace ui
