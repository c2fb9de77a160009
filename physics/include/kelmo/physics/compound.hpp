// Compounds: a target recognised by its atom ratios as one of the compounds ICRU 49 fitted, and the chemical
// factor of Ziegler and Manoyan (1988) for condensed compounds without such a fit.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "kelmo/physics/icru49_fits.hpp"
#include "kelmo/physics/target.hpp"

namespace kelmo::physics {

/// Atoms of one element in a formula unit or in a target.
struct AtomCount {
    int Z;
    double atoms;
};

/// The atoms per gram of each element of the target (mol/g; isotopes of one element counted together),
/// ordered by Z.
std::vector<AtomCount> target_atoms_mol_g(const Target& target);

/// Parses a composition written as "H:2 O:1" (the composition_atoms column of the ICRU 49 compound tables).
/// Throws std::invalid_argument for an unknown symbol or a malformed count.
std::vector<AtomCount> parse_atom_list(std::string_view text);

/// Parses a chemical formula as written by Ziegler and Manoyan: element symbols with optional counts after
/// '_' ("C_2H_5OH"), groups in parentheses with a count ("(CH_3)_2S") or the polymer mark N ("(CH_2)_N",
/// one repeat unit), and a name after '-' that is ignored ("C_3H_6-Propylene").
std::vector<AtomCount> parse_chemical_formula(std::string_view text);

/// True when the target holds the same elements as the formula, in the same atom ratios: each element's share
/// of the atoms within a relative 1 % of the formula's (kCompositionTolerance).
bool has_composition(const Target& target, const std::vector<AtomCount>& formula);
inline constexpr double kCompositionTolerance = 0.01;

/// A NIST material of material_library.csv.
struct LibraryMaterial {
    std::string_view key;
    double I_eV;  ///< mean excitation energy of the material (ICRU Report 37, as NIST uses it)
};

/// The material of material_library.csv that the target is: a compound or mixture (not a single element) with the
/// same elements in the same atom ratios (has_composition) and the same phase (gas below 0.01 g/cm3, else
/// condensed), if there is one.
std::optional<LibraryMaterial> find_library_material(const Target& target);

/// The projectile families of the ICRU 49 fits.
enum class FitFamily { kProton, kHelium };

/// An ICRU 49 compound fit that applies to a target.
struct CompoundFit {
    std::string_view key;  ///< the formula_key of the row, e.g. water_liquid
    Icru49Coefficients coefficients;
    double molar_mass_g_mol;  ///< of the formula unit: the molar mass with which the row reproduces NIST
    /// The highest energy per u up to which the fit is known to hold: where NIST follows it to 0.1 % (the
    /// exact_to column), or kCompoundFitDefaultEnd_MeV_u where the table gives none.
    double valid_to_MeV_u;
};
inline constexpr double kCompoundFitDefaultEnd_MeV_u = 0.15;

/// The compound fit of the family for this target, if its atoms are those of a tabulated compound and its
/// phase (gas below 0.01 g/cm3, else condensed) that of the fit. Rows that reproduce NIST with no molar mass
/// (the M_to_reproduce column empty: silicon dioxide, and the proton row of graphite, which repeats the carbon
/// element row) are not used; the others take the molar mass of that column. Where two rows have the same atom
/// ratios (polyethylene and polypropylene) the first in the file is taken. Pure carbon has a helium row of its
/// own, for amorphous carbon: it applies to carbon of 1.8-2.1 g/cm3 (graphite, 1.7 or 2.1-2.3 g/cm3, takes
/// the element row).
std::optional<CompoundFit> find_compound_fit(const Target& target, FitFamily family);

/// The measured ratio of a condensed compound's stopping to the Bragg sum of the ICRU 49 element fits at
/// 125 keV/u, for a target without a compound fit of the family asked for (`family`): from the other family's
/// ICRU 49 compound fit where it has one, else from the measurements of Ziegler and Manoyan (1988) of compounds
/// with the target's atom ratios (the mean of their ratios, each taken with the projectile it was measured
/// with). Nothing for a gas target (there the Bragg sum of gas-phase fits is used as it is), for a single
/// element, and for a compound that neither source has.
std::optional<double> chemical_factor_at_125keV_u(const Target& target, FitFamily family);

/// The chemical factor at energy e (keV/u) given its value at 125 keV/u: the velocity dependence of Ziegler and
/// Manoyan, F = 1 + (F125 - 1) (1 + exp(1.48 (b125 - 7))) / (1 + exp(1.48 (b - 7))), b the velocity in units of
/// that of a 25 keV proton. F is F125 at low energy and fades to 1 around 1.2 MeV/u.
double chemical_factor(double f125, double energy_keV_u);

/// Stopping cross section (eV / 1e15 atoms/cm^2) of the Bragg sum of the element fits of the family per atom of
/// the formula, at 125 keV/u: the reference of the chemical factor.
double bragg_sum_at_125keV_u(const std::vector<AtomCount>& formula, FitFamily family);

}  // namespace kelmo::physics
