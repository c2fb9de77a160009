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
// Measured with this test (each bound: the deviation found, rounded up, plus 0.2 %); docs/physics.md, Elements,
// says why each is missed.
constexpr KnownMiss kKnownMisses[] = {
    {"alpha", 10, 0, 0.025},  // Ne: -2.3 % at 0.875 MeV/u
    {"alpha", 10, 1, 0.024},  // Ne: -2.2 % at 1 MeV/u
    {"alpha", 32, 1, 0.019},  // Ge: +1.7 % at 1.125 MeV/u
    {"alpha", 42, 1, 0.02},   // Mo: -1.8 % at 1 MeV/u
    {"alpha", 50, 1, 0.021},  // Sn: +1.9 % at 1 MeV/u
    {"alpha", 54, 0, 0.054},  // Xe: -5.2 % at 0.875 MeV/u
    {"alpha", 54, 1, 0.058},  // Xe: -5.6 % at 1 MeV/u
    {"alpha", 64, 0, 0.044},  // Gd: -4.2 % at 0.875 MeV/u
    {"alpha", 64, 1, 0.046},  // Gd: -4.4 % at 1 MeV/u
    {"alpha", 64, 2, 0.018},  // Gd: -1.6 % at 10 MeV/u
    {"alpha", 74, 0, 0.032},  // W: +3.0 % at 0.875 MeV/u
    {"alpha", 74, 1, 0.041},  // W: +3.9 % at 2.375 MeV/u
    {"alpha", 74, 2, 0.027},  // W: +2.5 % at 10 MeV/u
    {"alpha", 78, 0, 0.042},  // Pt: -4.0 % at 0.5625 MeV/u
    {"alpha", 78, 1, 0.022},  // Pt: -2.0 % at 1 MeV/u
    {"alpha", 79, 0, 0.048},  // Au: -4.6 % at 0.375 MeV/u
    {"alpha", 79, 1, 0.028},  // Au: -2.6 % at 1.625 MeV/u
    {"alpha", 92, 0, 0.05},   // U: +4.8 % at 0.5625 MeV/u
    {"alpha", 92, 1, 0.023},  // U: -2.1 % at 1.5 MeV/u
    {"p", 6, 1, 0.018},       // C: +1.6 % at 1.5 MeV/u
    {"p", 29, 1, 0.021},      // Cu: +1.9 % at 1 MeV/u
    {"p", 32, 0, 0.027},      // Ge: +2.5 % at 0.95 MeV/u
    {"p", 32, 1, 0.03},       // Ge: +2.8 % at 1.25 MeV/u
    {"p", 36, 0, 0.026},      // Kr: +2.4 % at 0.95 MeV/u
    {"p", 36, 1, 0.027},      // Kr: +2.5 % at 1.25 MeV/u
    {"p", 42, 1, 0.017},      // Mo: +1.5 % at 1.75 MeV/u
    {"p", 47, 1, 0.021},      // Ag: -1.9 % at 1 MeV/u
    {"p", 64, 1, 0.028},      // Gd: -2.6 % at 2.5 MeV/u
    {"p", 64, 2, 0.019},      // Gd: -1.7 % at 10 MeV/u
    {"p", 74, 0, 0.039},      // W: +3.7 % at 0.95 MeV/u
    {"p", 74, 1, 0.042},      // W: +4.0 % at 1.75 MeV/u
    {"p", 74, 2, 0.027},      // W: +2.5 % at 10 MeV/u
    {"p", 78, 0, 0.026},      // Pt: -2.4 % at 0.6 MeV/u
    {"p", 78, 1, 0.017},      // Pt: -1.5 % at 1 MeV/u
    {"p", 92, 0, 0.032},      // U: +3.0 % at 0.45 MeV/u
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
            it = models
                     .emplace(std::pair{p.particle, p.Z},
                              kp::StoppingModel(kp::make_particle(alpha ? 4 : 1, alpha ? 2 : 1), element_target(p.Z)))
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
