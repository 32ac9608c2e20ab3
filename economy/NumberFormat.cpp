#include "economy/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace tumblewick {

namespace {

const char* NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "∞" : "-∞";
}

// Adds one unit in the last place of a run of decimal digits (a '.' may sit among them).
void IncrementDigits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.') continue;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

std::string GroupIntegerPart(std::string text) {
    size_t begin = text.empty() || text[0] != '-' ? 0 : 1;
    size_t end = text.find('.');
    if (end == std::string::npos) end = text.size();
    for (size_t i = end; i > begin + 3; i -= 3) text.insert(i - 3, 1, ',');
    return text;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (decimals < 0) decimals = 0;
    // printf rounds ties to even; printing every fractional digit the double has (53 bits less
    // its exponent) makes the text exact, so the digit after the last kept one decides alone.
    int exponent = 0;
    std::frexp(value, &exponent);
    int precision = std::max(decimals + 1, 53 - exponent);
    int length = std::snprintf(nullptr, 0, "%.*f", precision, std::fabs(value));
    std::string digits(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(digits.data(), digits.size(), "%.*f", precision, std::fabs(value));
    digits.resize(static_cast<size_t>(length));

    size_t point = digits.find('.');
    char next = digits[point + 1 + static_cast<size_t>(decimals)];
    digits.resize(decimals > 0 ? point + 1 + static_cast<size_t>(decimals) : point);
    if (next >= '5') IncrementDigits(digits);

    bool zero = digits.find_first_not_of("0.") == std::string::npos;
    return (value < 0 && !zero ? "-" : "") + digits;
}

std::string FormatGrouped(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    return GroupIntegerPart(FormatFixed(value, 0));
}

std::string FormatGrouped(int64_t value) {
    return GroupIntegerPart(std::to_string(value));
}

std::string FormatShortest(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return FormatFixed(value, 0);
    return std::string(buffer, end);
}

}  // namespace tumblewick
