#include "ui/chart/LegendCorner.h"

#include <gtest/gtest.h>

namespace {

using chart::Corner;

const QRectF kArea(0, 0, 400, 300);
const QSizeF kLegend(150, 50);
constexpr std::array<Corner, 4> kPreference{Corner::TopLeft, Corner::TopRight, Corner::BottomRight, Corner::BottomLeft};

TEST(LegendCorner, RectangleSitsInItsCornerWithTheMargin) {
    EXPECT_EQ(chart::LegendRect(kArea, kLegend, Corner::TopLeft, 5), QRectF(5, 5, 150, 50));
    EXPECT_EQ(chart::LegendRect(kArea, kLegend, Corner::TopRight, 5), QRectF(245, 5, 150, 50));
    EXPECT_EQ(chart::LegendRect(kArea, kLegend, Corner::BottomRight, 5), QRectF(245, 245, 150, 50));
    EXPECT_EQ(chart::LegendRect(kArea, kLegend, Corner::BottomLeft, 5), QRectF(5, 245, 150, 50));
}

TEST(LegendCorner, TakesTheCornerThatHidesTheLeastOfTheCurves) {
    // Screen y grows downwards: a rising curve runs from the lower left to the upper right.
    const QPolygonF rising{{0, 300}, {200, 200}, {400, 0}};
    const QPolygonF falling{{0, 0}, {200, 250}, {400, 300}};
    // Two vertices outside the area: only the points along the segment fall into the two top corners.
    const QPolygonF acrossTheTop{{-10, 20}, {410, 20}};
    const QPolygonF peakInTheMiddle{{0, 290}, {200, 10}, {400, 290}};
    const struct {
        const char* what;
        std::vector<QPolygonF> curves;
        Corner corner;
    } cases[] = {
        {"no curve: the first preferred", {}, Corner::TopLeft},
        {"a rising curve leaves the top left", {rising}, Corner::TopLeft},
        {"a falling curve leaves the top right", {falling}, Corner::TopRight},
        {"a long segment counts between its ends", {acrossTheTop, falling}, Corner::BottomLeft},
        {"every corner crossed: the one that hides least",
         {acrossTheTop, QPolygonF{{0, 280}, {40, 280}}, QPolygonF{{390, 280}, {400, 280}}},
         Corner::BottomRight},
        {"equally free corners: the preferred one", {peakInTheMiddle}, Corner::TopLeft},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chart::LeastCoveredCorner(kArea, kLegend, 0.0, c.curves, kPreference), c.corner) << c.what;
    }
}

}  // namespace
