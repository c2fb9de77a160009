#pragma once
// The library of common target materials (compounds, mixtures and elements by mass fraction, with their
// density and mean excitation energy), read from its CSV text. The text is checked strictly: a file that
// breaks its own format is refused with the line and the fault, never half read.

#include <string>
#include <string_view>
#include <vector>

namespace calc {

struct MaterialComponent {
    int Z = 0;
    double massFraction = 0.0;
    std::string massFractionText;  // as the library writes it, e.g. "0.111894"
};

struct Material {
    std::string key;          // snake_case identifier, unique in the library
    std::string displayName;  // short English name
    double density_g_cm3 = 0.0;
    std::string densityText;  // as the library writes it, e.g. "0.00120479"
    double meanExcitation_eV = 0.0;
    std::string state;                          // "solid", "liquid" or "gas"
    std::vector<MaterialComponent> components;  // in the order of the library's rows
};

struct MaterialLibraryRead {
    std::vector<Material> materials;  // in the order of the file; empty when the text was refused
    std::string error;                // empty when the text was read; else the line and what is wrong there
    bool Ok() const { return error.empty(); }
};

// The header line that the library's columns must carry, after its comment block of '#' lines.
inline constexpr std::string_view kMaterialLibraryHeader =
    "material_key,display_name,density_g_per_cm3,I_eV,state,component_Z,component_mass_fraction";

// Reads the library's text: '#' comment lines at the top only, the header line above, then one row per
// material and element. The rows of one material are consecutive and repeat its key, name, density, I
// and state unchanged; keys are unique; each element appears once per material; Z is 1..92; density,
// I and the fractions are finite numbers above 0 in the C library's syntax, fractions at most 1 and
// summing to 1 within 1e-5. Any breach refuses the whole text.
MaterialLibraryRead ReadMaterialLibrary(std::string_view text);

}  // namespace calc
