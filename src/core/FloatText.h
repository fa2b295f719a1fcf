#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace turf {

// Floating-point numbers from and to text, the same on every compiler the game is built with (the
// browser build's library has std::from_chars and std::to_chars for integers only). Both read and
// write the "C" way: a point, never a comma.

// Reads a number from [first, last) as std::from_chars does for a double.
inline std::from_chars_result ParseDouble(const char* first, const char* last, double& out) {
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
    return std::from_chars(first, last, out);
#else
    const std::string text(first, last);
    if (text.empty() || text[0] == ' ' || text[0] == '+' || text[0] == '\t' || text[0] == '\n') {
        return {first, std::errc::invalid_argument};
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, std::errc::invalid_argument};
    }
    out = value;
    return {first + (end - text.c_str()), std::errc()};
#endif
}

// The shortest text that reads back as the same float ("0.7", not "0.699999988").
inline std::string ShortestFloatText(float value) {
    char buffer[32];
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
#else
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) {
            break;
        }
    }
    return buffer;
#endif
}

} // namespace turf
