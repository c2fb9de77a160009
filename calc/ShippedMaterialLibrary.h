#pragma once
// The material library that ships inside the program: data/csv/material_library.csv, compiled in as a
// Qt resource, so nothing is read from the disk at run time.

#include "MaterialLibrary.h"

namespace calc {

// The resource path of the compiled-in CSV text.
inline constexpr const char* kShippedMaterialLibraryPath = ":/calc/material_library.csv";

// Reads the compiled-in library. Refused only if the build shipped a broken copy; the error then says so.
MaterialLibraryRead ReadShippedMaterialLibrary();

}  // namespace calc
