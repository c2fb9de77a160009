// The compiled-in data tables: lookups by Z, rejection of a Z out of range, constants.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "kelmo/data/tables.hpp"
#include "kelmo/physics/constants.hpp"

namespace kd = kelmo::data;
namespace kc = kelmo::physics::constants;

TEST(DataTables, RowsAreLookedUpByZ) {
    EXPECT_EQ(kd::element(1).symbol, "H");
    EXPECT_EQ(kd::element(79).symbol, "Au");
    EXPECT_DOUBLE_EQ(kd::element(92).I_eV, 890.0);
    EXPECT_DOUBLE_EQ(kd::element(6).atomic_weight_g_mol, 12.011);
    EXPECT_DOUBLE_EQ(kd::heavy_ion_parameters(79).v_fermi, 1.2879);
    EXPECT_DOUBLE_EQ(kd::heavy_ion_parameters(92).lambda_factor, 1.16);
    EXPECT_DOUBLE_EQ(kd::density_effect_row(13)->minus_C, 4.2395);
    EXPECT_DOUBLE_EQ(kd::proton_fit_icru49(1).a1, 1.254);
    EXPECT_DOUBLE_EQ(kd::helium_fit_icru49(26).a3, 85.58);  // Ziegler 1977's digits, which ASTAR confirms
    EXPECT_DOUBLE_EQ(kd::helium_fit_icru49(90).a5, 1.423);
    EXPECT_DOUBLE_EQ(kd::shell_parameters(79).theta_L, 0.61895);
    EXPECT_DOUBLE_EQ(kd::shell_parameters(79).H_OP, 150.0);
}

// Columns a table leaves empty come through as "no value", never as a silent zero: hydrogen has no L shell and no
// outer shells, silicon dioxide's compound rows no molar mass that reproduces NIST.
TEST(DataTables, EmptyColumnsHaveNoValue) {
    EXPECT_FALSE(kd::has_value(kd::shell_parameters(1).theta_L));
    EXPECT_FALSE(kd::has_value(kd::shell_parameters(1).Z_D));
    EXPECT_FALSE(kd::has_value(kd::shell_parameters(10).n_M));
    EXPECT_TRUE(kd::has_value(kd::shell_parameters(11).n_M));
    EXPECT_FALSE(kd::has_value(kd::shell_parameters(60).n_OP));
    for (const auto& rows : {kd::proton_compound_fits_icru49(), kd::helium_compound_fits_icru49()}) {
        for (const auto& r : rows) {
            EXPECT_EQ(kd::has_value(r.molar_mass_to_reproduce_nist_g_mol),
                      r.key != "silicon_dioxide" && r.key != "graphite")
                << r.key;
        }
    }
}

// The tables that are not per element: their sizes and a few rows, as the files give them.
TEST(DataTables, TablesOfCompoundsShellsAndBarkas) {
    EXPECT_EQ(kd::proton_compound_fits_icru49().size(), 11u);
    EXPECT_EQ(kd::helium_compound_fits_icru49().size(), 11u);
    EXPECT_EQ(kd::chemical_factor_rows().size(), 53u);
    EXPECT_EQ(kd::walske_nodes().size(), 20u * 29u + 26u * 28u);
    EXPECT_EQ(kd::walske_asymptotes().size(), 46u);
    EXPECT_EQ(kd::barkas_nodes().size(), 47u);
    EXPECT_EQ(kd::proton_compound_fits_icru49()[8].key, "water_liquid");
    EXPECT_DOUBLE_EQ(kd::proton_compound_fits_icru49()[8].a2, 4.542);
    EXPECT_EQ(kd::helium_compound_fits_icru49()[1].composition_atoms, "C:6 H:7.7 N:2.3 O:9.6");
    EXPECT_EQ(kd::chemical_factor_rows().front().formula, "H_2O");
    EXPECT_DOUBLE_EQ(kd::chemical_factor_rows().front().s125_as_given_eV_1e15, 66.1);
    EXPECT_DOUBLE_EQ(kd::barkas_nodes().back().F, 0.0025);
    int materials = 0;
    for (std::size_t i = 0; i < kd::material_rows().size(); ++i) {
        if (i == 0 || kd::material_rows()[i].key != kd::material_rows()[i - 1].key) ++materials;
    }
    EXPECT_EQ(materials, 84);
}

TEST(DataTables, RejectZOutOfRange) {
    for (const int z : {0, -1, 93, 1000}) {
        EXPECT_THROW(kd::element(z), std::out_of_range);
        EXPECT_THROW(kd::helium_fit_icru49(z), std::out_of_range);
        EXPECT_THROW(kd::shell_parameters(z), std::out_of_range);
        EXPECT_THROW(kd::proton_fit_icru49(z), std::out_of_range);
        EXPECT_THROW(kd::heavy_ion_parameters(z), std::out_of_range);
        EXPECT_THROW(kd::density_effect_row(z), std::out_of_range);
    }
    EXPECT_FALSE(kd::density_effect_row(85).has_value());
    EXPECT_FALSE(kd::density_effect_row(87).has_value());
    EXPECT_TRUE(kd::density_effect_row(86).has_value());
}

// physics/constants.hpp holds the values the code uses; they must be those of constants.csv (CODATA 2018).
TEST(Constants, AgreeWithConstantsCsv) {
    EXPECT_DOUBLE_EQ(kc::kElectronMass_MeV, kd::constant("electron_mass_energy"));
    EXPECT_DOUBLE_EQ(kc::kProtonMass_MeV, kd::constant("proton_mass_energy"));
    EXPECT_DOUBLE_EQ(kc::kAtomicMassUnit_MeV, kd::constant("atomic_mass_unit_energy"));
    EXPECT_DOUBLE_EQ(kc::kElectronMass_u, kd::constant("electron_mass_in_u"));
    EXPECT_DOUBLE_EQ(kc::kProtonMass_u, kd::constant("proton_mass_in_u"));
    EXPECT_DOUBLE_EQ(kc::kFineStructure, kd::constant("fine_structure_constant"));
    EXPECT_DOUBLE_EQ(kc::kInverseFineStructure, kd::constant("inverse_fine_structure_constant"));
    EXPECT_DOUBLE_EQ(kc::kAvogadro_per_mol, kd::constant("avogadro_constant"));
    EXPECT_DOUBLE_EQ(kc::kClassicalElectronRadius_cm, 100.0 * kd::constant("classical_electron_radius"));
    EXPECT_NEAR(kc::kBetheK_MeV_cm2_mol, 0.3070749, 1e-7);
    EXPECT_THROW(kd::constant("no_such_constant"), std::out_of_range);
}

// The compiled tables are the CSV files of data/csv: spot-check one number per file against the file.
TEST(DataTables, MatchTheCsvFiles) {
    std::ifstream in(std::string(KELMO_DATA_CSV_DIR) + "/elements.csv");
    ASSERT_TRUE(in);
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line[0] == 'Z') continue;
        std::stringstream ss(line);
        std::string z, sym, name, w, I;
        std::getline(ss, z, ',');
        std::getline(ss, sym, ',');
        std::getline(ss, name, ',');
        std::getline(ss, w, ',');
        std::getline(ss, I, ',');
        const auto& e = kd::element(std::stoi(z));
        EXPECT_EQ(e.symbol, sym);
        EXPECT_DOUBLE_EQ(e.atomic_weight_g_mol, std::stod(w));
        EXPECT_DOUBLE_EQ(e.I_eV, std::stod(I));
        ++rows;
    }
    EXPECT_EQ(rows, 92);
}
