#include "ui/chart/ReadoutPlacement.h"

#include <gtest/gtest.h>

#include "testsupport/QStringPrinter.h"

namespace {

using chart::CurveDirection;
using chart::ReadoutBoxTopLeft;

// A plot area of 500 x 300 pixels at (50, 30) and a box of 120 x 40, 10 pixels from the point.
const QRectF kArea(50, 30, 500, 300);
const QSizeF kBox(120, 40);
constexpr double kGap = 10;

TEST(ReadoutPlacement, BoxStandsBesideThePointOnTheSideTheCurveLeavesFree) {
    const struct {
        const char* what;
        QPointF point;
        CurveDirection curve;
        QRectF avoid;
        QPointF topLeft;
    } cases[] = {
        {"rising curve: below right", {200, 150}, CurveDirection::Rising, {}, {210, 160}},
        {"falling curve: above right", {200, 150}, CurveDirection::Falling, {}, {210, 100}},
        {"no room on the right, rising: above left", {500, 150}, CurveDirection::Rising, {}, {370, 100}},
        {"no room on the right, falling: below left", {500, 150}, CurveDirection::Falling, {}, {370, 160}},
        {"rising at the bottom edge: above left", {200, 300}, CurveDirection::Rising, {}, {70, 250}},
        {"falling at the top edge: below left", {200, 50}, CurveDirection::Falling, {}, {70, 60}},
        {"rising at the top edge: below right still", {200, 50}, CurveDirection::Rising, {}, {210, 60}},
        {"point right of a zoomed view: at the edge", {900, 150}, CurveDirection::Falling, {}, {420, 160}},
        {"point above a zoomed view: at the edge", {200, -80}, CurveDirection::Falling, {}, {70, 40}},
        {"legend in the way below right: above left next",
         {200, 150},
         CurveDirection::Rising,
         QRectF(205, 155, 200, 100),
         {70, 100}},
        {"legend everywhere: the first place inside", {200, 150}, CurveDirection::Rising, kArea, {210, 160}},
    };
    for (const auto& c : cases) {
        const QPointF topLeft = ReadoutBoxTopLeft(kArea, c.point, kBox, kGap, c.curve, c.avoid);
        EXPECT_EQ(topLeft, c.topLeft) << c.what;
        EXPECT_TRUE(kArea.contains(QRectF(topLeft, kBox))) << c.what;
    }
}

TEST(ReadoutPlacement, BoxThatFitsNowhereBesideThePointIsPushedInside) {
    // A plot so small that no corner of the point has room: the box is kept inside as far as it fits.
    const QRectF small(0, 0, 150, 60);
    EXPECT_EQ(ReadoutBoxTopLeft(small, {75, 30}, kBox, kGap, CurveDirection::Rising), QPointF(30, 20));
    // Larger than the whole area: it starts at the area's top-left corner.
    EXPECT_EQ(ReadoutBoxTopLeft(small, {75, 30}, QSizeF(200, 80), kGap, CurveDirection::Rising), QPointF(0, 0));
}

}  // namespace
