// The ICRU 49 low-energy fits on their own: the proton rows against NIST PSTAR (25 elements), the helium rows
// against NIST ASTAR (the electronic column of the alpha tables), the smooth join of the two proton branches at
// 10 keV/u, and the neighbour rule for the helium rows that do not reproduce the measurements.
#include <gtest/gtest.h>

#include <cmath>

#include "kelmo/data/tables.hpp"
#include "kelmo/physics/icru49_fits.hpp"
#include "reference.hpp"

namespace kp = kelmo::physics;
namespace kd = kelmo::data;

namespace {

double rel(double a, double b) {
    return std::abs(a / b - 1.0);
}

double log_slope(const kp::ProtonFitIcru49& fit, double T) {
    constexpr double h = 1e-5;
    return std::log(fit(T * (1 + h)) / fit(T)) / std::log1p(h);
}

}  // namespace

// The proton rows reproduce PSTAR's electronic stopping of 25 elements within 1.1 % from 1 keV to 0.3 MeV (the
// notes of the table). Carbon is left out below 40 keV: PSTAR's amorphous carbon is up to 20 % above the carbon
// row there.
TEST(ProtonFitIcru49, ReproducesPstarElementsBelow300keV) {
    int checked = 0;
    for (const auto& p : kelmo::test::load_pstar_electronic_reference()) {
        if (p.Z == 0 || p.energy_MeV > 0.3 || (p.Z == 6 && p.energy_MeV < 0.04)) continue;
        const double M = kd::element(p.Z).atomic_weight_g_mol;
        const double model = kp::proton_stopping_icru49_eV_1e15(p.Z, 1000.0 * p.energy_MeV / 1.007276) * 602.214076 / M;
        EXPECT_LT(rel(model, p.electronic_MeV_cm2_g), 0.012) << p.material << " at " << p.energy_MeV << " MeV";
        ++checked;
    }
    EXPECT_GT(checked, 1000);  // the file was read
}

// The two published branches (A1 sqrt(T) and the high branch) meet at 10 keV/u with a corner, for carbon with a
// step of 14 %. The join keeps each branch outside its window, has neither step nor corner, and its slope falls
// steadily through the window, for every element and compound row.
TEST(ProtonFitIcru49, BranchesJoinWithoutStepCornerOrShoulder) {
    std::vector<std::pair<std::string, kp::Icru49Coefficients>> rows;
    for (int Z = kd::kMinZ; Z <= kd::kMaxZ; ++Z)
        rows.emplace_back(std::string(kd::element(Z).symbol), kp::proton_icru49_coefficients(Z));
    for (const auto& r : kd::proton_compound_fits_icru49())
        rows.emplace_back(std::string(r.key), kp::Icru49Coefficients{r.a1, r.a2, r.a3, r.a4, r.a5});
    for (const auto& [name, c] : rows) {
        const kp::ProtonFitIcru49 fit(c);
        const double f = fit.window_factor();
        EXPECT_DOUBLE_EQ(fit(0.99 * 10.0 / f), c.a1 * std::sqrt(0.99 * 10.0 / f)) << name;
        EXPECT_DOUBLE_EQ(fit(1.01 * 10.0 * f), kp::icru49_proton_high_branch_eV_1e15(c, 1.01 * 10.0 * f)) << name;
        double previous = log_slope(fit, 1.0);
        for (double T = 1.0; T < 100.0; T *= 1.02) {
            const double slope = log_slope(fit, T);
            EXPECT_LE(slope, previous + 1e-4) << name << ": the slope rises at " << T << " keV/u";
            EXPECT_LT(std::abs(slope - previous), 0.02) << name << ": a corner at " << T << " keV/u";
            previous = slope;
        }
    }
    // Carbon needs the widest window; the other elements join within 8.3-12 keV/u.
    EXPECT_DOUBLE_EQ(kp::ProtonFitIcru49(kp::proton_icru49_coefficients(6)).window_factor(), 4.0);
    EXPECT_DOUBLE_EQ(kp::ProtonFitIcru49(kp::proton_icru49_coefficients(13)).window_factor(), 1.2);
}

// The helium rows reproduce ASTAR's electronic stopping within 0.1 % up to 1 MeV of the alpha for aluminium and
// copper (the astar_check column of the table; the alpha tables of the six reference materials).
TEST(HeliumFitIcru49, ReproducesAstarBelowOneMeV) {
    const struct {
        const char* table;
        int Z;
    } cases[] = {{"astar_aluminium.csv", 13}, {"astar_copper.csv", 29}};
    for (const auto& c : cases) {
        const double M = kd::element(c.Z).atomic_weight_g_mol;
        for (const auto& p : kelmo::test::load_star_table(c.table)) {
            if (p.energy_MeV > 1.0) continue;
            const double model =
                kp::helium_stopping_icru49_eV_1e15(c.Z, 1000.0 * p.energy_MeV / 4.001506) * 602.214076 / M;
            EXPECT_LT(rel(model, p.electronic_MeV_cm2_g), 1e-3) << c.table << " at " << p.energy_MeV << " MeV";
        }
    }
}

// Below 1 keV of the alpha (0.25 keV/u), where the fits end, the stopping turns velocity-proportional without a
// corner: ~ sqrt(E) well below, the fit itself from 0.25 keV/u up.
TEST(HeliumFitIcru49, VelocityProportionalBelowTheFit) {
    const kp::HeliumFitIcru49 fit(kp::helium_icru49_coefficients(36));  // krypton: A2 = 0.74, far from 0.5
    EXPECT_NEAR(std::log(fit(0.02) / fit(0.01)) / std::log(2.0), 0.5, 1e-9);
    const double start = 1.0 / 4.001506;
    EXPECT_LT(rel(fit(start * (1 - 1e-9)), fit(start * (1 + 1e-9))), 1e-7);
    auto slope = [&](double e) { return std::log(fit(e * 1.0001) / fit(e)) / std::log(1.0001); };
    EXPECT_NEAR(slope(start * 0.999), slope(start * 1.001), 2e-3);
}

// Gold and silicon rows do not reproduce the measurements (ASTAR gold is 17 % above the row at 1 keV). They take
// the element's proton fit times the helium-to-proton ratio of their neighbours: gold within 10 % of ASTAR at every
// energy below 1 MeV/u (the row alone misses by 11-14 % below 30 keV/u).
TEST(HeliumElementFit, NeighbourRatioForRowsThatMissTheMeasurements) {
    EXPECT_TRUE(kp::HeliumElementFit(79).from_neighbours());
    EXPECT_TRUE(kp::HeliumElementFit(14).from_neighbours());
    EXPECT_FALSE(kp::HeliumElementFit(6).from_neighbours());  // carbon's row holds for graphite
    EXPECT_FALSE(kp::HeliumElementFit(78).from_neighbours());
    const double M = kd::element(79).atomic_weight_g_mol;
    double worst_row = 0.0;
    for (const auto& p : kelmo::test::load_star_table("astar_gold.csv")) {
        const double e_keV_u = 1000.0 * p.energy_MeV / 4.001506;
        if (e_keV_u > 1000.0) continue;
        const double model = kp::helium_stopping_icru49_eV_1e15(79, e_keV_u) * 602.214076 / M;
        EXPECT_LT(rel(model, p.electronic_MeV_cm2_g), 0.10) << p.energy_MeV << " MeV";
        const double row = kp::HeliumFitIcru49(kp::helium_icru49_coefficients(79))(e_keV_u) * 602.214076 / M;
        worst_row = std::max(worst_row, rel(row, p.electronic_MeV_cm2_g));
    }
    EXPECT_GT(worst_row, 0.10);  // what the rule is for
}
