#pragma once
// The runs kept for comparison while Tools/Keep curves is on: up to eight, each with its legend, its
// two curves and a colour of its own.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "PointSeries.h"
#include "RunLegend.h"

namespace calc {

inline constexpr std::size_t kMaxKeptRuns = 8;

// Eight colours of different hue, each with at least 3:1 contrast on the white plot, none the pure red or
// pure blue of the live curves. The first ones differ most, since most comparisons hold few runs.
inline constexpr std::array<Rgb, kMaxKeptRuns> kKeptRunPalette{{
    {0, 158, 115},    // bluish green
    {200, 110, 0},    // dark orange
    {0, 140, 200},    // cerulean
    {204, 121, 167},  // reddish purple
    {0, 0, 0},        // black
    {128, 128, 0},    // olive
    {148, 103, 189},  // violet
    {140, 86, 75},    // brown
}};

struct KeptRun {
    std::uint64_t id = 0;  // unique for the life of the model, so a window can tell its curves apart
    RunLegend legend;
    Rgb colour;
    PointSeries range;
    PointSeries dedx;
};

class KeptRuns {
public:
    // Keeps a copy of a run's two curves. When eight runs are kept already the oldest is let go, so the
    // latest runs stay on the charts. The new run takes the first colour of the palette that no kept run
    // has, so the kept colours are always distinct. Returns the run as kept.
    const KeptRun& Keep(RunLegend legend, const PointSeries& range, const PointSeries& dedx);

    void Clear();

    // Oldest first. A reference to a kept run stays valid until that run is let go or the model cleared.
    const std::deque<KeptRun>& Runs() const { return runs_; }
    std::size_t Count() const { return runs_.size(); }
    bool Empty() const { return runs_.empty(); }

private:
    std::deque<KeptRun> runs_;
    std::uint64_t nextId_ = 1;
};

}  // namespace calc
