#include "KeptRuns.h"

#include <algorithm>

namespace calc {

const KeptRun& KeptRuns::Keep(RunLegend legend, const PointSeries& range, const PointSeries& dedx) {
    if (runs_.size() == kMaxKeptRuns) runs_.pop_front();
    const auto inUse = [this](const Rgb& colour) {
        return std::any_of(runs_.begin(), runs_.end(), [&](const KeptRun& run) { return run.colour == colour; });
    };
    // At most seven runs remain here, so one of the eight colours is always free.
    const auto free = std::find_if_not(kKeptRunPalette.begin(), kKeptRunPalette.end(), inUse);
    runs_.push_back(KeptRun{nextId_++, std::move(legend), *free, range, dedx});
    return runs_.back();
}

void KeptRuns::Clear() {
    runs_.clear();
}

}  // namespace calc
