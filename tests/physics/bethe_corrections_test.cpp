// The ICRU 49 shell correction and Barkas term on their own (the numbers of shell_correction_walske_tables.csv,
// shell_correction_walske_asymptotic.csv and barkas_ashley_ritchie_brandt.csv), and Bethe-Bloch with them against
// the high-energy part of NIST PSTAR, where the tables rest on this same theory.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kelmo/data/tables.hpp"
#include "kelmo/physics/bethe_corrections.hpp"
#include "kelmo/physics/stopping.hpp"
#include "reference.hpp"

namespace kp = kelmo::physics;

namespace {

double rel(double a, double b) {
    return std::abs(a / b - 1.0);
}

double x_of_beta(double beta) {
    return beta * beta / (7.2973525693e-3 * 7.2973525693e-3);
}

}  // namespace

// A Walske curve passes through the recommended nodes of its theta, interpolates linearly between two thetas, and
// above the table follows the asymptotic form: K from eta = 10 with (U + V/eta + W/eta^2)/eta, L from eta = 5
// with (U + V/eta)/eta and the V matched at eta = 5 (not the table's row at eta = 7, which is not smooth).
TEST(WalskeCurve, NodesThetaInterpolationAndAsymptotes) {
    const struct {
        char shell;
        double theta, eta, C;
    } nodes[] = {{'K', 0.95, 0.01, -4.63416},  {'K', 0.95, 1.0, 1.0401},  {'K', 0.95, 10.0, 0.244079},
                 {'K', 0.64, 0.3, -0.0951068}, {'L', 0.66, 0.5, 3.70703}, {'L', 0.66, 5.0, 0.625251},
                 {'L', 0.24, 0.005, -46.2005}, {'L', 0.24, 2.0, 0.412327}};
    // (At the last node the asymptote takes over, which the table matches to its printed digits.)
    for (const auto& n : nodes) {
        EXPECT_LT(rel(kp::WalskeCurve(n.shell, n.theta)(n.eta), n.C), 2e-6)
            << n.shell << " " << n.theta << " " << n.eta;
    }
    // Halfway between theta = 0.64 and 0.65 at a node: the mean of the two nodes.
    EXPECT_NEAR(kp::WalskeCurve('K', 0.645)(0.005), 0.5 * (-7.79733 + -7.67722), 1e-9);
    // K asymptote at theta = 0.95: U 2.1271, V 8.332, W -51.9513.
    EXPECT_NEAR(kp::WalskeCurve('K', 0.95)(20.0), (2.1271 + 8.332 / 20 - 51.9513 / 400) / 20, 1e-9);
    // L asymptote at theta = 0.66: U 2.0028, V (matched at eta = 5) 5.61728; eta = 7 is on it, not on the table.
    const double l7 = (2.0028 + 5.61728 / 7) / 7;
    EXPECT_NEAR(kp::WalskeCurve('L', 0.66)(7.0), l7, 1e-9);
    EXPECT_GT(std::abs(1.41759 - l7), 0.5);
    // No step where the asymptotes take over, nor where the table ends below.
    for (const char shell : {'K', 'L'}) {
        const kp::WalskeCurve c(shell, 0.7);
        const double top = shell == 'K' ? 10.0 : 5.0;
        EXPECT_LT(std::abs(c(top * (1 - 1e-9)) - c(top * (1 + 1e-9))), 1e-6) << shell;
        EXPECT_LT(std::abs(c(0.005 * (1 - 1e-9)) - c(0.005 * (1 + 1e-9))), 1e-6) << shell;
    }
}

// The shell correction of an element sums its shells: helium has only its K shell (Z_K = 1.7), so C(He) is the K
// curve at eta = x / 1.7^2; hydrogen has half a K shell with Z_K = 1. At high speed C/Z falls; for the heaviest
// elements, whose K electrons move at 0.6 c, it stays a few hundredths (0.2 % of the stopping number).
TEST(ShellCorrection, ShellsOfAnElement) {
    const kp::WalskeCurve k('K', 0.95);
    for (const double eta : {0.05, 0.8, 3.0}) {
        EXPECT_NEAR(kp::shell_correction_icru49(2, eta * 1.7 * 1.7), k(eta), 1e-12) << eta;
        EXPECT_NEAR(kp::shell_correction_icru49(1, eta), 0.5 * k(eta), 1e-12) << eta;
    }
    for (const int Z : {6, 29, 79, 92}) {
        EXPECT_LT(std::abs(kp::shell_correction_icru49(Z, x_of_beta(0.99))) / Z, 0.04) << Z;
        EXPECT_LT(kp::shell_correction_icru49(Z, x_of_beta(0.99)), kp::shell_correction_icru49(Z, x_of_beta(0.5))) << Z;
    }
}

// F(W) of Ashley, Ritchie and Brandt: smoothed, it keeps to the tabulated nodes where they lie on a smooth curve
// (within 5 % up to W = 1.3), falls monotonically, and continues as F(10) 10 / W above the table.
TEST(BarkasTerm, AshleyRitchieBrandtFunction) {
    double previous = 1e300;
    for (const auto& n : kelmo::data::barkas_nodes()) {
        if (n.W <= 1.3) {
            EXPECT_LT(rel(kp::ashley_ritchie_brandt_F(n.W), n.F), 0.05) << "W = " << n.W;
        }
    }
    for (double W = 0.01; W < 30.0; W *= 1.01) {
        const double F = kp::ashley_ritchie_brandt_F(W);
        EXPECT_LT(F, previous) << "W = " << W;
        previous = F;
    }
    EXPECT_NEAR(kp::ashley_ritchie_brandt_F(20.0) / kp::ashley_ritchie_brandt_F(10.0), 0.5, 1e-9);
}

// L1 of the ICRU 49 form: for Z2 = 13 (b = 1.4), F(b / sqrt(X)) / (sqrt(Z2) X^1.5); silver and the heavy elements
// follow their power laws in beta at moderate speed and fall below them, as the Barkas term must, at high speed; L1
// falls with speed for every element from 1.2 MeV/u (beta 0.05) up, where Bethe-Bloch is used (below, the term of
// Ashley, Ritchie and Brandt passes through its maximum).
TEST(BarkasTerm, Icru49Forms) {
    const double x = x_of_beta(0.1);
    const double X = x / 13.0;
    EXPECT_NEAR(kp::barkas_term_icru49(13, x),
                kp::ashley_ritchie_brandt_F(1.4 / std::sqrt(X)) / (std::sqrt(13.0) * X * std::sqrt(X)), 1e-12);
    EXPECT_NEAR(kp::barkas_term_icru49(47, x_of_beta(0.06)) / (0.006812 * std::pow(0.06, -0.9)), 1.0, 0.02);
    EXPECT_NEAR(kp::barkas_term_icru49(79, x_of_beta(0.06)) / (0.002833 * std::pow(0.06, -1.2)), 1.0, 0.02);
    EXPECT_LT(kp::barkas_term_icru49(79, x_of_beta(0.8)), 0.5 * 0.002833 * std::pow(0.8, -1.2));
    // Condensed hydrogen takes b = 0.6 (a larger term), the gas b = 1.8.
    EXPECT_GT(kp::barkas_term_icru49(1, x_of_beta(0.05), true), kp::barkas_term_icru49(1, x_of_beta(0.05), false));
    for (const int Z : {1, 2, 6, 13, 29, 47, 50, 63, 64, 79, 92}) {
        double previous = 1e300;
        for (double beta = 0.05; beta < 0.99; beta *= 1.05) {
            const double L1 = kp::barkas_term_icru49(Z, x_of_beta(beta));
            EXPECT_GT(L1, 0.0) << Z;
            EXPECT_LT(L1, previous) << "Z = " << Z << " beta = " << beta;
            previous = L1;
        }
    }
    EXPECT_THROW(kp::barkas_b_parameter(0, false), std::out_of_range);
    EXPECT_THROW(kp::barkas_b_parameter(93, false), std::out_of_range);
}

// The share of the z^3 term that remains in the Bohr regime: all of it for protons and alphas at the speeds where
// Bethe-Bloch is used (its loss there is far below the 0.1 % that NIST's alpha and proton tables allow, see the next
// test), a quarter less for U-238 at 50 MeV/u (z = 80, kappa = 3.7: ln(1.781 y) = 1.19 of Bethe's 4.86), never
// below 0 nor above 1, and smaller for a larger charge, a lower speed or a shorter logarithm.
TEST(BarkasTerm, ShareThatRemainsInTheBohrRegime) {
    const double beta_50 = 0.3151;  // 50 MeV/u
    struct Case {
        double charge, beta, bethe_log, low, high;
    } const cases[] = {
        {1.0, 0.046, 1.0, 0.998, 1.0},        // proton, 1 MeV, in gold
        {2.0, 0.046, 1.0, 0.97, 0.99},        // alpha, 1 MeV/u, in gold (L0 about 1)
        {2.0, 0.10, 3.0, 0.999, 1.0},         // alpha, 5 MeV/u
        {6.0, 0.145, 5.6, 0.995, 1.0},        // C-12, 10 MeV/u, in water
        {79.71, beta_50, 4.861, 0.74, 0.76},  // U-238, 50 MeV/u, in gold
        {92.0, 0.02, 0.5, 0.0, 0.0},          // far below the speeds of Bethe-Bloch: nothing remains
    };
    for (const auto& c : cases) {
        const double f = kp::barkas_bohr_regime_factor(c.charge, c.beta, c.bethe_log);
        EXPECT_GE(f, c.low) << c.charge << " " << c.beta;
        EXPECT_LE(f, c.high) << c.charge << " " << c.beta;
    }
    double previous = 1.0;
    for (double z = 1.0; z <= 92.0; z += 1.0) {
        const double f = kp::barkas_bohr_regime_factor(z, beta_50, 4.861);
        EXPECT_LE(f, previous) << z;
        previous = f;
    }
    EXPECT_LT(kp::barkas_bohr_regime_factor(50.0, 0.2, 3.0), kp::barkas_bohr_regime_factor(50.0, 0.3, 3.0));
    EXPECT_LT(kp::barkas_bohr_regime_factor(50.0, 0.2, 3.0), kp::barkas_bohr_regime_factor(50.0, 0.2, 4.0));
}

// Only z L1 grows with the charge: the model's alpha stopping (z = 2) and proton stopping (z = 1) at the same speed
// stand to NIST's ASTAR and PSTAR alike, within 0.2 %, from 2.5 to 200 MeV/u in water, aluminium, copper and gold,
// where both tables rest on Bethe-Bloch with ICRU 49's terms. With 1.29 z L1 (the source's factor on the charge's
// own term) the alpha lies above by 0.3-1.1 % more at 2.5 MeV/u.
TEST(BarkasTerm, AlphaAndProtonAgreeWithTheTablesAlike) {
    const auto materials = kelmo::test::load_materials();
    for (const char* name : {"water", "aluminium", "copper", "gold"}) {
        const auto target = kelmo::test::make_target(kelmo::test::material(materials, name));
        const kp::StoppingModel p(kp::make_particle(1, 1), target);
        const kp::StoppingModel a(kp::make_particle(4, 2), target);
        const auto pstar = kelmo::test::load_star_table(std::string("pstar_") + name + ".csv");
        for (const auto& ap : kelmo::test::load_star_table(std::string("astar_") + name + ".csv")) {
            const double e_u = ap.energy_MeV / 4.0;
            if (e_u < 2.5 || e_u > 200.0) continue;
            for (const auto& pp : pstar) {
                if (std::abs(pp.energy_MeV - e_u) > 1e-9 * e_u) continue;
                const double alpha_dev = a.bethe(ap.energy_MeV) / ap.electronic_MeV_cm2_g;
                const double proton_dev = p.bethe(pp.energy_MeV) / pp.electronic_MeV_cm2_g;
                EXPECT_NEAR(alpha_dev / proton_dev, 1.0, 2e-3) << name << " at " << e_u << " MeV/u";
            }
        }
    }
}

// Bethe-Bloch with these shell and Barkas terms, Lindhard-Sorensen and the density effect reproduces the
// electronic stopping of PSTAR where PSTAR rests on the same theory: aluminium, copper and water within 0.5 %
// from 5 MeV up, gold within 0.6 % from 15 MeV up (Barkas and Berger's shell correction of 1964 left gold 2 % low
// at 20-70 MeV).
TEST(BetheBloch, ReproducesPstarAtHighEnergy) {
    const auto materials = kelmo::test::load_materials();
    const struct {
        const char* name;
        double from_MeV, tolerance;
    } cases[] = {{"aluminium", 5.0, 5e-3}, {"copper", 5.0, 5e-3}, {"water", 5.0, 5e-3}, {"gold", 15.0, 6e-3}};
    for (const auto& c : cases) {
        const kp::StoppingModel m(kp::make_particle(1, 1),
                                  kelmo::test::make_target(kelmo::test::material(materials, c.name)));
        for (const auto& p : kelmo::test::load_star_table(std::string("pstar_") + c.name + ".csv")) {
            if (p.energy_MeV < c.from_MeV) continue;
            EXPECT_LT(rel(m.bethe(p.energy_MeV), p.electronic_MeV_cm2_g), c.tolerance)
                << c.name << " at " << p.energy_MeV << " MeV";
        }
    }
}
