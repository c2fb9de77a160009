#pragma once
// What choosing a library material types into the Target group: for each component its A, Z and W
// texts, and the density text. The window adds each component through the same path as the Add
// button, so the component list, its item texts, the counters and the normalisation treat them as
// typed components.

#include <string>
#include <string_view>
#include <vector>

#include "Composition.h"
#include "MaterialLibrary.h"

namespace calc {

struct ComponentTexts {
    std::string aText;  // the rounded standard atomic weight of Z: the natural element for the calculator
    std::string zText;  // Z in decimal
    std::string wText;  // the mass fraction as the library writes it
};

struct MaterialTargetTexts {
    std::vector<ComponentTexts> components;  // in the library's order
    std::string densityText;                 // the density as the library writes it, g/cm3
};

// The mass number that the calculator takes for the natural element Z: its standard atomic weight
// rounded to the nearest whole number (H 1, C 12, O 16, Ar 40). Z must be 1..92.
int NaturalMassNumber(int z);

MaterialTargetTexts TargetTextsOf(const Material& material);

// True when list is exactly what choosing material adds (same components, same order, same A, Z and W),
// so a run on it is a run on that material.
bool CompositionIsMaterial(const TCompositionList& list, const Material& material);

// True when densityText reads (in the C locale) as the material's density.
bool DensityIsMaterial(std::string_view densityText, const Material& material);

}  // namespace calc
