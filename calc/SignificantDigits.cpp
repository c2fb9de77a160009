#include "SignificantDigits.h"

#include <array>
#include <charconv>

namespace calc {

std::string FormatSignificant(double value, int digits) {
    // to_chars never looks at the locale; "general" is what %g does.
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, digits);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace calc
