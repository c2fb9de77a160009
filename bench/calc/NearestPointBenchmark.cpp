// The chart read-out's lookup: the point nearest to the mouse on a curve of a million points, on a
// linear and on a logarithmic axis. It runs on every mouse move, so it must stay far below 1 ms.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "calc/NearestPoint.h"
#include "calc/PointSeries.h"

namespace {

constexpr int kPoints = 1'000'000;
constexpr int kMousePositions = 4096;

void LookUp(benchmark::State& state, calc::AxisScale scale) {
    // Energies on a logarithmic grid from 1 keV to 10 GeV, as a long kelmo table has them.
    calc::PointSeries curve;
    for (int i = 0; i < kPoints; ++i) {
        const double energy = 1e-3 * std::pow(1e7, i / double(kPoints - 1));
        curve.AddPoint(energy, 1e-3 * std::pow(energy, 1.7), {}, calc::kRed);
    }
    const std::deque<calc::ChartPoint>& points = curve.Points();

    // Mouse positions spread over the axis as the user sees it, in a fixed pseudo-random order so that
    // every lookup starts cold in a different part of the curve.
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> position(0.0, 1.0);
    std::vector<double> mouseXs(kMousePositions);
    for (double& x : mouseXs) {
        x = scale == calc::AxisScale::Logarithmic ? 1e-3 * std::pow(1e7, position(random)) : 1e4 * position(random);
    }

    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::NearestPointIndex(points, mouseXs[next], scale));
        next = (next + 1) % kMousePositions;
    }
    state.counters["points"] = kPoints;
}

void BM_NearestPointLinearAxis(benchmark::State& state) {
    LookUp(state, calc::AxisScale::Linear);
}
void BM_NearestPointLogAxis(benchmark::State& state) {
    LookUp(state, calc::AxisScale::Logarithmic);
}

BENCHMARK(BM_NearestPointLinearAxis)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_NearestPointLogAxis)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
