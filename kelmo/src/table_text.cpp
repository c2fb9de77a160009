// The result table as text, the same on every platform (the writing of it is in output*.cpp).
#include <charconv>

#include "kelmo/cli/output.hpp"

namespace kelmo::cli {

std::string format_table(const std::vector<physics::TablePoint>& table) {
    std::string text;
    text.reserve(table.size() * 42);
    char line[128];
    for (const auto& p : table) {
        char* out = line;
        char* const end = line + sizeof line;
        for (const double v : {p.energy_MeV, p.range_cm, p.stopping_MeV_cm}) {
            if (out != line) *out++ = ' ';
            out = std::to_chars(out, end, v, std::chars_format::scientific, 6).ptr;
        }
        *out++ = '\n';
        text.append(line, out);
    }
    return text;
}

}  // namespace kelmo::cli
