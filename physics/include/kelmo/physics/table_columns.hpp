// The table's optional columns: electronic and nuclear stopping apart, and the range straggling, at the energies
// of a table that range_table() made.
#pragma once

#include <vector>

#include "kelmo/physics/straggling.hpp"

namespace kelmo::physics {

struct TableExtras {
    double electronic_MeV_cm;
    double nuclear_MeV_cm;
    double range_straggling_cm;  ///< the standard deviation of the path length down to rest
};

/// The extra columns at each energy of `table` (ascending energies, as range_table() writes them). On dense
/// tables the stopping parts and the straggling integrand are evaluated exactly at nodes every 1/96 decade and
/// interpolated between them (cubic in ln E), as range_table() does with the total.
std::vector<TableExtras> table_extras(const StragglingModel& straggling, const std::vector<TablePoint>& table);

}  // namespace kelmo::physics
