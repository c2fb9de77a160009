#pragma once
// One line that describes a library material to the user who is choosing one.

#include <string>

#include "MaterialLibrary.h"

namespace calc {

// "liquid, 1.0 g/cm3, I = 75 eV; by mass H 0.111894, O 0.888106": the state, the density and the
// fractions as the library writes them, the mean excitation energy, the elements by their symbols.
std::string MaterialSummary(const Material& material);

}  // namespace calc
