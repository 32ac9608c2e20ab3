#pragma once

#include <cstdint>
#include <string>

namespace tumblewick {

/// value with exactly `decimals` decimals, rounded half away from zero on the exact binary value
/// (1234.5 gives "1235", 0.125 with two decimals "0.13"); no separators. A value that rounds to
/// zero prints without a minus sign. Non-finite values print as "NaN", "∞" and "-∞".
std::string FormatFixed(double value, int decimals);

/// value rounded half away from zero to a whole number, with "," between groups of three digits
/// ("1,235"); non-finite values as FormatFixed.
std::string FormatGrouped(double value);

/// An integer with "," between groups of three digits ("-12,345").
std::string FormatGrouped(int64_t value);

/// The shortest decimal text that reads back as exactly value ("0.1", "120", "1e+21").
std::string FormatShortest(double value);

}  // namespace tumblewick
