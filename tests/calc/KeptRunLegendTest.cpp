#include "calc/KeptRunLegend.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/MaterialTargetTexts.h"
#include "calc/ShippedMaterialLibrary.h"

namespace {

TEST(KeptRunLegend, NamesTheParticleAndTheMaterialOrItsComponents) {
    const calc::MaterialLibraryRead read = calc::ReadShippedMaterialLibrary();
    ASSERT_TRUE(read.Ok()) << read.error;
    const calc::Material* water = nullptr;
    for (const calc::Material& material : read.materials) {
        if (material.key == "water_liquid") water = &material;
    }
    ASSERT_NE(water, nullptr);
    // What choosing water adds to the list.
    calc::TCompositionList chosenWater;
    for (const calc::ComponentTexts& c : calc::TargetTextsOf(*water).components) {
        calc::AddComponent(chosenWater, c.aText, c.zText, c.wText);
    }
    calc::TCompositionList editedWater = chosenWater;
    calc::AddComponent(editedWater, "12", "6", "0.1");

    const struct {
        const char* what;
        const char* a;
        const char* z;
        const char* e;
        calc::TCompositionList list;
        const char* density;
        const calc::Material* chosen;
        const char* legend;
    } cases[] = {
        {"the material as chosen", "4", "2", "10", chosenWater, "1.0", water, "A=4 Z=2 E=10 MeV in Water (liquid)"},
        {"the same density typed otherwise", " 1 ", "1", "200.5 ", chosenWater, "1", water,
         "A=1 Z=1 E=200.5 MeV in Water (liquid)"},
        {"another density", "4", "2", "10", chosenWater, "0.9", water,
         "A=4 Z=2 E=10 MeV in Water (liquid) at 0.9 g/cm3"},
        {"a component added", "4", "2", "10", editedWater, "1.0", water,
         "A=4 Z=2 E=10 MeV in 1,1,0.101722 + 16,8,0.807369 + 12,6,0.090909 at 1.0 g/cm3"},
        {"typed by hand, no material chosen", "4", "2", "10", chosenWater, "1.0", nullptr,
         "A=4 Z=2 E=10 MeV in 1,1,0.111894 + 16,8,0.888106 at 1.0 g/cm3"},
        {"one component",
         "12",
         "6",
         "1200",
         {{12, 6, 3.0f}},
         "2.26",
         water,
         "A=12 Z=6 E=1200 MeV in 12,6,1.000000 at 2.26 g/cm3"},
        {"no component", "4", "2", "10", {}, "1", nullptr, "A=4 Z=2 E=10 MeV in no component at 1 g/cm3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(calc::KeptRunLegend(c.a, c.z, c.e, c.list, c.density, c.chosen), c.legend) << c.what;
    }
}

}  // namespace
