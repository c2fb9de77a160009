// Each physical term on its own, against published numbers (the check values that the project's data notes
// give with each table, copied here with their sources) with an explicit relative tolerance per row.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kelmo/data/tables.hpp"
#include "kelmo/physics/terms.hpp"

namespace kp = kelmo::physics;

namespace {

double rel(double a, double b) {
    return std::abs(a / b - 1.0);
}

}  // namespace

// ZBL universal nuclear stopping: check values computed with the published formula (Ziegler, Biersack,
// Littmark 1985) for these ions and targets (M2 from elements.csv).
TEST(NuclearStopping, CheckValues) {
    const auto M = [](int Z) { return kelmo::data::element(Z).atomic_weight_g_mol; };
    EXPECT_LT(rel(kp::nuclear_stopping_eV_1e15(1, 1.007276, 13, M(13), 10.0), 0.18257), 2e-4);
    EXPECT_LT(rel(kp::nuclear_stopping_eV_1e15(1, 1.007276, 79, M(79), 100.0), 0.10181), 2e-4);
    EXPECT_LT(rel(kp::nuclear_stopping_eV_1e15(2, 4.001506, 29, M(29), 1000.0), 0.13946), 2e-4);
    EXPECT_LT(rel(kp::nuclear_stopping_eV_1e15(6, 12.0, 79, M(79), 12000.0), 0.77289), 2e-4);
    // The two branches of the published s_n meet at eps = 30 within 1 % (a property of the ZBL formula; at
    // such energies nuclear stopping is below 1e-3 of the total).
    EXPECT_LT(rel(kp::reduced_nuclear_stopping(30.0), kp::reduced_nuclear_stopping(30.0001)), 1.2e-2);
}

// The Moliere reduced nuclear stopping: no step where the table hands over to its extrapolations, and at high
// reduced energy the unscreened form ln(eps) / (2 eps) plus a constant that screening no longer changes.
TEST(MoliereNuclearStopping, TableEndsAndHighEnergyLimit) {
    const auto nodes = kelmo::data::moliere_nuclear_stopping();
    for (const double log10_eps : {nodes.front().log10_eps, nodes.back().log10_eps}) {
        const double eps = std::pow(10.0, log10_eps);
        EXPECT_LT(rel(kp::moliere_reduced_nuclear_stopping(eps * (1.0 - 1e-9)),
                      kp::moliere_reduced_nuclear_stopping(eps * (1.0 + 1e-9))),
                  1e-6)
            << "at eps = " << eps;
    }
    // Between the nodes the interpolation follows the table (a node itself is reproduced).
    const auto& mid = nodes[nodes.size() / 2];
    EXPECT_LT(rel(kp::moliere_reduced_nuclear_stopping(std::pow(10.0, mid.log10_eps)), mid.s_n), 1e-9);
    // 2 eps s_n - ln eps tends to a constant: at 1e4 and 1e6 it agrees within 0.05.
    auto c = [](double eps) { return 2.0 * eps * kp::moliere_reduced_nuclear_stopping(eps) - std::log(eps); };
    EXPECT_NEAR(c(1e4), c(1e6), 0.05);
}

// Sternheimer density effect: delta computed from the 1984 table of Sternheimer, Berger and Seltzer at these x
// (check values published with the table), and the general rule's continuity.
TEST(DensityEffect, CheckValues) {
    struct Row {
        int Z;
        double x, delta;
    };
    const Row rows[] = {{13, 1, 1.3854}, {13, 2, 5.0548}, {13, 3, 9.5760}, {29, 1, 1.7553},
                        {29, 2, 5.0845}, {29, 3, 9.4000}, {79, 1, 1.1675}, {79, 2, 4.1418},
                        {79, 3, 8.2727}, {1, 2, 0.1853},  {1, 3, 4.2321}};
    for (const auto& r : rows) {
        const auto& e = kelmo::data::element(r.Z);
        const auto p =
            kp::element_density_effect(r.Z, kelmo::data::density_effect_row(r.Z)->density_g_cm3, e.I_eV, 1.0);
        EXPECT_NEAR(kp::density_effect(p, r.x), r.delta, 2e-4 * r.delta + 1e-4) << "Z=" << r.Z << " x=" << r.x;
    }
}

TEST(DensityEffect, SternheimerPeierlsIsContinuousAndZeroBelowX0) {
    for (const bool gas : {false, true}) {
        for (const double I : {20.0, 75.0, 150.0, 800.0}) {
            const auto p = kp::sternheimer_peierls(I, gas ? 0.7 : 21.5, gas);
            EXPECT_NEAR(kp::density_effect(p, p.x0 + 1e-9), 0.0, 1e-6);
            EXPECT_EQ(kp::density_effect(p, p.x0 - 0.5), 0.0);
            EXPECT_NEAR(kp::density_effect(p, 6.0), 2 * std::log(10.0) * 6.0 - p.minus_C, 1e-9);
        }
    }
    // Water from the rule: Cbar = 2 ln(75 / 21.469) + 1 = 3.5017, the tabulated value.
    EXPECT_NEAR(kp::sternheimer_peierls(75.0, 21.469, false).minus_C, 3.5017, 1e-3);
}

// Liquid water's own row: delta starts from 0 at x0 (the row's delta0 is 0, so a wrong x0, x1, a, m or Cbar
// shows as a step), and at high energy delta/2 + ln I depends on the plasma energy only, whatever I.
TEST(DensityEffect, LiquidWaterRow) {
    const auto p = kp::liquid_water_density_effect(1.0, 75.0);
    EXPECT_NEAR(p.minus_C, 3.5017, 1e-12);
    EXPECT_NEAR(kp::density_effect(p, p.x0 + 1e-9), 0.0, 2e-3);
    const auto q = kp::liquid_water_density_effect(1.0, 75.3);
    EXPECT_NEAR(0.5 * kp::density_effect(q, 4.0) + std::log(75.3), 0.5 * kp::density_effect(p, 4.0) + std::log(75.0),
                1e-12);
    // Ice (0.917 g/cm3): the density shift of the other rows.
    const auto ice = kp::liquid_water_density_effect(0.917, 75.0);
    EXPECT_NEAR(ice.minus_C, 3.5017 - std::log(0.917), 1e-12);
    EXPECT_NEAR(ice.x1, 2.8004 - std::log(0.917) / (2 * std::log(10.0)), 1e-12);
}

TEST(DensityEffect, DensityShiftOfATabulatedElement) {
    // Aluminium at twice its density: Cbar lower by ln 2, x0 and x1 lower by ln 2 / (2 ln 10).
    const auto t = *kelmo::data::density_effect_row(13);
    const auto p = kp::element_density_effect(13, 2 * t.density_g_cm3, 166.0, 1.0);
    EXPECT_NEAR(p.minus_C, t.minus_C - std::log(2.0), 1e-12);
    EXPECT_NEAR(p.x0, t.x0 - std::log(2.0) / (2 * std::log(10.0)), 1e-12);
    // At and Fr have no row: the general rule.
    EXPECT_EQ(kp::element_density_effect(85, 9.32, 825.0, 60.0).m, 3.0);
}

// Bloch term: -1.2021 y^2 (zeta(3)) for small y; -(ln y + Euler gamma + 1/(12 y^2)) for large y.
TEST(BlochTerm, Limits) {
    const double alpha = 7.2973525693e-3;
    const double y_small = 1 * alpha / 0.5;
    EXPECT_LT(rel(kp::bloch_term(1, 0.5), -1.2020569 * y_small * y_small), 2e-3);
    const double beta = 92 * alpha / 10.0;  // y = 10
    EXPECT_NEAR(kp::bloch_term(92, beta), -(std::log(10.0) + 0.5772156649 + 1.0 / 1200.0), 1e-5);
}

// Lindhard-Sorensen: tends to the Bloch term at low velocity; its sum converges; the relativistic correction
// is positive and grows with Z at high velocity (Lindhard and Sorensen 1996, Fig. 2).
TEST(LindhardSorensenTerm, LimitsAndConvergence) {
    EXPECT_NEAR(kp::lindhard_sorensen_term(1, 0.02), kp::bloch_term(1, 0.02), 5e-4);
    EXPECT_NEAR(kp::lindhard_sorensen_term(6, 0.05), kp::bloch_term(6, 0.05), 5e-3);
    for (const double z : {1.0, 10.0, 50.0, 92.0}) {
        for (const double b : {0.2, 0.5, 0.9, 0.99}) {
            EXPECT_NEAR(kp::lindhard_sorensen_term(z, b), kp::lindhard_sorensen_term(z, b, 4000), 2e-3)
                << "z=" << z << " beta=" << b;
        }
    }
    // For a small charge it exceeds the Bloch term by the Mott term, whose leading part is pi z alpha beta / 2
    // (S. P. Ahlen, Rev. Mod. Phys. 52 (1980) 121); the next orders add a few per cent of it.
    const double alpha = 7.2973525693e-3;
    for (const double b : {0.5, 0.9}) {
        EXPECT_NEAR((kp::lindhard_sorensen_term(1, b) - kp::bloch_term(1, b)) / (0.5 * std::numbers::pi * alpha * b),
                    1.0, 0.06)
            << b;
    }
    EXPECT_GT(kp::lindhard_sorensen_term(92, 0.9), kp::lindhard_sorensen_term(50, 0.9));
    EXPECT_GT(kp::lindhard_sorensen_term(92, 0.9) - kp::bloch_term(92, 0.9), 1.0);
}

TEST(EffectiveCharge, HeliumAndHeavyIonsTendToTheBareCharge) {
    EXPECT_NEAR(kp::heavy_ion_effective_charge_fraction(6, 8, 100000.0), 1.0, 5e-3);
    EXPECT_NEAR(kp::heavy_ion_effective_charge_fraction(92, 79, 500000.0), 1.0, 3e-2);
    EXPECT_LT(kp::heavy_ion_effective_charge_fraction(92, 79, 1000.0), 0.5);
    EXPECT_NEAR(kp::pierce_blann_charge(92, 0.999), 92.0, 0.5);
    EXPECT_LT(kp::pierce_blann_charge(92, 0.1), 70.0);
}
