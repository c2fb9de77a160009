// The README's tables of kelmo's options and exit statuses, in Markdown.
#include "document.hpp"
#include "kelmo/cli/exit_status.hpp"
#include "kelmo/cli/help.hpp"

namespace kelmo::cli {

namespace {

// A table cell: '|' would end it.
std::string cell(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '|') out += '\\';
        out += c;
    }
    return out;
}

std::size_t line_start(std::string_view text, std::string_view prefix, std::size_t from) {
    for (std::size_t at = from; at < text.size();) {
        if (text.substr(at, prefix.size()) == prefix) return at;
        const std::size_t next = text.find('\n', at);
        if (next == std::string_view::npos) break;
        at = next + 1;
    }
    return std::string_view::npos;
}

}  // namespace

std::string readme_tables() {
    std::string text = std::string(kReadmeBegin) +
                       " from kelmo's option table by `cmake --build build --target kelmo_readme`; edit "
                       "kelmo/src/options.cpp and kelmo/src/exit_status.cpp, not these tables -->\n";
    text += "| Option | Meaning |\n|---|---|\n";
    for (const auto& option : option_table()) {
        text += "| `" + cell(option_tag(option, plain_markup())) + "` | " + cell(option.description) + " |\n";
    }
    text += "\n| Exit status | Meaning |\n|---|---|\n";
    for (const ExitStatus status : kExitStatuses) {
        text += "| " + std::to_string(code(status)) + " | " + cell(exit_status_meaning(status)) + " |\n";
    }
    text += std::string(kReadmeEnd) + " and exit statuses -->\n";
    return text;
}

std::optional<TextRange> find_readme_tables(std::string_view readme) {
    const std::size_t begin = line_start(readme, kReadmeBegin, 0);
    if (begin == std::string_view::npos) return std::nullopt;
    const std::size_t end_line = line_start(readme, kReadmeEnd, begin);
    if (end_line == std::string_view::npos) return std::nullopt;
    const std::size_t line_break = readme.find('\n', end_line);
    return TextRange{begin, line_break == std::string_view::npos ? readme.size() : line_break + 1};
}

}  // namespace kelmo::cli
