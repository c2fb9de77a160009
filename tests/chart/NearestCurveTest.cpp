#include "ui/chart/NearestCurve.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Points = std::deque<calc::ChartPoint>;

// Pixels equal values on both axes, as if the plot were drawn at one pixel per unit.
const chart::AxisMapping kPixels{false, 0.0, 1.0};

Points Line(std::initializer_list<std::pair<double, double>> points) {
    Points line;
    for (const auto& [x, y] : points) line.push_back({x, y, calc::kRed});
    return line;
}

std::optional<std::size_t> Nearest(const std::vector<Points>& curves, QPointF mouse,
                                   const chart::AxisMapping& x = kPixels) {
    std::vector<const Points*> pointers;
    for (const Points& curve : curves) pointers.push_back(&curve);
    return chart::NearestCurve(pointers, mouse, x, kPixels);
}

TEST(NearestCurve, MeasuresTheScreenDistanceToTheDrawnLine) {
    const Points flatAt100 = Line({{0, 100}, {400, 100}});
    const Points flatAt130 = Line({{0, 130}, {400, 130}});
    // Rises from (210, 0) to (212, 400): passes 10 pixels to the right of the mouse at (200, 112).
    const Points steep = Line({{0, 0}, {210, 0}, {212, 400}, {400, 400}});
    // Comes within 60 pixels of the mouse at (200, 200) only at (140, 200), and runs along the top beside it.
    const Points nearOnlyToTheLeft = Line({{0, 200}, {140, 200}, {150, 0}, {400, 0}});
    const struct {
        const char* what;
        std::vector<Points> curves;
        QPointF mouse;
        std::optional<std::size_t> nearest;
    } cases[] = {
        {"the nearer of two flat lines", {flatAt100, flatAt130}, {200, 110}, 0},
        {"the same, the other way", {flatAt100, flatAt130}, {200, 125}, 1},
        // Measured straight down, the steep curve would be 112 pixels away.
        {"a steep line beside the mouse", {flatAt100, steep}, {200, 112}, 1},
        // The nearer curve is near only where it lies some way off along X.
        {"a curve near only to the side", {flatAt130, nearOnlyToTheLeft}, {200, 200}, 1},
        {"a point the mouse is on", {Line({{200, 200}}), flatAt100}, {200, 200}, 0},
        {"of two equal curves the later, drawn on top", {flatAt100, flatAt100}, {200, 90}, 1},
        {"no curve", {}, {200, 90}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Nearest(c.curves, c.mouse), c.nearest) << c.what;
}

TEST(NearestCurve, LeavesOutWhatALogAxisCannotPlace) {
    const chart::AxisMapping logPixels{true, 0.0, 100.0};  // x = 10^(pixel / 100)
    const Points belowZero = Line({{-5, 100}, {0, 100}});
    const Points positive = Line({{1, 400}, {100, 400}});
    EXPECT_EQ(Nearest({belowZero, positive}, {100, 110}, logPixels), 1u);
    EXPECT_EQ(Nearest({belowZero}, {100, 110}, logPixels), std::nullopt);
}

}  // namespace
