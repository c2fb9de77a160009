#include "kelmo/physics/scattering.hpp"

#include <cmath>

namespace kelmo::physics {

double element_radiation_length_g_cm2(int atomic_number, double molar_mass_g_mol) {
    const double z = atomic_number;
    return 716.408 * molar_mass_g_mol / (z * (z + 1.0) * std::log(287.0 / std::sqrt(z)));
}

double radiation_length_g_cm2(const Target& target) {
    double inverse = 0.0;
    for (const auto& c : target.components) {
        inverse += c.weight_fraction / element_radiation_length_g_cm2(c.atomic_number, c.molar_mass_g_mol);
    }
    return 1.0 / inverse;
}

double momentum_velocity_MeV(const Particle& particle, double energy_MeV) {
    const double mc2 = rest_energy_MeV(particle);
    return energy_MeV * (energy_MeV + 2.0 * mc2) / (energy_MeV + mc2);
}

double highland_function(double radiation_lengths) {
    if (!(radiation_lengths > 1e-9)) return 0.0;
    const double f = 1.0 + std::log10(radiation_lengths) / 9.0;
    return radiation_lengths * f * f;
}

double highland_angle_rad(double momentum_velocity_MeV, double charge, double radiation_lengths) {
    return kHighlandEnergy_MeV * charge / momentum_velocity_MeV * std::sqrt(highland_function(radiation_lengths));
}

}  // namespace kelmo::physics
