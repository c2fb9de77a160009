#include "calc/MaterialLibrary.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/ShippedMaterialLibrary.h"

namespace {

const std::string kHeader = std::string(calc::kMaterialLibraryHeader) + "\n";
const std::string kWaterRows =
    "water_liquid,Water (liquid),1.0,75.0,liquid,1,0.111894\n"
    "water_liquid,Water (liquid),1.0,75.0,liquid,8,0.888106\n";

TEST(ReadMaterialLibrary, ReadsMaterialsInFileOrderWithTheirTexts) {
    // Line ends of either kind; a last line without one.
    const std::string text = "# a comment block\r\n#\r\n" + std::string(calc::kMaterialLibraryHeader) + "\r\n" +
                             "air_dry,Air (dry near sea level),0.00120479,85.7,gas,7,0.755267\r\n"
                             "air_dry,Air (dry near sea level),0.00120479,85.7,gas,8,0.244733\r\n"
                             "gold,Gold,19.32,790.0,solid,79,1.000000";
    const calc::MaterialLibraryRead read = calc::ReadMaterialLibrary(text);
    ASSERT_TRUE(read.Ok()) << read.error;
    ASSERT_EQ(read.materials.size(), 2u);

    const calc::Material& air = read.materials[0];
    EXPECT_EQ(air.key, "air_dry");
    EXPECT_EQ(air.displayName, "Air (dry near sea level)");
    EXPECT_EQ(air.densityText, "0.00120479");
    EXPECT_EQ(air.density_g_cm3, 0.00120479);
    EXPECT_EQ(air.meanExcitation_eV, 85.7);
    EXPECT_EQ(air.state, "gas");
    ASSERT_EQ(air.components.size(), 2u);
    EXPECT_EQ(air.components[0].Z, 7);
    EXPECT_EQ(air.components[0].massFractionText, "0.755267");
    EXPECT_EQ(air.components[1].Z, 8);
    EXPECT_EQ(air.components[1].massFraction, 0.244733);

    EXPECT_EQ(read.materials[1].key, "gold");
    EXPECT_EQ(read.materials[1].components[0].massFractionText, "1.000000");
}

struct BadLibrary {
    const char* fault;
    std::string text;
    const char* error;  // a part of the error text that names the line and the fault
};

TEST(ReadMaterialLibrary, RefusesABrokenFileWithTheLineAndTheFault) {
    const std::string gold = "gold,Gold,19.32,790.0,solid,79,";
    const BadLibrary cases[] = {
        {"empty text", "", "header line is missing"},
        {"comments only", "# nothing else\n", "header line is missing"},
        {"other header", "# c\nkey,name,density\n" + kWaterRows, "line 2: expected the header"},
        {"no material", kHeader, "no material after the header"},
        {"six fields", kHeader + "gold,Gold,19.32,790.0,solid,79\n", "line 2: has 6 fields, expected 7"},
        {"comma in the name", kHeader + "gold,Gold, pure,19.32,790.0,solid,79,1\n", "line 2: has 8 fields"},
        {"key not snake_case", kHeader + "Gold,Gold,19.32,790.0,solid,79,1\n", "line 2: material_key 'Gold'"},
        {"empty name", kHeader + "gold,,19.32,790.0,solid,79,1\n", "line 2: display_name is empty"},
        {"density text", kHeader + "gold,Gold,abc,790.0,solid,79,1\n", "line 2: density_g_per_cm3 'abc'"},
        {"density with a tail", kHeader + "gold,Gold,19.32x,790.0,solid,79,1\n", "density_g_per_cm3 '19.32x'"},
        {"density 0", kHeader + "gold,Gold,0,790.0,solid,79,1\n", "density_g_per_cm3 '0'"},
        {"density infinite", kHeader + "gold,Gold,inf,790.0,solid,79,1\n", "density_g_per_cm3 'inf'"},
        {"I negative", kHeader + "gold,Gold,19.32,-790,solid,79,1\n", "line 2: I_eV '-790'"},
        {"state", kHeader + "gold,Gold,19.32,790.0,plasma,79,1\n", "line 2: state 'plasma'"},
        {"Z 0", kHeader + gold.substr(0, gold.size() - 3) + "0,1\n", "line 2: component_Z '0'"},
        {"Z 93", kHeader + gold.substr(0, gold.size() - 3) + "93,1\n", "component_Z '93'"},
        {"Z not whole", kHeader + gold.substr(0, gold.size() - 3) + "7.5,1\n", "component_Z '7.5'"},
        {"fraction above 1", kHeader + gold + "1.5\n", "line 2: component_mass_fraction '1.5' is above 1"},
        {"fraction 0", kHeader + gold + "0\n", "component_mass_fraction '0'"},
        {"fraction empty", kHeader + gold + "\n", "component_mass_fraction ''"},
        {"fractions short of 1",
         kHeader + "water_liquid,Water (liquid),1.0,75.0,liquid,1,0.1\n" +
             "water_liquid,Water (liquid),1.0,75.0,liquid,8,0.8\n" + gold + "1\n",
         "line 3: the mass fractions of 'water_liquid' add up to 0.900000"},
        {"last material short of 1", kHeader + gold + "0.99\n", "line 2: the mass fractions of 'gold'"},
        {"rows apart",
         kHeader + "water_liquid,Water (liquid),1.0,75.0,liquid,1,1\n" + gold + "1\n" +
             "water_liquid,Water (liquid),1.0,75.0,liquid,8,1\n",
         "line 4: the rows of 'water_liquid' are not consecutive"},
        {"density changes",
         kHeader + "water_liquid,Water (liquid),1.0,75.0,liquid,1,0.111894\n" +
             "water_liquid,Water (liquid),1.00,75.0,liquid,8,0.888106\n",
         "line 3: the name, density, I or state of 'water_liquid' differ"},
        {"element twice",
         kHeader + "water_liquid,Water (liquid),1.0,75.0,liquid,8,0.5\n" +
             "water_liquid,Water (liquid),1.0,75.0,liquid,8,0.5\n",
         "line 3: element Z 8 appears twice"},
        {"comment below the header", kHeader + "# late\n" + kWaterRows, "line 2: comment lines belong at the top"},
        {"blank line", kHeader + kWaterRows + "\n" + gold + "1\n", "line 4: is empty"},
        {"not ASCII", kHeader + "gold,Gold \xc3\xa9,19.32,790.0,solid,79,1\n", "line 2: holds a character"},
    };
    for (const BadLibrary& c : cases) {
        const calc::MaterialLibraryRead read = calc::ReadMaterialLibrary(c.text);
        EXPECT_FALSE(read.Ok()) << c.fault;
        EXPECT_TRUE(read.materials.empty()) << c.fault << ": a refused file gives no materials";
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.fault << ": " << read.error;
    }
}

TEST(ShippedMaterialLibrary, IsBuiltInAndReadsInFull) {
    const calc::MaterialLibraryRead read = calc::ReadShippedMaterialLibrary();
    ASSERT_TRUE(read.Ok()) << read.error;
    // The file's comment block promises 84 materials in 266 rows, the first and last as below.
    ASSERT_EQ(read.materials.size(), 84u);
    std::size_t rows = 0;
    for (const calc::Material& material : read.materials) rows += material.components.size();
    EXPECT_EQ(rows, 266u);
    EXPECT_EQ(read.materials.front().key, "a150_tissue_equivalent_plastic");
    EXPECT_EQ(read.materials.back().key, "uranium");
}

}  // namespace
