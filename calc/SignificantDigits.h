#pragma once
// Numbers for messages and legends: printf "%.*g" in the "C" locale, whatever the desktop's locale.

#include <string>

namespace calc {

// value with at most `digits` significant digits, trailing zeros dropped: 7.6706 with 4 digits gives
// "7.671", 0.0020 gives "0.002", 123456 gives "1.235e+05"; "inf", "-inf" and "nan" as the C library
// writes them.
std::string FormatSignificant(double value, int digits);

}  // namespace calc
