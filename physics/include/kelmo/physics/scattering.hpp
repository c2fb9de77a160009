// Multiple Coulomb scattering: radiation lengths, Highland's formula and the differential Highland scattering
// power that the layer calculation integrates along the path.
//
// Highland (V. L. Highland, Nucl. Instrum. Methods 129 (1975) 497): the projected rms angle behind a slab of
// L radiation lengths at constant p v is theta0 = E_H z / (p v) sqrt(L) (1 + log10(L) / 9), E_H = 14.1 MeV,
// within about 11 % of the measured width of the central Gaussian for 1e-3 < L < 100.
// Along a path where p v falls, the scattering power T = d(theta0^2)/dx is taken as Highland's formula
// differentiated in the radiation lengths crossed so far, at the local p v (the "differential Highland" of
// B. Gottschalk, Med. Phys. 37 (2010) 352): theta0^2 = (E_H z)^2 integral of dH(L) / (p v)^2 with
// H(L) = L (1 + log10(L) / 9)^2. At constant p v it gives Highland's formula back exactly.
#pragma once

#include "kelmo/physics/particle.hpp"
#include "kelmo/physics/target.hpp"

namespace kelmo::physics {

/// Highland's constant E_H in MeV.
inline constexpr double kHighlandEnergy_MeV = 14.1;

/// Radiation length of element Z (molar mass M g/mol) in g/cm2: 716.408 M / (Z (Z+1) ln(287 / sqrt Z)) (the
/// approximation of Y.-S. Tsai's values by O. Dahl, as the Review of Particle Physics lists it).
double element_radiation_length_g_cm2(int atomic_number, double molar_mass_g_mol);

/// Radiation length of a target in g/cm2: 1/X0 = sum of w_j / X0_j.
double radiation_length_g_cm2(const Target& target);

/// p v in MeV of a particle of kinetic energy T (MeV): T (T + 2 M c^2) / (T + M c^2).
double momentum_velocity_MeV(const Particle& particle, double energy_MeV);

/// Highland's function H(L) = L (1 + log10(L) / 9)^2 of the radiation lengths crossed, taken as 0 below
/// L = 1e-9 (where it is 0 and has a spurious turn), so that it grows with L everywhere.
double highland_function(double radiation_lengths);

/// Highland's projected rms angle in rad behind L radiation lengths at constant p v (MeV) for a charge z.
double highland_angle_rad(double momentum_velocity_MeV, double charge, double radiation_lengths);

}  // namespace kelmo::physics
