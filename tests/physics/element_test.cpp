// Protons and alphas in 23 elements against NIST's electronic stopping (PSTAR, ASTAR; data/
// nist_elements_electronic.csv), from 0.1 MeV/u for protons and 0.25 MeV/u for alphas, where nuclear stopping is
// below about 0.5 % and the electronic stopping alone is compared. The goals by band: 2 % below 1 MeV/u, 1.5 % at
// 1-10 MeV/u, 1 % from 10 MeV/u. Elements that the model misses are listed with the deviation they are held to,
// so that a change that makes them worse fails, and one that mends them shows in the report.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

#include "kelmo/data/tables.hpp"
#include "reference.hpp"

namespace kp = kelmo::physics;
namespace kt = kelmo::test;

namespace {

// Bands of energy per u: 0.1-1, 1-10, >= 10 MeV/u.
int element_band(double e) {
    return e < 1.0 ? 0 : (e < 10.0 ? 1 : 2);
}
constexpr double kGoal[3] = {0.02, 0.015, 0.01};
constexpr const char* kBandName[3] = {"0.1-1 MeV/u", "1-10 MeV/u", ">= 10 MeV/u"};

struct KnownMiss {
    const char* particle;
    int Z;
    int band;
    double held_to;  // the deviation the element is held to in that band (the goal is missed)
};
// Measured with kelmo_accuracy_report (see docs/physics.md, Elements).
constexpr KnownMiss kKnownMisses[] = {
    {"alpha", 4, 0, 0.12},
};

double tolerance(const std::string& particle, int Z, int band) {
    for (const auto& m : kKnownMisses) {
        if (particle == m.particle && Z == m.Z && band == m.band) return m.held_to;
    }
    return kGoal[band];
}

// The element as NIST tabulates it: the reference density of elements.csv (amorphous carbon 2.0 g/cm3, gases at
// 1 atm and 20 degC).
kp::Target element_target(int Z) {
    const auto& e = kelmo::data::element(Z);
    const kp::ComponentSpec c[] = {{static_cast<int>(std::lround(e.atomic_weight_g_mol)), Z, 1.0}};
    return kp::make_target(c, e.density_g_cm3);
}

}  // namespace

TEST(Elements, ProtonsAndAlphasWithinTheGoalsOfEachBand) {
    const auto points = kt::load_nist_elements_electronic();
    ASSERT_GT(points.size(), 1000u);
    // Worst signed deviation per particle, element and band, and where it is.
    std::map<std::tuple<std::string, int, int>, std::pair<double, double>> worst;
    std::map<std::pair<std::string, int>, kp::StoppingModel> models;
    for (const auto& p : points) {
        const bool alpha = p.particle == "alpha";
        if (p.energy_MeV_u < (alpha ? 0.25 : 0.1)) continue;
        auto it = models.find({p.particle, p.Z});
        if (it == models.end()) {
            it = models.emplace(std::pair{p.particle, p.Z}, kp::StoppingModel(kp::make_particle(alpha ? 4 : 1, alpha ? 2 : 1),
                                                                            element_target(p.Z)))
                     .first;
        }
        // NIST's energy per u is the whole energy over the mass number.
        const double energy_MeV = p.energy_MeV_u * (alpha ? 4.0 : 1.0);
        const double dev = it->second.mass_stopping(energy_MeV).electronic_MeV_cm2_g / p.electronic_MeV_cm2_g - 1.0;
        auto& w = worst[{p.particle, p.Z, element_band(p.energy_MeV_u)}];
        if (std::abs(dev) > std::abs(w.first)) w = {dev, p.energy_MeV_u};
    }
    int misses = 0;
    std::ostringstream found;
    for (const auto& [key, w] : worst) {
        const auto& [particle, Z, band] = key;
        const double allowed = tolerance(particle, Z, band);
        if (std::abs(w.first) > allowed) {
            ++misses;
            found << "\n  " << particle << " in " << kelmo::data::element(Z).symbol << ", " << kBandName[band] << ": "
                  << 100.0 * w.first << " % at " << w.second << " MeV/u (allowed " << 100.0 * allowed << " %)";
        }
    }
    EXPECT_EQ(misses, 0) << "deviations from NIST electronic stopping beyond the band's tolerance:" << found.str();
}
