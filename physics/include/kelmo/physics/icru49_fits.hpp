// The low-energy electronic stopping fits of ICRU Report 49 (1993), for protons and for helium-4 ions, in
// elements (one row per Z) and in the compounds ICRU 49 fitted (one row per compound, per formula unit).
// Stopping cross sections in eV / (1e15 atoms or formula units / cm^2); the energy variable is the kinetic
// energy per u of the projectile's mass (the velocity), in keV/u.
#pragma once

#include <optional>

#include "kelmo/physics/terms.hpp"

namespace kelmo::physics {

/// Coefficients A1..A5 of one ICRU 49 fit (an element row or a compound row, proton or helium form).
struct Icru49Coefficients {
    double a1, a2, a3, a4, a5;
};

/// The proton form from 10 keV/u up: 1/S = 1/(A2 T^0.45) + 1/((A3 / T) ln(1 + A4 / T + A5 T)), T in keV/u.
double icru49_proton_high_branch_eV_1e15(const Icru49Coefficients& c, double energy_keV_u);

/// An ICRU 49 proton fit: A1 sqrt(T) (velocity-proportional) at low energy, the high branch from 10 keV/u up.
/// The published branches meet at 10 keV/u with a corner (slopes 0.5 and about 0.43 in log-log) and, for
/// carbon, a step of 14 %. They are joined by a cubic in (ln T, ln S) from the velocity-proportional branch at
/// 10/f keV/u to the high branch at 10 f keV/u, with both values and both slopes matched: no step and no
/// corner. f is the smallest of 1.2, 1.3, ..., 10 for which the slope of the join falls steadily (no shoulder):
/// 1.2 for every element and compound except carbon (4, the window 2.5-40 keV/u).
class ProtonFitIcru49 {
public:
    explicit ProtonFitIcru49(const Icru49Coefficients& coefficients);
    /// Electronic stopping cross section at T keV/u (T > 0).
    double operator()(double energy_keV_u) const;
    double window_factor() const { return window_factor_; }

private:
    Icru49Coefficients c_;
    double window_factor_ = 1.2;
    double ln_t_lo_ = 0.0, ln_t_hi_ = 0.0;  // the join, in ln(keV/u)
    double ln_s_lo_ = 0.0, ln_s_hi_ = 0.0, slope_hi_ = 0.0;
};

/// An ICRU 49 helium fit, with T the energy of a helium-4 ion of the same velocity in MeV:
/// 1/S = 1/(A1 (1000 T)^A2) + 1/((A3 / T) ln(1 + A4 / T + A5 T)). Below 1 keV (0.25 keV/u), where the fits end,
/// the stopping turns into velocity-proportional stopping (~ sqrt(T)), its slope changing smoothly between
/// 0.125 and 0.25 keV/u.
class HeliumFitIcru49 {
public:
    explicit HeliumFitIcru49(const Icru49Coefficients& coefficients);
    /// Electronic stopping cross section at an energy per u of energy_keV_u (any helium isotope).
    double operator()(double energy_keV_u) const;

private:
    double fit(double energy_keV_u) const;
    Icru49Coefficients c_;
    PowerLawBelow below_fit_;
};

/// Helium electronic stopping of target element Z at low energy: its ICRU 49 row, except for the rows that
/// icru49_helium_coefficients.csv marks as not reproducing the measurements ("fit does not reproduce": silicon
/// and gold). For those, the element's proton fit at the same velocity times the helium-to-proton ratio of its
/// neighbours Z - 1 and Z + 1 (the geometric mean of the two): that ratio, the helium effective charge, changes
/// slowly from one element to the next, while a single row can be off.
class HeliumElementFit {
public:
    explicit HeliumElementFit(int target_Z);
    double operator()(double energy_keV_u) const;
    bool from_neighbours() const { return from_neighbours_; }

private:
    struct Neighbours {
        ProtonFitIcru49 proton, lower_proton, upper_proton;
        HeliumFitIcru49 lower, upper;
    };
    HeliumFitIcru49 own_;
    bool from_neighbours_ = false;
    std::optional<Neighbours> neighbours_;  // only for the rows that do not reproduce the measurements
};

/// The element rows: ICRU 49 proton fit of proton_stopping_icru49_coefficients.csv and helium fit of
/// icru49_helium_coefficients.csv for target element Z (throw std::out_of_range outside 1..92).
Icru49Coefficients proton_icru49_coefficients(int target_Z);
Icru49Coefficients helium_icru49_coefficients(int target_Z);

/// Proton (and d, t) electronic stopping of element Z from its ICRU 49 row, at T keV/u.
double proton_stopping_icru49_eV_1e15(int target_Z, double energy_keV_u);
/// The energy per u up to which the helium row of element Z is known to follow NIST ASTAR, from its table's check
/// column ("within 0.1% up to 1 MeV" of the alpha: 0.25 MeV/u); a large value where the column names none.
double helium_fit_holds_to_MeV_u(int target_Z);

/// Helium electronic stopping of element Z at T keV/u (velocity of the ion): HeliumElementFit.
double helium_stopping_icru49_eV_1e15(int target_Z, double energy_keV_u);

}  // namespace kelmo::physics
