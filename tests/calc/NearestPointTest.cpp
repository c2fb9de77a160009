#include "calc/NearestPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

using calc::AxisScale;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::optional<std::size_t> kNone = std::nullopt;

// The points as a PointSeries orders them; y numbers them in the order they were added.
std::deque<calc::ChartPoint> Curve(const std::vector<double>& xs) {
    calc::PointSeries series;
    for (std::size_t i = 0; i < xs.size(); ++i) series.AddPoint(xs[i], double(i), {}, calc::kRed);
    return series.Points();
}

struct Case {
    const char* what;
    std::vector<double> xs;
    double mouseX;
    AxisScale scale;
    std::optional<std::size_t> index;
};

TEST(NearestPointIndex, FindsThePointNearestOnTheAxisScale) {
    const auto lin = AxisScale::Linear;
    const auto log = AxisScale::Logarithmic;
    const Case cases[] = {
        {"empty curve", {}, 1.0, lin, kNone},
        {"one point, mouse left", {5}, -100, lin, 0},
        {"one point, mouse right", {5}, 1e300, lin, 0},
        {"on a point", {1, 2, 3}, 2, lin, 1},
        {"nearer the lower", {1, 2, 3}, 2.4, lin, 1},
        {"nearer the upper", {1, 2, 3}, 2.6, lin, 2},
        {"half way: the lower X wins", {1, 2, 3}, 2.5, lin, 1},
        {"beyond the left end", {1, 2, 3}, -7, lin, 0},
        {"beyond the right end", {1, 2, 3}, 70, lin, 2},
        {"mouse at -inf", {1, 2, 3}, -kInf, lin, 0},
        {"mouse at +inf", {1, 2, 3}, kInf, lin, 2},
        {"mouse not a number", {1, 2, 3}, kNaN, lin, kNone},
        {"negative X on a linear axis", {-3, -1, 2}, -1.5, lin, 1},
        // 3 is nearer 1 than 10 on a linear axis, nearer 10 on a log axis (log 3 > (log 1 + log 10) / 2).
        {"linear distance", {1, 10}, 3.5, lin, 0},
        {"log distance", {1, 10}, 3.5, log, 1},
        {"log: just below the geometric mean", {1, 100}, 9.999, log, 0},
        {"log: just above the geometric mean", {1, 100}, 10.001, log, 1},
        {"log: points at or below 0 are never nearest", {-5, 0, 1e-3, 1}, 1e-9, log, 2},
        {"log: mouse at 0", {-5, 0, 1e-3, 1}, 0, log, 2},
        {"log: mouse below 0", {-5, 0, 1e-3, 1}, -4, log, 2},
        {"log: no point above 0", {-5, -1, 0}, 3, log, kNone},
        {"linear: 0 is a point like any other", {-5, 0, 1e-3, 1}, 1e-9, lin, 1},
        {"infinite X is never nearest", {-kInf, 1, 2, kInf}, 1e9, lin, 2},
        {"nor is X not a number", {1, kNaN, 2}, 1e9, lin, 1},
        {"only X without a place", {kNaN, kInf, -kInf}, 0, lin, kNone},
    };
    for (const Case& c : cases) {
        const std::deque<calc::ChartPoint> points = Curve(c.xs);
        EXPECT_EQ(calc::NearestPointIndex(points, c.mouseX, c.scale), c.index) << c.what;
    }
}

TEST(NearestPointIndex, OfPointsWithEqualXGivesTheFirstAdded) {
    // Added in the order 2, 5, 5, 5, 8: y = 0..4; the three 5s keep y 1, 2, 3.
    const std::deque<calc::ChartPoint> points = Curve({2, 5, 5, 5, 8});
    for (const double mouseX : {4.0, 5.0, 6.0}) {
        const std::optional<std::size_t> index = calc::NearestPointIndex(points, mouseX, AxisScale::Linear);
        ASSERT_TRUE(index.has_value()) << mouseX;
        EXPECT_EQ(points[*index].y, 1.0) << "mouse at " << mouseX;
    }
    // Equal X as a whole curve.
    const std::deque<calc::ChartPoint> flat = Curve({3, 3, 3});
    EXPECT_EQ(calc::NearestPointIndex(flat, 9, AxisScale::Logarithmic), 0u);
}

TEST(NearestPointIndex, AgreesWithAScanOnALongCurve) {
    // A curve with repeated X and both signs; every mouse position on both scales against a plain scan.
    std::vector<double> xs;
    for (int i = 0; i < 400; ++i) xs.push_back(std::round(std::sin(i * 0.7) * 50.0) / 4.0);
    const std::deque<calc::ChartPoint> points = Curve(xs);
    for (const AxisScale scale : {AxisScale::Linear, AxisScale::Logarithmic}) {
        const bool log = scale == AxisScale::Logarithmic;
        for (double mouseX = -14; mouseX <= 14; mouseX += 0.013) {
            std::optional<std::size_t> expected;
            double best = kInf;
            for (std::size_t i = 0; i < points.size(); ++i) {
                if (log && !(points[i].x > 0)) continue;
                const double distance = log ? std::fabs(std::log(points[i].x) - std::log(std::max(mouseX, 1e-300)))
                                            : std::fabs(points[i].x - mouseX);
                if (distance < best) {  // strictly: the first of equal distances, the lower X
                    best = distance;
                    expected = i;
                }
            }
            EXPECT_EQ(calc::NearestPointIndex(points, mouseX, scale), expected)
                << "mouse " << mouseX << (log ? " log" : " linear");
        }
    }
}

}  // namespace
