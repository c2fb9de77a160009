// kelmo's documentation, written from the option table and the exit statuses: --help, --version, the man
// page kelmo.1 and the tables of the README. All of them carry the same sentences.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelmo::cli {

/// Text of --help and --version (each ends with a line break).
std::string help_text();
std::string version_text();

/// The man page kelmo.1 (section 1), in roff.
std::string man_page();

/// The README's tables of options and exit statuses (Markdown), with the marker lines around them.
std::string readme_tables();

/// The generated part of a README: from the line that starts with kReadmeBegin to the end of the line that
/// starts with kReadmeEnd. Nothing when either is missing.
inline constexpr std::string_view kReadmeBegin = "<!-- kelmo options: generated";
inline constexpr std::string_view kReadmeEnd = "<!-- end of the generated kelmo options";
struct TextRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};
std::optional<TextRange> find_readme_tables(std::string_view readme);

}  // namespace kelmo::cli
