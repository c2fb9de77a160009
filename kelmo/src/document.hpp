// What kelmo's documentation says, once: the summary, the usage and option tags (written from the option
// table), and the sections after the options. help.cpp, man_page.cpp and readme.cpp render it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kelmo/cli/options.hpp"

namespace kelmo::cli {

/// A titled part of the documentation: one or more paragraphs, each one line of plain text.
struct Section {
    std::string title;                    ///< "Output"
    std::vector<std::string> paragraphs;  ///< the first one reads on from the title ("Output: one line ...")
};

/// "range and stopping power (dE/dx) of ..." (lower case, no full stop: it also follows "kelmo - ").
std::string_view summary();

/// The sections after the options, in order.
const std::vector<Section>& sections();

/// How a renderer marks option names ("-a", "--points") and value names ("A,Z,W") in running text, and
/// the blank between an option and its value, where a line should not break.
struct Markup {
    std::function<std::string(std::string_view)> name;
    std::function<std::string(std::string_view)> value;
    std::string tie = " ";
};
Markup plain_markup();

/// The command lines without the program name, each as the groups that a line break must not split:
/// {"-a A", "-e E", ..., "[-n POINTS]"}, the two stack forms {"-a A", ..., "-L LAYER", "[-L LAYER]...",
/// "[-o FILE]"} and {..., "-S FILE", "[-o FILE]"}, and {"--help", "|", "--version"}.
std::vector<std::vector<std::string>> usages(const Markup& markup);

/// The groups of a command line joined by blanks.
std::string joined(const std::vector<std::string>& groups);

/// "-n, --points POINTS", "-h, --help".
std::string option_tag(const OptionSpec& option, const Markup& markup);

/// `s` with its first letter in upper case.
std::string capitalised(std::string_view s);

/// `parts` (texts that a line break must not split) in lines of at most `width` characters, separated by
/// blanks, as wrap() below.
std::string wrap_parts(const std::vector<std::string>& parts, std::string_view first_prefix,
                       std::string_view rest_prefix, std::size_t width);

/// The words of `text` in lines of at most `width` characters (a longer word gets a line of its own); the
/// first line starts with `first_prefix`, the others with `rest_prefix`. Each line ends with '\n'.
std::string wrap(std::string_view text, std::string_view first_prefix, std::string_view rest_prefix, std::size_t width);

}  // namespace kelmo::cli
