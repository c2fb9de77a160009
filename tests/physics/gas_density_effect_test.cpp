// The density effect in a gas, where it is small at ordinary pressure and grows with the density: a fast proton
// in hydrogen compressed to just under the gas limit, against delta worked out by hand from the hydrogen row of
// data/csv/density_effect.csv.
#include <gtest/gtest.h>

#include <vector>

#include "kelmo/physics/particle.hpp"
#include "kelmo/physics/stopping.hpp"
#include "kelmo/physics/target.hpp"

namespace kp = kelmo::physics;

namespace {

kp::StoppingModel proton_in_hydrogen(double density_g_cm3) {
    const std::vector<kp::ComponentSpec> hydrogen = {{1, 1, 1.0}};
    return kp::StoppingModel(kp::make_particle(1, 1), kp::make_target(hydrogen, density_g_cm3));
}

}  // namespace

// A 10 GeV proton in hydrogen gas, at the density of the table's row (8.3748e-5 g/cm3) and at 0.0099 g/cm3 (still a
// gas: below 0.01 g/cm3). Worked out by hand:
//   proton: M c^2 = 938.27209 MeV, gamma = 1 + 10000 / 938.27209 = 11.657889, beta gamma = 11.61492,
//           X = log10(beta gamma) = 1.065016, beta^2 = 0.992642
//   hydrogen row (Sternheimer, Berger, Seltzer 1984): density 8.3748e-5, Cbar = -C = 9.5835, X0 = 1.8639,
//           X1 = 3.2718, a = 0.14092, m = 5.7273, delta0 = 0
//   at the row's density X < X0 and delta0 = 0: delta = 0.
//   at 0.0099 g/cm3 the parameters move with ln(rho / rho_row) = ln(0.0099 / 8.3748e-5) = 4.77248:
//           Cbar = 9.5835 - 4.77248 = 4.81102, X0 = 1.8639 - 4.77248 / (2 ln 10) = 0.82757, X1 = 2.23547;
//           X0 <= X < X1: delta = 2 ln10 X - Cbar + a (X1 - X)^m
//                               = 4.90458 - 4.81102 + 0.14092 * 1.17045^5.7273 = 0.09356 + 0.34710 = 0.44066
// Nothing else in the stopping of a proton at 10 GeV depends on the density of a gas, so the mass stopping power
// at the row's density exceeds the one at 0.0099 g/cm3 by the density term alone:
//   K <Z/A> / beta^2 * delta / 2 = 0.3070749 * (1 / 1.008) / 0.992642 * 0.44066 / 2 = 0.06762 MeV cm2/g (1.5 %).
// Without the density effect for gases the two would be equal.
TEST(GasDensityEffect, FastProtonInCompressedHydrogen) {
    constexpr double kEnergy_MeV = 10000.0;
    constexpr double kDeltaByHand = 0.44066;
    constexpr double kStoppingDifferenceByHand_MeV_cm2_g = 0.06762;

    const auto at_row_density = proton_in_hydrogen(8.3748e-5);
    const auto compressed = proton_in_hydrogen(0.0099);
    ASSERT_TRUE(kp::is_gas(compressed.target()));

    EXPECT_EQ(at_row_density.bethe_terms(kEnergy_MeV).density, 0.0);
    EXPECT_NEAR(compressed.bethe_terms(kEnergy_MeV).density, -kDeltaByHand / 2.0, 2e-4);

    const double thin_MeV_cm2_g = at_row_density.mass_stopping(kEnergy_MeV).total_MeV_cm2_g();
    const double dense_MeV_cm2_g = compressed.mass_stopping(kEnergy_MeV).total_MeV_cm2_g();
    EXPECT_NEAR(thin_MeV_cm2_g - dense_MeV_cm2_g, kStoppingDifferenceByHand_MeV_cm2_g,
                0.005 * kStoppingDifferenceByHand_MeV_cm2_g)
        << "mass stopping power at 8.3748e-5 g/cm3: " << thin_MeV_cm2_g
        << " MeV cm2/g, at 0.0099 g/cm3: " << dense_MeV_cm2_g << " MeV cm2/g";
}
