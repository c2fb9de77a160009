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

/// The extra columns at each energy of `table` (ascending energies, as range_table() writes them). The nuclear
/// stopping is computed at each energy and the electronic is the table's total less it; the range straggling
/// integrand is evaluated at nodes every 1/32 decade, integrated with cubics and interpolated in ln E.
std::vector<TableExtras> table_extras(const StragglingModel& straggling, const std::vector<TablePoint>& table);

/// The same for a table of any energies in any order (a linear grid, a list of the user's): each value computed at
/// its own energy, the straggling integral taken from one energy to the next in ascending order.
std::vector<TableExtras> table_extras_at(const StragglingModel& straggling, const std::vector<TablePoint>& table);

}  // namespace kelmo::physics
