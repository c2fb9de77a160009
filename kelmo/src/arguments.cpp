#include "kelmo/cli/arguments.hpp"

#include "kelmo/cli/options.hpp"
#include "parsing_steps.hpp"

namespace kelmo::cli {

std::optional<Error> check_presence(const GivenValues& given) {
    // A stack gives each layer its own target: the table's density is not needed then.
    bool stack = false;
    for (const char letter : kStackLetters) stack = stack || !given.all(letter).empty();
    // --energies gives the energies in place of -e, and with them the grid: nothing that makes a grid goes with it.
    const bool energy_list = !given.all('E').empty();
    if (energy_list) {
        for (const char letter : {'e', 'n', 'l', 'g'}) {
            if (!given.all(letter).empty()) {
                return Error{ExitStatus::kUsage, "--energies gives the table's energies; leave out -" +
                                                     std::string(1, letter) + ", which makes a grid of them"};
            }
        }
    }
    for (const auto& option : option_table()) {
        if (stack && option.letter == 'd') continue;
        if (energy_list && option.letter == 'e') continue;
        if (option.presence == Presence::kRequired && given.all(option.letter).empty()) {
            return Error{ExitStatus::kUsage, "missing option -" + std::string(1, option.letter) + " (" +
                                                 std::string(option.missing_what) + ")"};
        }
    }
    return std::nullopt;
}

ParseResult parse_arguments(std::span<const std::string_view> args) {
    ParseResult result;
    auto words = split_words(args);
    if (auto* ended = std::get_if<ParseResult>(&words)) return std::move(*ended);
    const GivenValues& given = std::get<GivenValues>(words);
    if (auto missing = check_presence(given)) {
        result.error = std::move(*missing);
        return result;
    }
    auto checked = check_values(given);
    if (auto* error = std::get_if<Error>(&checked)) {
        result.error = std::move(*error);
        return result;
    }
    result.action = ParseResult::Action::kRun;
    result.request = std::move(std::get<Request>(checked));
    return result;
}

}  // namespace kelmo::cli
