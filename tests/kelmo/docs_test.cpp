// kelmo's documentation against its sources: --help lists exactly the exit statuses of the enum, the man
// page and the README hold exactly what the generator writes from the option table, and the man page, as
// man shows it, has every option and status of --help. The parser accepts every option of the table.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "kelmo/cli/arguments.hpp"
#include "kelmo/cli/exit_status.hpp"
#include "kelmo/cli/help.hpp"
#include "kelmo/cli/options.hpp"
#include "testsupport/FileText.h"

using kelmo::cli::ExitStatus;
using kelmo::cli::ParseResult;

namespace {

struct CommandOutput {
    int status = -1;
    std::string text;  // standard output and standard error
};

CommandOutput run_command(const std::string& command) {
    CommandOutput result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.text.append(buffer.data(), n);
    result.status = ::pclose(pipe);
    return result;
}

// The lines of `text` from the one after `heading` up to the next blank line or the end.
std::vector<std::string> section_lines(const std::string& text, const std::string& heading) {
    std::vector<std::string> lines;
    const auto start = text.find("\n" + heading + "\n");
    if (start == std::string::npos) return lines;
    std::size_t at = start + heading.size() + 2;
    while (at < text.size()) {
        const auto end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        if (line.empty()) break;
        lines.push_back(line);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// --help's list of statuses: number -> meaning (continuation lines joined).
std::map<int, std::string> statuses_in_help(const std::string& help) {
    std::map<int, std::string> statuses;
    const std::regex status_line("  ([0-9]+)  (.*)");
    int last = -1;
    for (const auto& line : section_lines(help, "Exit status:")) {
        std::smatch m;
        if (std::regex_match(line, m, status_line)) {
            last = std::stoi(m[1]);
            EXPECT_EQ(statuses.count(last), 0u) << "status " << last << " is listed twice";
            statuses[last] = m[2];
        } else if (last >= 0 && line.rfind("     ", 0) == 0) {
            statuses[last] += " " + line.substr(line.find_first_not_of(' '));
        } else {
            ADD_FAILURE() << "a line of the exit statuses that belongs to no status: '" << line << "'";
        }
    }
    return statuses;
}

std::string quote_for_shell(const std::string& path) {
    return "'" + path + "'";
}

}  // namespace

TEST(Docs, HelpListsEveryExitStatusWithItsNumberAndNothingElse) {
    std::map<int, std::string> expected;
    for (const ExitStatus status : kelmo::cli::kExitStatuses) {
        expected[kelmo::cli::code(status)] = kelmo::cli::exit_status_meaning(status);
    }
    EXPECT_EQ(statuses_in_help(kelmo::cli::help_text()), expected);
    // The status that once lost a condition in one of its lists.
    EXPECT_NE(expected[kelmo::cli::code(ExitStatus::kParticleOutOfRange)].find("Z > A"), std::string::npos);
}

TEST(Docs, HelpFitsAnEightyColumnTerminal) {
    const std::string help = kelmo::cli::help_text();
    std::size_t start = 0;
    for (std::size_t end = help.find('\n'); end != std::string::npos; start = end + 1, end = help.find('\n', start)) {
        EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
    }
}

TEST(Docs, ReadmeHoldsTheGeneratedTables) {
    const std::string readme = testsupport::FileText(KELMO_README);
    const auto range = kelmo::cli::find_readme_tables(readme);
    ASSERT_TRUE(range) << KELMO_README << " has lost the marker lines around kelmo's generated tables ('"
                       << kelmo::cli::kReadmeBegin << "' ... '" << kelmo::cli::kReadmeEnd << "')";
    EXPECT_EQ(readme.substr(range->begin, range->end - range->begin), kelmo::cli::readme_tables())
        << "README.md's tables of kelmo's options and exit statuses differ from kelmo's own; regenerate them "
           "with: cmake --build build --target kelmo_readme";
}

TEST(Docs, ManPageIsTheGeneratedOne) {
    EXPECT_EQ(testsupport::FileText(KELMO_MAN_PAGE), kelmo::cli::man_page())
        << KELMO_MAN_PAGE
        << " is not what the option table gives; rebuild it with: cmake --build build --target "
           "kelmo_man";
}

TEST(Docs, ManPageShowsEveryOptionAndStatusOfHelp) {
    // groff as man runs it, warning about everything (-ww), in lines long enough that nothing wraps.
    const std::string groff = "groff -man -Tascii -P-cbou -ww -rLL=2000n " + quote_for_shell(KELMO_MAN_PAGE);
    const CommandOutput warnings = run_command(groff + " -z");
    ASSERT_EQ(warnings.status, 0) << "groff is missing (scripts/setup-debian.sh installs groff-base) or failed: "
                                  << warnings.text;
    EXPECT_EQ(warnings.text, "") << "groff warns about the man page";
    const CommandOutput page = run_command(groff);
    ASSERT_EQ(page.status, 0) << page.text;

    const std::string help = kelmo::cli::help_text();
    std::vector<std::string> help_tags;
    for (const auto& line : section_lines(help, "Options:")) {
        if (line.rfind("  -", 0) != 0) continue;
        const std::string tag = line.substr(2, line.find("  ", 2) - 2);
        help_tags.push_back(tag.substr(0, tag.find_last_not_of(' ') + 1));
    }
    EXPECT_EQ(help_tags.size(), kelmo::cli::option_table().size());
    for (const auto& tag : help_tags) {
        // An option's tag stands on a line of its own or before its description.
        EXPECT_TRUE(std::regex_search(
            page.text, std::regex("\n {7}" + std::regex_replace(tag, std::regex("[.,|\\[\\]]"), "\\$&") + "( |\n)")))
            << "option '" << tag << "' of --help is not in the man page:\n"
            << page.text;
    }
    for (const auto& [number, meaning] : statuses_in_help(help)) {
        // The meaning starts in the column after the tag "9" or "10" (the eighth after the indent).
        const std::string tag = std::to_string(number);
        EXPECT_NE(page.text.find("\n       " + tag + std::string(7 - tag.size(), ' ') + meaning + "\n"),
                  std::string::npos)
            << "status " << number << " of --help is not in the man page:\n"
            << page.text;
    }
}

TEST(Docs, TheParserTakesEveryOptionOfTheTable) {
    for (const auto& option : kelmo::cli::option_table()) {
        std::vector<std::string> names = {std::string("-") + option.letter};
        if (!option.long_name.empty()) names.emplace_back(option.long_name);
        for (const auto& name : names) {
            const std::vector<std::string_view> alone = {name};
            const ParseResult r = kelmo::cli::parse_arguments(alone);
            if (option.presence == kelmo::cli::Presence::kFlag) {
                EXPECT_EQ(r.action, option.flag_action == kelmo::cli::FlagAction::kHelp ? ParseResult::Action::kHelp
                                                                                        : ParseResult::Action::kVersion)
                    << name;
            } else {
                ASSERT_EQ(r.action, ParseResult::Action::kError) << name;
                EXPECT_EQ(r.error.message, "option " + name + " needs a value: " + std::string(option.value_what));
            }
        }
    }
}
