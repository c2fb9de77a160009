// Reading the numbers of the command line, and writing numbers into messages and documentation; both in the
// C locale's syntax whatever the process locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelmo::cli {

/// A whole integer ("12", "+12", "-3"); nothing else may follow.
std::optional<long long> read_integer(std::string_view text);

/// A whole real number ("2.26", "1e-3", "inf"); nothing else may follow. A value beyond the range of double
/// keeps its sign and comes back as an infinity (overflow) or zero (underflow), so that the range checks can
/// say what is wrong with it.
std::optional<double> read_real(std::string_view text);

/// A number as "%g" writes it, with '.' as the decimal mark: "1e-06", "10000", "2.5".
std::string format_number(double value);

}  // namespace kelmo::cli
