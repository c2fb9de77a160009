#include "kelmo/physics/table_columns.hpp"

#include <algorithm>
#include <cmath>

namespace kelmo::physics {

namespace {

// Nodes this far apart in ln E (1/96 decade), where a cubic in ln E reproduces the stopping to 2e-4.
constexpr double kNodeStep = 0.023985;

// Four-point Lagrange interpolation of values y at nodes x0 + k h, at x.
double lagrange(const std::vector<double>& y, double x0, double h, double x) {
    const int n = static_cast<int>(y.size());
    const double u = (x - x0) / h;
    const int j = std::clamp(static_cast<int>(std::floor(u)), 1, n - 3);
    const double t = u - j;
    const auto at = [&](int k) { return y[static_cast<std::size_t>(k)]; };
    return -t * (t - 1) * (t - 2) / 6 * at(j - 1) + (t + 1) * (t - 1) * (t - 2) / 2 * at(j) -
           (t + 1) * t * (t - 2) / 2 * at(j + 1) + (t + 1) * t * (t - 1) / 6 * at(j + 2);
}

double safe_log(double v) {
    return std::log(std::max(v, 1e-300));
}

}  // namespace

std::vector<TableExtras> table_extras(const StragglingModel& straggling, const std::vector<TablePoint>& table) {
    std::vector<TableExtras> extras;
    if (table.empty()) return extras;
    const StoppingModel& model = straggling.stopping();
    const double density = model.target().density_g_cm3;
    extras.reserve(table.size());
    const double e_first = table.front().energy_MeV, e_last = table.back().energy_MeV;
    const double span = std::log(e_last / e_first);
    const int nodes = static_cast<int>(std::ceil(span / kNodeStep)) + 1;
    if (table.size() < 8 || nodes < 8 || table.size() <= static_cast<std::size_t>(nodes)) {
        // Sparse tables: everything exactly at each energy, the straggling integral from one energy to the next.
        double variance = 0.0, e_prev = range_lower_limit_MeV(e_first);
        for (const auto& p : table) {
            const MassStopping s = model.mass_stopping(p.energy_MeV);
            variance += straggling_integral_g2_cm4(straggling, e_prev, p.energy_MeV);
            e_prev = p.energy_MeV;
            extras.push_back({s.electronic_MeV_cm2_g * density, s.nuclear_MeV_cm2_g * density,
                              std::sqrt(variance) / density});
        }
        return extras;
    }
    // Dense tables: exact values at the nodes, the straggling integral accumulated node to node (a cubic through
    // four nodes of the integrand E Omega'^2 / S^3 in ln E, as the range of range_table()), and everything
    // interpolated in ln E.
    const double x0 = std::log(e_first);
    const double h = span / (nodes - 1);
    std::vector<double> ln_electronic(static_cast<std::size_t>(nodes)), ln_nuclear(ln_electronic.size());
    std::vector<double> integrand(ln_electronic.size()), cumulative(ln_electronic.size());
    for (int k = 0; k < nodes; ++k) {
        const double e = std::exp(x0 + k * h);
        const MassStopping s = model.mass_stopping(e);
        const double total = s.total_MeV_cm2_g();
        ln_electronic[static_cast<std::size_t>(k)] = safe_log(s.electronic_MeV_cm2_g);
        ln_nuclear[static_cast<std::size_t>(k)] = safe_log(s.nuclear_MeV_cm2_g);
        integrand[static_cast<std::size_t>(k)] =
            e * straggling.variance_rate_MeV2_cm2_g(e, s.electronic_MeV_cm2_g) / (total * total * total);
    }
    const auto g = [&](int k) { return integrand[static_cast<std::size_t>(k)]; };
    double variance = straggling_integral_g2_cm4(straggling, range_lower_limit_MeV(e_first), e_first);
    cumulative[0] = safe_log(variance);
    for (int k = 1; k < nodes; ++k) {
        if (k == 1) {
            variance += h / 24.0 * (9.0 * g(0) + 19.0 * g(1) - 5.0 * g(2) + g(3));
        } else if (k == nodes - 1) {
            variance += h / 24.0 * (g(k - 3) - 5.0 * g(k - 2) + 19.0 * g(k - 1) + 9.0 * g(k));
        } else {
            variance += h / 24.0 * (-g(k - 2) + 13.0 * g(k - 1) + 13.0 * g(k) - g(k + 1));
        }
        cumulative[static_cast<std::size_t>(k)] = safe_log(variance);
    }
    for (const auto& p : table) {
        const double x = std::log(p.energy_MeV);
        extras.push_back({std::exp(lagrange(ln_electronic, x0, h, x)) * density,
                          std::exp(lagrange(ln_nuclear, x0, h, x)) * density,
                          std::sqrt(std::exp(lagrange(cumulative, x0, h, x))) / density});
    }
    return extras;
}

}  // namespace kelmo::physics
