// kelmo.exe: the calculator on Windows. See kelmo --help. The same run as kelmo/main.cpp; what differs is
// how the arguments arrive and how an ending is caught:
//   - the arguments are read as UTF-16 from the command line and handed on as UTF-8, so that paths with
//     letters beyond the system's code page arrive intact (the narrow argv would have lost them);
//   - Ctrl+C, Ctrl+Break, closing the console window, logging off and shutting down end kelmo as
//     signals do on POSIX: the console handler removes a temporary file being written first;
//   - standard output and standard error are written in binary mode, so the table has the same bytes
//     ("\n" line ends) as on every other system, whether it goes to a console, a pipe or a file.
#include <windows.h>
// (after windows.h)
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "kelmo/cli/output.hpp"
#include "kelmo/cli/run.hpp"
#include "windows/wide_text.hpp"

namespace {

BOOL WINAPI on_console_event(DWORD /*event*/) {
    // The temporary file is open for sharing deletion: it goes when kelmo's handle closes at the end.
    if (const wchar_t* temp = kelmo::cli::pending_temporary_file()) ::DeleteFileW(temp);
    return FALSE;  // the next handler, the system's, ends the process
}

std::vector<std::string> utf8_arguments() {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> args;
    if (wide == nullptr) return args;
    for (int i = 1; i < count; ++i) args.push_back(kelmo::cli::windows::to_utf8(wide[i]));
    ::LocalFree(wide);
    return args;
}

}  // namespace

int main() {
    ::SetConsoleCtrlHandler(on_console_event, TRUE);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // Messages may name a path in UTF-8; a console shows them right only in its UTF-8 code page, which is
    // put back as it was at the end (the console is shared with the program that started kelmo).
    const UINT console_code_page = ::GetConsoleOutputCP();
    if (console_code_page != 0) ::SetConsoleOutputCP(CP_UTF8);

    std::ios::sync_with_stdio(false);
    const std::vector<std::string> utf8 = utf8_arguments();
    const std::vector<std::string_view> args(utf8.begin(), utf8.end());
    const int status = kelmo::cli::run(args, std::cout, std::cerr);

    if (console_code_page != 0) ::SetConsoleOutputCP(console_code_page);
    return status;
}
