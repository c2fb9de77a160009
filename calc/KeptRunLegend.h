#pragma once
// The legend line that names a kept run: its particle and its target.

#include <string>
#include <string_view>

#include "Composition.h"
#include "MaterialLibrary.h"
#include "RunLegend.h"

namespace calc {

// "A=4 Z=2 E=10 MeV in Water (liquid)": the particle texts as typed (blanks around them dropped), then
// the target. The target is the material's display name when list is exactly what choosing
// chosenMaterial added (CompositionIsMaterial), followed by " at <density> g/cm3" only when the density
// text differs from the material's. Otherwise fullText gives the normalised components as the calculator
// received them, "1,1,0.111894 + 16,8,0.888106", and the density: "... in 12,6,1.000000 at 2.26 g/cm3";
// text gives them too for up to two components, and their number from three on: "... in 12 components
// at 1.03 g/cm3". chosenMaterial is the material last chosen from the library, or null.
RunLegend KeptRunLegend(std::string_view aText, std::string_view zText, std::string_view eText,
                        const TCompositionList& list, std::string_view densityText, const Material* chosenMaterial);

}  // namespace calc
