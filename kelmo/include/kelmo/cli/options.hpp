// kelmo's options, in one table. The parser reads it (names, values, messages), and --help, the man page and
// the README's option table are written from it, so that none of them can name an option the others lack.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kelmo::cli {

/// How often an option may or must appear.
enum class Presence {
    kRequired,    ///< exactly once (-a, -e, -z, -d)
    kRepeatable,  ///< once per value, in any number (-c); how many are needed is a check of the values
    kOptional,    ///< at most once (-o, -n)
    kFlag,        ///< takes no value and answers at once (-h, -V)
    kAnyNumber,   ///< once per value, none needed (-L)
};

/// The options that describe a stack of layers in place of the table's target (-c, -d).
inline constexpr std::string_view kStackLetters = "LS";

/// What a flag asks for instead of a calculation.
enum class FlagAction { kNone, kHelp, kVersion };

struct OptionSpec {
    char letter;                  ///< 'a' for -a
    std::string_view long_name;   ///< "--points", or empty
    std::string_view value_name;  ///< "A,Z,W" in "-c A,Z,W"; empty for a flag
    Presence presence;
    FlagAction flag_action;         ///< kNone for an option with a value
    std::string_view value_what;    ///< "option -a needs a value: <value_what>"
    std::string_view missing_what;  ///< "missing option -a (<missing_what>)"; only for kRequired
    /// The front end fills this option from a text field, so a value that looks like the next option
    /// most likely comes from an empty field, and the message says so.
    bool from_a_field;
    std::string description;  ///< one paragraph for --help, the man page and the README
};

/// All options, in the order of --help.
std::span<const OptionSpec> option_table();

}  // namespace kelmo::cli
