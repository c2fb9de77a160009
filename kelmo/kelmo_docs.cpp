// kelmo_docs: writes kelmo's documentation from its option table at build time.
//   kelmo_docs man FILE      the man page kelmo.1
//   kelmo_docs readme FILE   replaces the generated tables of the README FILE (between their marker lines)
//   kelmo_docs help FILE     the text of kelmo --help, for the zip of kelmo.exe (Windows has no man pages)
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "kelmo/cli/help.hpp"
#include "kelmo/cli/output.hpp"

namespace {

int fail(const std::string& message) {
    std::cerr << "kelmo_docs: error: " << message << '\n';
    return 1;
}

int write(const std::string& path, const std::string& text) {
    if (auto error = kelmo::cli::write_file_atomically(path, text)) return fail(error->message);
    return 0;
}

int update_readme(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot read '" + path + "'");
    std::ostringstream content;
    content << in.rdbuf();
    std::string readme = content.str();
    const auto range = kelmo::cli::find_readme_tables(readme);
    if (!range) {
        return fail("'" + path + "' has no lines starting with '" + std::string(kelmo::cli::kReadmeBegin) + "' and '" +
                    std::string(kelmo::cli::kReadmeEnd) + "' to put the tables between");
    }
    readme.replace(range->begin, range->end - range->begin, kelmo::cli::readme_tables());
    return write(path, readme);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view what = argc == 3 ? argv[1] : "";
    if (what == "man") return write(argv[2], kelmo::cli::man_page());
    if (what == "readme") return update_readme(argv[2]);
    if (what == "help") return write(argv[2], kelmo::cli::help_text());
    std::cerr << "usage: kelmo_docs man FILE | kelmo_docs readme FILE | kelmo_docs help FILE\n";
    return 2;
}
