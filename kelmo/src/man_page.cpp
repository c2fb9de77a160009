// The man page kelmo.1: the documentation in roff with the man macros. man(1) fills and wraps the text, so
// each paragraph is one line here.
#include <cctype>

#include "document.hpp"
#include "kelmo/cli/exit_status.hpp"
#include "kelmo/cli/help.hpp"

namespace kelmo::cli {

namespace {

// Plain text as roff: a backslash is the escape character, '-' is written "\-" so that options and
// negative exponents come out as the hyphen-minus one can type, and a line that would start with a control
// character ('.' or '\'') starts with the zero-width "\&".
std::string roff(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

Markup roff_markup() {
    return {[](std::string_view s) { return "\\fB" + roff(s) + "\\fR"; },
            [](std::string_view s) { return "\\fI" + roff(s) + "\\fR"; }, "\\ "};
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string man_page() {
    const Markup markup = roff_markup();
    // Left-aligned and without hyphenation: option names and numbers stay whole.
    std::string version = version_text();  // "kelmo 0.1.0\n"
    version.pop_back();
    std::string page = ".TH KELMO 1 \"\" \"" + version + "\" \"User Commands\"\n.nh\n.ad l\n";
    page += ".SH NAME\nkelmo \\- " + roff(summary()) + "\n";

    page += ".SH SYNOPSIS\n";
    const auto lines = usages(markup);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) page += ".br\n";
        page += ".B kelmo\n" + joined(lines[i]) + "\n";
    }
    page += ".SH DESCRIPTION\n" + roff(capitalised(summary()) + ".") + "\n";

    page += ".SH OPTIONS\n";
    for (const auto& option : option_table()) {
        page += ".TP\n" + option_tag(option, markup) + "\n" + roff(option.description) + "\n";
    }

    for (const auto& section : sections()) {
        page += ".SH " + roff(upper(section.title)) + "\n";
        for (std::size_t i = 0; i < section.paragraphs.size(); ++i) {
            if (i > 0) page += ".PP\n";
            page += roff(capitalised(section.paragraphs[i])) + "\n";
        }
    }

    page += ".SH EXIT STATUS\n";
    for (const ExitStatus status : kExitStatuses) {
        page += ".TP\n.B " + std::to_string(code(status)) + "\n" + roff(exit_status_meaning(status)) + "\n";
    }
    return page;
}

}  // namespace kelmo::cli
