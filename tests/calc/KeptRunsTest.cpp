#include "calc/KeptRuns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

calc::PointSeries OnePoint(double x, double y) {
    calc::PointSeries series;
    series.AddPoint(x, y, {}, calc::kRed);
    return series;
}

// Keeps run number n: its legend "run n", its range curve one point (n, n).
const calc::KeptRun& KeepRun(calc::KeptRuns& runs, int n) {
    const std::string name = "run " + std::to_string(n);
    return runs.Keep({name, name + " in full"}, OnePoint(n, n), OnePoint(n, -n));
}

std::vector<std::string> Legends(const calc::KeptRuns& runs) {
    std::vector<std::string> legends;
    for (const calc::KeptRun& run : runs.Runs()) legends.push_back(run.legend.text);
    return legends;
}

TEST(KeptRuns, KeepsCopiesOfTheCurvesEachInItsOwnColour) {
    calc::KeptRuns runs;
    EXPECT_TRUE(runs.Empty());
    calc::PointSeries range = OnePoint(1, 2);
    calc::PointSeries dedx = OnePoint(1, 300);
    const calc::KeptRun& first = runs.Keep({"first", "first in full"}, range, dedx);
    range.Clear();  // the live curves go on; the kept copy stays
    EXPECT_EQ(first.legend.text, "first");
    EXPECT_EQ(first.legend.fullText, "first in full");
    ASSERT_EQ(first.range.Count(), 1u);
    EXPECT_EQ(first.range.Points()[0].y, 2.0);
    EXPECT_EQ(first.dedx.Points()[0].y, 300.0);
    EXPECT_EQ(first.colour, calc::kKeptRunPalette[0]);

    for (int n = 2; n <= 8; ++n) KeepRun(runs, n);
    ASSERT_EQ(runs.Count(), calc::kMaxKeptRuns);
    std::set<std::tuple<int, int, int>> colours;
    std::set<std::uint64_t> ids;
    for (const calc::KeptRun& run : runs.Runs()) {
        colours.insert({run.colour.red, run.colour.green, run.colour.blue});
        ids.insert(run.id);
    }
    EXPECT_EQ(colours.size(), calc::kMaxKeptRuns);
    EXPECT_EQ(ids.size(), calc::kMaxKeptRuns);
}

TEST(KeptRuns, TheNinthRunLetsTheOldestGoAndTakesItsColour) {
    calc::KeptRuns runs;
    for (int n = 1; n <= 8; ++n) KeepRun(runs, n);
    const calc::Rgb oldestColour = runs.Runs().front().colour;
    const calc::KeptRun& second = runs.Runs()[1];  // stays valid while the oldest goes

    const calc::KeptRun& ninth = KeepRun(runs, 9);
    EXPECT_EQ(Legends(runs),
              (std::vector<std::string>{"run 2", "run 3", "run 4", "run 5", "run 6", "run 7", "run 8", "run 9"}));
    EXPECT_EQ(ninth.colour, oldestColour);
    EXPECT_EQ(second.legend.text, "run 2");
    EXPECT_EQ(&runs.Runs().back(), &ninth);

    // Seventeen runs later the colours are still all different.
    for (int n = 10; n <= 26; ++n) KeepRun(runs, n);
    std::set<std::tuple<int, int, int>> colours;
    for (const calc::KeptRun& run : runs.Runs()) colours.insert({run.colour.red, run.colour.green, run.colour.blue});
    EXPECT_EQ(colours.size(), calc::kMaxKeptRuns);
    EXPECT_EQ(runs.Runs().front().legend.text, "run 19");
}

TEST(KeptRuns, ClearLetsEveryRunGoAndStartsThePaletteAgain) {
    calc::KeptRuns runs;
    for (int n = 1; n <= 3; ++n) KeepRun(runs, n);
    const std::uint64_t lastId = runs.Runs().back().id;
    runs.Clear();
    EXPECT_TRUE(runs.Empty());
    const calc::KeptRun& next = KeepRun(runs, 4);
    EXPECT_EQ(next.colour, calc::kKeptRunPalette[0]);
    EXPECT_GT(next.id, lastId) << "an id is never given twice, so a window cannot mix up old and new curves";
}

// WCAG 2 relative luminance and contrast against white.
double ContrastOnWhite(const calc::Rgb& colour) {
    const auto linear = [](std::uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
    return 1.05 / (luminance + 0.05);
}

double Distance(const calc::Rgb& a, const calc::Rgb& b) {
    const auto d = [](int x, int y) { return double(x - y) * double(x - y); };
    return std::sqrt(d(a.red, b.red) + d(a.green, b.green) + d(a.blue, b.blue));
}

TEST(KeptRunPalette, IsReadableOnWhiteAndApartFromEachOtherAndFromTheLiveCurves) {
    for (std::size_t i = 0; i < calc::kKeptRunPalette.size(); ++i) {
        const calc::Rgb& colour = calc::kKeptRunPalette[i];
        EXPECT_GE(ContrastOnWhite(colour), 3.0) << "colour " << i;
        EXPECT_GE(Distance(colour, calc::kRed), 120.0) << "colour " << i << " is close to the live range curve";
        EXPECT_GE(Distance(colour, calc::kBlue), 120.0) << "colour " << i << " is close to the live dE/dx curve";
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_GE(Distance(colour, calc::kKeptRunPalette[j]), 60.0) << "colours " << j << " and " << i;
        }
    }
}

}  // namespace
