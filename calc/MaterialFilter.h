#pragma once
// The filter of the material list by typed text.

#include <cstddef>
#include <string_view>
#include <vector>

#include "MaterialLibrary.h"

namespace calc {

// The positions in materials, in library order, of the materials that match typedText. The text is
// split into words at white space; a material matches when every word occurs, ignoring ASCII case, in
// its display name or in its key (one word may match the name and another the key). Blank text matches
// every material. So "water liq" finds "Water (liquid)" and "lif" finds "Lithium fluoride (LiF)".
std::vector<std::size_t> FilterMaterials(const std::vector<Material>& materials, std::string_view typedText);

}  // namespace calc
