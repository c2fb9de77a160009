#pragma once
// Tools/Keep curves: while it is on, the result of every run stays on both charts, in a colour of its own
// and named in a legend, so that runs can be compared. Up to eight runs are kept; the oldest goes first.
// While it is off the charts show the last result only, exactly as without this feature. Switching it off
// lets the kept runs go, as Tools/Clear kept curves does: on again starts afresh from the result in view.

#include <cstdint>
#include <optional>

#include "calc/KeptRuns.h"

namespace chart {
class ResultChart;
}

namespace ui {

class CurveComparison {
public:
    CurveComparison(chart::ResultChart& rangeChart, chart::ResultChart& dedxChart);
    ~CurveComparison();
    CurveComparison(const CurveComparison&) = delete;
    CurveComparison& operator=(const CurveComparison&) = delete;

    // Switching on also keeps the result in view when it is not kept yet: the run just made is the first
    // curve to compare the next ones with. Switching off lets every kept run go.
    void SetKeeping(bool keeping);

    // A run has replaced the charts' points; legend names its particle and target. Kept while keeping is
    // on and the run gave points.
    void ResultShown(calc::RunLegend legend);

    // Lets every kept run go; the charts show the last result only.
    void Clear();

    const calc::KeptRuns& Runs() const { return runs_; }

private:
    void KeepShownResult();
    // Puts the kept runs on both charts while keeping is on, none while it is off.
    void ShowOnCharts();

    chart::ResultChart& rangeChart_;
    chart::ResultChart& dedxChart_;
    calc::KeptRuns runs_;
    bool keeping_ = false;
    std::optional<calc::RunLegend> shownLegend_;  // the result in view, while it has points and is not kept
    std::optional<std::uint64_t> shownKeptId_;    // the kept run that is the result in view
};

}  // namespace ui
