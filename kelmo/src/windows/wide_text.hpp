// Text between kelmo's UTF-8 strings and the UTF-16 of the Windows API (windows build only).
#pragma once

#include <string>
#include <string_view>

namespace kelmo::cli::windows {

/// UTF-8 to UTF-16, for the wide-character (…W) functions; malformed bytes become U+FFFD.
std::wstring to_wide(std::string_view utf8);

/// UTF-16 to UTF-8, for command-line arguments and system messages.
std::string to_utf8(std::wstring_view wide);

/// The system's text for an error code of GetLastError(), as one line without the final full stop.
std::string system_message(unsigned long error);

}  // namespace kelmo::cli::windows
