// Accuracy against NIST PSTAR (protons) and ASTAR (alphas) for the six reference materials, by band of
// energy per nucleon, with the goals 3 % below 0.1 MeV/u, 2 % at 0.1-1, 1.5 % at 1-10 and 0.75 % from 10 MeV/u
// up, for the total mass stopping power and the CSDA range; and for the electronic stopping of protons in the
// 25 elements of PSTAR from 1 keV to 2 MeV.
//
// Where the model does not reach a goal, a row of kKnownDeviations pins the measured worst deviation (rounded
// up), so that the test still catches any change for the worse; docs/physics.md lists these cells and why they miss.
// A deviation below the goal is always accepted.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "kelmo/data/tables.hpp"

#include "reference.hpp"

namespace {

struct Known {
    const char* table;  // e.g. "pstar_water"
    char quantity;      // 'S' stopping, 'R' range
    int band;           // 0: < 0.1, 1: 0.1-1, 2: 1-10, 3: >= 10 MeV/u
    double bound;       // accepted worst |relative deviation|
};

// Measured worst deviations that exceed the goals (see docs/physics.md, "Accuracy").
constexpr Known kKnownDeviations[] = {
    // Copper at 1 MeV: the ICRU 49 fit (+2.1 %) and Bethe-Bloch (+1.8 %) are both above PSTAR there.
    {"pstar_copper", 'S', 2, 0.0195},
    // Polyethylene at 1-10 GeV: the density effect of the general rule of Sternheimer and Peierls, for a compound
    // without a row of its own in the 1984 table (0.94 % at 7 GeV); the range at 10 GeV follows it.
    {"pstar_polyethylene", 'S', 3, 0.0095},
    {"pstar_polyethylene", 'R', 3, 0.008},
    // Alphas in gold: ASTAR rests on measurements outside the ICRU 49 helium row below 1 MeV/u (allowed 10 %).
    // At 1-2.5 MeV/u ASTAR follows Bethe-Bloch (+0.15 % at 1.5 MeV/u) while the helium stopping built from the
    // neighbours' rows is 5.7 % below it, and their join is 2.6 % low at 1.6 MeV/u; the ranges follow. From 4 MeV/u
    // up Bethe-Bloch is 0.8-1.1 % above ASTAR up to 10 MeV/u, as it is for protons in gold at the same speed.
    {"astar_gold", 'S', 0, 0.053},
    {"astar_gold", 'R', 0, 0.047},
    {"astar_gold", 'S', 1, 0.047},
    {"astar_gold", 'R', 1, 0.03},
    {"astar_gold", 'S', 2, 0.027},
    {"astar_gold", 'R', 2, 0.02},
    {"astar_gold", 'S', 3, 0.0085},
};

double bound_for(const std::string& table, char quantity, int band) {
    for (const auto& k : kKnownDeviations) {
        if (table == k.table && quantity == k.quantity && band == k.band)
            return std::max(k.bound, kelmo::test::band_goal(band));
    }
    return kelmo::test::band_goal(band);
}

class Accuracy : public ::testing::TestWithParam<std::string> {};

TEST_P(Accuracy, WithinTheGoalsByBand) {
    using namespace kelmo;
    const std::string table = GetParam();
    const bool alpha = table.rfind("astar", 0) == 0;
    const auto materials = test::load_materials();
    const physics::StoppingModel model(alpha ? physics::make_particle(4, 2) : physics::make_particle(1, 1),
                                       test::make_target(test::material(materials, table.substr(6))));
    const auto d = test::compare(model, test::load_star_table(table + ".csv"), 1e9);
    for (int b = 0; b < test::kBands; ++b) {
        EXPECT_LE(d.stopping[b], bound_for(table, 'S', b))
            << table << " stopping, " << test::band_name(b) << ": " << 100 * d.stopping_signed[b] << " % at "
            << d.stopping_at[b] << " MeV";
        EXPECT_LE(d.range[b], bound_for(table, 'R', b))
            << table << " range, " << test::band_name(b) << ": " << 100 * d.range_signed[b] << " % at " << d.range_at[b]
            << " MeV";
    }
}

// The nuclear stopping of protons is that of the reference tables' own model (classical scattering in the
// Moliere potential screened by the target atom): it must agree with PSTAR's nuclear column at every energy.
// A wrong screening length, mass or unit shows here long before it shows in the total. Compared where the
// nuclear part is at least 2e-3 of the total: above that energy the tables' nuclear stopping falls below the
// classical result (by up to 20 % at 1 GeV, where it is 1e-6 of the total).
class ProtonNuclearStopping : public ::testing::TestWithParam<std::string> {};

TEST_P(ProtonNuclearStopping, MatchesTheTablesNuclearColumn) {
    using namespace kelmo;
    const std::string table = GetParam();
    const auto materials = test::load_materials();
    const physics::StoppingModel model(physics::make_particle(1, 1),
                                       test::make_target(test::material(materials, table.substr(6))));
    for (const auto& point : test::load_star_table(table + ".csv")) {
        if (point.nuclear_MeV_cm2_g < 2e-3 * point.total_MeV_cm2_g) continue;
        EXPECT_NEAR(model.nuclear(point.energy_MeV) / point.nuclear_MeV_cm2_g, 1.0, 1e-2)
            << table << " at " << point.energy_MeV << " MeV";
    }
}

INSTANTIATE_TEST_SUITE_P(StarTables, Accuracy,
                         ::testing::Values("pstar_water", "pstar_air", "pstar_aluminium", "pstar_copper", "pstar_gold",
                                           "pstar_polyethylene", "astar_water", "astar_air", "astar_aluminium",
                                           "astar_copper", "astar_gold", "astar_polyethylene"),
                         [](const ::testing::TestParamInfo<std::string>& param_info) { return param_info.param; });

INSTANTIATE_TEST_SUITE_P(PstarTables, ProtonNuclearStopping,
                         ::testing::Values("pstar_water", "pstar_air", "pstar_aluminium", "pstar_copper", "pstar_gold",
                                           "pstar_polyethylene"),
                         [](const ::testing::TestParamInfo<std::string>& param_info) { return param_info.param; });

}  // namespace

// Protons in the 25 elements of PSTAR (electronic stopping, 1 keV-2 MeV, pstar_electronic_reference.csv): the
// goals by band, apart from the pinned elements below, whose PSTAR values leave both the ICRU 49 fit and
// Bethe-Bloch between 0.3 and 2 MeV (NIST's own join for each element is not published).
TEST(AccuracyElements, PstarElectronicStoppingOf25Elements) {
    using namespace kelmo;
    struct Pin {
        const char* element;
        int band;
        double bound;
    };
    constexpr Pin kPins[] = {
        // PSTAR's amorphous carbon lies 5 % above the ICRU 49 carbon row at 1-3 keV (PSTAR rests on other data).
        {"C", 0, 0.052},
        // 0.3-2 MeV, where PSTAR joins each element's fit to Bethe-Bloch in its own way.
        {"Ge", 1, 0.027},
        {"Kr", 1, 0.025},
        {"Pb", 1, 0.027},
        {"Pt", 1, 0.024},
        {"U", 1, 0.031},
        {"W", 1, 0.038},
        {"Ag", 2, 0.016},
        {"C", 2, 0.017},
        {"Gd", 2, 0.025},
        {"Ge", 2, 0.029},
        {"Kr", 2, 0.025},
        {"Mo", 2, 0.016},
        {"Pb", 2, 0.02},
        {"W", 2, 0.041},
    };
    std::map<std::string, std::unique_ptr<physics::StoppingModel>> models;
    std::map<std::pair<std::string, int>, std::pair<double, double>> worst;  // (element, band) -> (deviation, MeV)
    for (const auto& p : test::load_pstar_electronic_reference()) {
        if (p.Z == 0) continue;  // water: the table of its own above
        auto& m = models[p.material];
        if (!m) {
            const auto& e = data::element(p.Z);
            const std::vector<physics::ComponentSpec> c = {
                {static_cast<int>(std::lround(e.atomic_weight_g_mol)), p.Z, 1.0}};
            m = std::make_unique<physics::StoppingModel>(physics::make_particle(1, 1),
                                                         physics::make_target(c, e.density_g_cm3));
        }
        const double d = m->mass_stopping(p.energy_MeV).electronic_MeV_cm2_g / p.electronic_MeV_cm2_g - 1.0;
        auto& w = worst[{p.material, test::band_of(p.energy_MeV / 1.007276)}];
        if (std::abs(d) > std::abs(w.first)) w = {d, p.energy_MeV};
    }
    EXPECT_EQ(models.size(), 25u);
    for (const auto& [key, w] : worst) {
        double bound = test::band_goal(key.second);
        for (const auto& p : kPins) {
            if (key.first == p.element && key.second == p.band) bound = std::max(bound, p.bound);
        }
        EXPECT_LE(std::abs(w.first), bound) << key.first << ", " << test::band_name(key.second) << ": " << 100 * w.first
                                            << " % at " << w.second << " MeV";
    }
}
