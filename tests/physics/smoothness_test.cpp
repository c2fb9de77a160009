// dE/dx without step, notch or shoulder: a fine scan of the stopping of p, d, t, He-3, alpha, C-12, Ar-40 and
// U-238 in every element Z = 1..92 (at its reference density, so gases are gases) and in a few compounds and
// mixtures, from 1 keV/u to 1 GeV/u at 50 points per decade.
//
// Two criteria, on the local logarithmic slope s_i = ln(S_i+1 / S_i) / ln(E_i+1 / E_i) of the grid intervals:
// - No corner and no step: |s_i+1 - s_i| <= kMaxSlopeJump for every pair of neighbouring intervals. A smooth
//   curve changes its slope between neighbours by its curvature d2 ln S / d(ln E)^2 times the step in ln E
//   (0.046). The sharpest physical bend of a stopping curve is at the Bragg peak, where the slope turns from
//   about +0.4 to -0.8 within about one decade (curvature 0.3-0.6, and at most about 1.5 where nuclear and
//   electronic stopping hand over for the heaviest ions): jumps below 0.07. A step of 0.5 % in S gives a jump
//   of 0.2, a corner of 0.1 in slope a jump of 0.1; the bound of 0.08 lets the first pass and catches both.
// - No shoulder (p and alpha): below the Bragg peak the slope of the electronic stopping falls steadily; it
//   may not rise again by more than kMaxSlopeRise on the way up to the peak. A shoulder is a dip of the slope
//   followed by a rise (0.46 -> 0.28 -> 0.50 in the one this test was written for).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "kelmo/data/tables.hpp"
#include "kelmo/physics/stopping.hpp"

namespace kp = kelmo::physics;

namespace {

constexpr double kMaxSlopeJump = 0.08;
constexpr double kMaxSlopeRise = 0.01;
constexpr int kPointsPerDecade = 50;
constexpr double kLowest_MeV_u = 1e-3;
constexpr double kHighest_MeV_u = 1e3;

struct ParticleCase {
    const char* name;
    int A, Z;
    bool check_shoulder;
};

constexpr ParticleCase kParticles[] = {
    {"p", 1, 1, true},     {"d", 2, 1, false},     {"t", 3, 1, false},       {"He-3", 3, 2, false},
    {"alpha", 4, 2, true}, {"C-12", 12, 6, false}, {"Ar-40", 40, 18, false}, {"U-238", 238, 92, false},
};

struct TargetCase {
    std::string name;
    std::vector<kp::ComponentSpec> components;
    double density_g_cm3;
    bool element;
};

std::vector<TargetCase> targets() {
    std::vector<TargetCase> all;
    for (int Z = kelmo::data::kMinZ; Z <= kelmo::data::kMaxZ; ++Z) {
        const auto& e = kelmo::data::element(Z);
        const int A = static_cast<int>(std::lround(e.atomic_weight_g_mol));
        all.push_back({std::string(e.symbol), {{A, Z, 1.0}}, e.density_g_cm3, true});
    }
    // Compounds with fits of their own, a mixture that has none, and graphite at the front end's density.
    all.push_back({"water", {{1, 1, 0.111894}, {16, 8, 0.888106}}, 1.0, false});
    all.push_back({"water vapour", {{1, 1, 0.111894}, {16, 8, 0.888106}}, 7.56e-4, false});
    all.push_back({"polyethylene", {{1, 1, 0.143711}, {12, 6, 0.856289}}, 0.94, false});
    all.push_back({"PMMA", {{1, 1, 0.080538}, {12, 6, 0.599848}, {16, 8, 0.319614}}, 1.19, false});
    all.push_back(
        {"air", {{12, 6, 0.000124}, {14, 7, 0.755267}, {16, 8, 0.231781}, {40, 18, 0.012827}}, 1.20479e-3, false});
    all.push_back(
        {"bone", {{1, 1, 0.064}, {12, 6, 0.278}, {14, 7, 0.027}, {16, 8, 0.41}, {40, 20, 0.221}}, 1.85, false});
    all.push_back({"graphite", {{12, 6, 1.0}}, 2.26, true});
    // A heavy element beside a light one, where the two elements' fits meet Bethe-Bloch at different energies:
    // with a fit of its own (sodium iodide, helium) and without (uranium dioxide).
    all.push_back({"sodium iodide", {{23, 11, 0.153373}, {127, 53, 0.846627}}, 3.667, false});
    all.push_back({"uranium dioxide", {{238, 92, 0.881498}, {16, 8, 0.118502}}, 10.97, false});
    return all;
}

struct Scan {
    std::vector<double> ln_e;      // ln(E per u)
    std::vector<double> ln_total;  // ln of the total mass stopping
    std::vector<double> ln_elec;   // ln of the electronic mass stopping
};

Scan scan(const kp::StoppingModel& model) {
    Scan s;
    const int n = static_cast<int>(std::lround(std::log10(kHighest_MeV_u / kLowest_MeV_u) * kPointsPerDecade));
    const double step = std::log(10.0) / kPointsPerDecade;
    for (int i = 0; i <= n; ++i) {
        const double ln_e = std::log(kLowest_MeV_u) + i * step;
        const auto st = model.mass_stopping(std::exp(ln_e) * model.particle().mass_u);
        s.ln_e.push_back(ln_e);
        s.ln_total.push_back(std::log(st.total_MeV_cm2_g()));
        s.ln_elec.push_back(std::log(st.electronic_MeV_cm2_g));
    }
    return s;
}

std::vector<double> slopes(const std::vector<double>& ln_e, const std::vector<double>& ln_s) {
    std::vector<double> out;
    for (std::size_t i = 0; i + 1 < ln_e.size(); ++i) out.push_back((ln_s[i + 1] - ln_s[i]) / (ln_e[i + 1] - ln_e[i]));
    return out;
}

std::string keV_u(double ln_e) {
    std::ostringstream o;
    o.precision(4);
    o << 1000.0 * std::exp(ln_e) << " keV/u";
    return o.str();
}

}  // namespace

TEST(Smoothness, NoStepNoCornerNoShoulderForAnyParticleInAnyElement) {
    int failures = 0;
    constexpr int kReportedFailures = 40;
    for (const auto& p : kParticles) {
        for (const auto& t : targets()) {
            const kp::StoppingModel model(kp::make_particle(p.A, p.Z), kp::make_target(t.components, t.density_g_cm3),
                                          kHighest_MeV_u * p.A);
            const Scan s = scan(model);
            const auto total = slopes(s.ln_e, s.ln_total);
            double worst_jump = 0.0;
            std::size_t worst_at = 0;
            for (std::size_t i = 0; i + 1 < total.size(); ++i) {
                const double jump = std::abs(total[i + 1] - total[i]);
                if (jump > worst_jump) {
                    worst_jump = jump;
                    worst_at = i;
                }
            }
            if (worst_jump > kMaxSlopeJump && ++failures <= kReportedFailures) {
                ADD_FAILURE() << p.name << " in " << t.name << ": the log-slope of dE/dx jumps from " << total[worst_at]
                              << " to " << total[worst_at + 1] << " at " << keV_u(s.ln_e[worst_at + 1]);
            }
            if (!p.check_shoulder || !t.element) continue;
            const auto elec = slopes(s.ln_e, s.ln_elec);
            std::size_t peak = 0;
            for (std::size_t i = 0; i < s.ln_elec.size(); ++i) {
                if (s.ln_elec[i] > s.ln_elec[peak]) peak = i;
            }
            double lowest = elec.empty() ? 0.0 : elec.front();
            double worst_rise = 0.0;
            std::size_t rise_at = 0;
            for (std::size_t i = 1; i + 1 < peak && i < elec.size(); ++i) {
                lowest = std::min(lowest, elec[i - 1]);
                if (elec[i] - lowest > worst_rise) {
                    worst_rise = elec[i] - lowest;
                    rise_at = i;
                }
            }
            if (worst_rise > kMaxSlopeRise && ++failures <= kReportedFailures) {
                ADD_FAILURE() << p.name << " in " << t.name
                              << ": shoulder below the Bragg peak, the log-slope rises by " << worst_rise << " to "
                              << elec[rise_at] << " at " << keV_u(s.ln_e[rise_at]);
            }
        }
    }
    EXPECT_EQ(failures, 0) << "curves with a step, a corner or a shoulder (the first " << kReportedFailures
                           << " are listed above)";
}
