// The energies of --energies: read from a file or standard input, checked one by one.
#pragma once

#include <istream>
#include <string>
#include <variant>
#include <vector>

#include "kelmo/cli/arguments.hpp"

namespace kelmo::cli {

/// The energies (MeV) in `in`, in their order: numbers separated by blanks, tabs or line breaks. An error names the
/// line of the first value that is not a number or outside the model's range for the mass number, a list without
/// energies or with more than kMaxPoints, or a read error. `source` names the input in messages.
std::variant<std::vector<double>, Error> read_energy_list(std::istream& in, const std::string& source, int mass_number);

/// The energies of the file at `path`, or of `standard_input` for "-".
std::variant<std::vector<double>, Error> read_energy_list(const std::string& path, std::istream& standard_input,
                                                          int mass_number);

}  // namespace kelmo::cli
