#include "kelmo/physics/straggling.hpp"

#include <algorithm>
#include <cmath>

#include "kelmo/physics/constants.hpp"

namespace kelmo::physics {

namespace {

// Gauss-Legendre, four points on [-1, 1].
constexpr double kGl4X[] = {-0.86113631159405257522, -0.33998104358485626480, 0.33998104358485626480,
                            0.86113631159405257522};
constexpr double kGl4W[] = {0.34785484513745385737, 0.65214515486254614263, 0.65214515486254614263,
                            0.34785484513745385737};
// Pieces of at most this width in ln E: the integrand E Omega'^2 / S^3 changes by a power of E at most, which a
// four-point rule integrates far better than 1e-4 over such a piece.
constexpr double kMaxLogStep = 0.25;

}  // namespace

double bohr_variance_rate_MeV2_cm2_g(const Target& target, double charge) {
    return constants::kBetheK_MeV_cm2_mol * constants::kElectronMass_MeV * electrons_per_mass_mol_g(target) * charge *
           charge;
}

double relativistic_straggling_factor(double beta2) {
    return (1.0 - 0.5 * beta2) / (1.0 - beta2);
}

StragglingModel::StragglingModel(const StoppingModel& model) : model_(model) {
    for (const auto& c : model.target().components) {
        elements_.push_back({c.atomic_number, c.weight_fraction * c.atomic_number / c.molar_mass_g_mol});
    }
    bohr_unit_charge_MeV2_cm2_g_ = bohr_variance_rate_MeV2_cm2_g(model.target(), 1.0);
    if (model.particle().atomic_number >= 2) proton_.emplace(make_particle(1, 1), model.target());
}

double StragglingModel::effective_charge_fraction_squared(double energy_MeV) const {
    if (model_.particle().atomic_number == 1) return 1.0;
    return effective_charge_fraction_squared(energy_MeV, model_.mass_stopping(energy_MeV).electronic_MeV_cm2_g);
}

double StragglingModel::effective_charge_fraction_squared(double energy_MeV, double electronic_MeV_cm2_g) const {
    const int z1 = model_.particle().atomic_number;
    if (z1 == 1) return 1.0;
    const double proton_energy_MeV = energy_MeV / model_.particle().mass_u * proton_->particle().mass_u;
    const double bare = static_cast<double>(z1) * z1 * proton_->mass_stopping(proton_energy_MeV).electronic_MeV_cm2_g;
    if (!(bare > 0.0)) return 1.0;
    // The ion's stopping also carries its own higher-order terms (Barkas, Bloch), a few per cent at most where
    // the ion is bare; a fraction above 1 means no screening at all.
    return std::clamp(electronic_MeV_cm2_g / bare, 0.0, 1.0);
}

double StragglingModel::variance_rate_MeV2_cm2_g(double energy_MeV) const {
    const double electronic =
        model_.particle().atomic_number == 1 ? 0.0 : model_.mass_stopping(energy_MeV).electronic_MeV_cm2_g;
    return variance_rate_MeV2_cm2_g(energy_MeV, electronic);
}

double StragglingModel::variance_rate_MeV2_cm2_g(double energy_MeV, double electronic_MeV_cm2_g) const {
    const Kinematics k = kinematics(model_.particle(), energy_MeV);
    const double energy_MeV_u = 1e-3 * k.energy_keV_u;
    // Chu's ratio, each element weighted by its electrons.
    double binding = 0.0, electrons = 0.0;
    for (const auto& e : elements_) {
        binding += e.electrons_per_mass_mol_g * chu_straggling_ratio(e.atomic_number, energy_MeV_u);
        electrons += e.electrons_per_mass_mol_g;
    }
    const double z1 = model_.particle().atomic_number;
    return bohr_unit_charge_MeV2_cm2_g_ * z1 * z1 *
           effective_charge_fraction_squared(energy_MeV, electronic_MeV_cm2_g) *
           relativistic_straggling_factor(k.beta2) * (binding / electrons);
}

double straggling_integral_g2_cm4(const StragglingModel& straggling, double e_lo_MeV, double e_hi_MeV) {
    if (!(e_hi_MeV > e_lo_MeV) || !(e_lo_MeV > 0.0)) return 0.0;
    const double a = std::log(e_lo_MeV);
    const double width = std::log(e_hi_MeV / e_lo_MeV);
    const int pieces = std::max(1, static_cast<int>(std::ceil(width / kMaxLogStep)));
    const double h = width / pieces;
    double total = 0.0;
    for (int p = 0; p < pieces; ++p) {
        const double mid = a + (p + 0.5) * h;
        double sum = 0.0;
        for (int k = 0; k < 4; ++k) {
            const double e = std::exp(mid + 0.5 * h * kGl4X[k]);
            const MassStopping stopping = straggling.stopping().mass_stopping(e);
            const double s = stopping.total_MeV_cm2_g();
            sum += kGl4W[k] * e * straggling.variance_rate_MeV2_cm2_g(e, stopping.electronic_MeV_cm2_g) / (s * s * s);
        }
        total += 0.5 * h * sum;
    }
    return total;
}

double range_straggling_g_cm2(const StragglingModel& straggling, double energy_MeV) {
    if (!(energy_MeV > 0.0)) return 0.0;
    return std::sqrt(straggling_integral_g2_cm4(straggling, range_lower_limit_MeV(energy_MeV), energy_MeV));
}

}  // namespace kelmo::physics
