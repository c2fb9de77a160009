// --help and --version: the documentation as plain text for a terminal.
#include "kelmo/cli/help.hpp"

#include "document.hpp"
#include "kelmo/cli/exit_status.hpp"

#ifndef KELMO_VERSION
#define KELMO_VERSION "unknown"
#endif

namespace kelmo::cli {

namespace {

constexpr std::size_t kWidth = 79;
constexpr std::size_t kDescriptionColumn = 17;  // at least two blanks after "-V, --version"

}  // namespace

std::string help_text() {
    const Markup markup = plain_markup();
    const auto lines = usages(markup);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += wrap_parts(lines[i], i == 0 ? "Usage: kelmo " : "       kelmo ", "             ", kWidth);
    }
    text += "\n" + wrap(capitalised(summary()) + ".", "", "", kWidth);

    text += "\nOptions:\n";
    const std::string indent(kDescriptionColumn, ' ');
    for (const auto& option : option_table()) {
        std::string tag = "  " + option_tag(option, markup);
        if (tag.size() + 2 <= kDescriptionColumn) {
            tag.resize(kDescriptionColumn, ' ');
        } else {
            text += tag + "\n";
            tag = indent;
        }
        text += wrap(option.description, tag, indent, kWidth);
    }

    for (const auto& section : sections()) {
        text += "\n";
        for (std::size_t i = 0; i < section.paragraphs.size(); ++i) {
            text += wrap(section.paragraphs[i], i == 0 ? section.title + ": " : "", "", kWidth);
        }
    }

    text += "\nExit status:\n";
    for (const ExitStatus status : kExitStatuses) {
        const std::string number = std::to_string(code(status));
        text += wrap(exit_status_meaning(status), "  " + number + "  ", std::string(4 + number.size(), ' '), kWidth);
    }
    return text;
}

std::string version_text() {
    return std::string("kelmo ") + KELMO_VERSION + "\n";
}

}  // namespace kelmo::cli
