// The three steps of parse_arguments(): split the words, check that the options that must be there are,
// check each value.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kelmo/cli/arguments.hpp"

namespace kelmo::cli {

/// A word of the command line as a message names it: between single quotes, as typed.
inline std::string quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

/// The value texts given to each option, by its letter, in the order of the command line.
struct GivenValues {
    std::map<char, std::vector<std::string_view>> by_letter;

    /// The value of an option given at most once, if it was given.
    std::optional<std::string_view> single(char letter) const;
    /// All values of an option (empty when it was not given).
    std::span<const std::string_view> all(char letter) const;
};

/// Step 1: splits the words into options and their values, or ends the parse: help, version, or a usage
/// error (stray word, unknown option, missing value, option given twice).
std::variant<GivenValues, ParseResult> split_words(std::span<const std::string_view> args);

/// Step 2: every option that must be there is there.
std::optional<Error> check_presence(const GivenValues& given);

/// An energy of the table (E in MeV, as written: e_text) within the model's range for the mass number; `where`
/// starts the message ("-e", "--lowest", "--energies, line 3").
std::optional<Error> check_energy(double E, std::string_view e_text, int mass_number, std::string_view where);

/// Step 3: every value is a number of the right kind within its range.
std::variant<Request, Error> check_values(const GivenValues& given);

// Parts of step 3.
/// The -c values: components with a share > 0 (at least one).
std::variant<std::vector<physics::ComponentSpec>, Error> check_components(std::span<const std::string_view> texts);
/// The layers of -L or of the stack file of -S, and no option that belongs to the table only.
std::variant<std::vector<LayerSpec>, Error> check_stack(const GivenValues& given);
/// The list of -C.
std::variant<TableColumns, Error> check_columns(std::string_view text);

}  // namespace kelmo::cli
