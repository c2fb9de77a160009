#include "RangeTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "SignificantDigits.h"

namespace calc {

namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

std::string PointText(std::size_t index, const RangePoint& point) {
    return "point " + std::to_string(index + 1) + " (" + FormatSignificant(point.energy_MeV, 7) + " MeV, " +
           FormatSignificant(point.range_cm, 7) + " cm)";
}

// ln y at ln x between (x0, y0) and (x1, y1), all above 0, x0 < x1.
double LogLog(double x, double x0, double y0, double x1, double y1) {
    if (x == x0) return y0;
    if (x == x1) return y1;
    const double t = std::log(x / x0) / std::log(x1 / x0);
    return y0 * std::exp(t * std::log(y1 / y0));
}

// The value at key, from 0 up to the last point's key; both columns rise strictly. Below the first
// point the first interval carries on.
template <double RangePoint::*Key, double RangePoint::*Value>
double Interpolate(const std::vector<RangePoint>& points, double key) {
    if (key == 0.0) return 0.0;
    auto high =
        std::upper_bound(points.begin(), points.end(), key, [](double k, const RangePoint& p) { return k < p.*Key; });
    if (high == points.begin()) ++high;
    if (high == points.end()) --high;  // key is the last point's own
    const RangePoint& low = *std::prev(high);
    return LogLog(key, low.*Key, low.*Value, (*high).*Key, (*high).*Value);
}

}  // namespace

RangeTable::RangeTable(std::vector<RangePoint> points) {
    if (points.empty()) return;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const RangePoint& point = points[i];
        if (!std::isfinite(point.energy_MeV) || !std::isfinite(point.range_cm) || !(point.energy_MeV > 0.0) ||
            !(point.range_cm > 0.0)) {
            status_ = Status::Unusable;
            problem_ = "its " + PointText(i, point) + " is not a positive energy and range";
            points_.clear();
            return;
        }
        if (!points_.empty()) {
            const RangePoint& before = points_.back();
            if (point.energy_MeV == before.energy_MeV && point.range_cm == before.range_cm) continue;
            if (!(point.energy_MeV > before.energy_MeV) || !(point.range_cm > before.range_cm)) {
                status_ = Status::Unusable;
                problem_ = "its range does not rise with the energy at " + PointText(i, point);
                points_.clear();
                return;
            }
        }
        points_.push_back(point);
    }
    if (points_.size() < 2) {
        status_ = Status::Unusable;
        problem_ = "it holds a single energy; the layer needs at least two";
        points_.clear();
        return;
    }
    status_ = Status::Usable;
}

RangeTable RangeTable::FromRangeSeries(const std::deque<ChartPoint>& rangePoints) {
    std::vector<RangePoint> points;
    points.reserve(rangePoints.size());
    for (const ChartPoint& point : rangePoints) points.push_back(RangePoint{point.x, point.y});
    return RangeTable(std::move(points));
}

double RangeTable::Range_cm(double energy_MeV) const {
    if (status_ != Status::Usable || !(energy_MeV >= 0.0) || energy_MeV > HighestEnergy_MeV()) return kNotANumber;
    return Interpolate<&RangePoint::energy_MeV, &RangePoint::range_cm>(points_, energy_MeV);
}

double RangeTable::Energy_MeV(double range_cm) const {
    if (status_ != Status::Usable || !(range_cm >= 0.0) || range_cm > HighestRange_cm()) return kNotANumber;
    return Interpolate<&RangePoint::range_cm, &RangePoint::energy_MeV>(points_, range_cm);
}

}  // namespace calc
