#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// JSON as templates and records hold it: objects keep their keys in the order written, so
/// output follows declaration order and messages follow the file.
using OrderedJson = nlohmann::ordered_json;

/// How deep arrays and objects may nest in any file the game reads; its own files use a handful.
inline constexpr size_t kJsonDepthLimit = 64;

/// Whether text nests arrays and objects no deeper than kJsonDepthLimit; every JSON text read
/// from a file is checked so before parsing.
bool NestsWithinLimit(std::string_view text);
/// Parses text as JSON; false with error set ("malformed JSON: ... at line 3, column 5: ...")
/// when it is not, or when it nests deeper than kJsonDepthLimit.
bool ParseJson(std::string_view text, OrderedJson& out, std::string& error);
/// A value as a message shows it: a scalar as compact JSON cut short when long, an array or
/// object only by its type and size ("an array of 3 values").
std::string DescribeJson(const OrderedJson& value);
/// "expected <what>, got <value>", the one form every type mismatch is reported in.
std::string JsonMismatch(std::string_view what, const OrderedJson& got);
/// The double nearest to the shortest decimal text of f, so that printing it as a double gives
/// that same short text (0.2f prints "0.2", not "0.20000000298023224").
double ShortestDouble(float f);

/// The types ReadJsonScalar and WriteJsonScalar handle.
template <class V>
concept JsonScalarType = std::same_as<V, bool> || std::integral<V> || std::floating_point<V> ||
    std::same_as<V, std::string>;

/// What a scalar type is written as, for messages ("a number", "an integer from 0 to 255").
template <JsonScalarType V>
std::string JsonScalarExpected() {
    if constexpr (std::same_as<V, bool>) {
        return "true or false";
    } else if constexpr (std::integral<V>) {
        return "an integer from " + std::to_string(std::numeric_limits<V>::min()) + " to " +
               std::to_string(std::numeric_limits<V>::max());
    } else if constexpr (std::floating_point<V>) {
        return "a number";
    } else {
        return "a string";
    }
}

/// Reads a scalar strictly: a bool only from true or false, an integer only from a JSON integer
/// that fits, a float from any number in its range, a string only from a string. On failure out
/// is untouched and error says what was expected and found.
template <JsonScalarType V>
bool ReadJsonScalar(const OrderedJson& j, V& out, std::string& error) {
    bool fits = false;
    if constexpr (std::same_as<V, bool>) {
        fits = j.is_boolean();
    } else if constexpr (std::integral<V>) {
        if (j.is_number_unsigned()) {
            fits = j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<V>::max());
        } else if (j.is_number_integer()) {
            const int64_t v = j.get<int64_t>();
            if constexpr (std::is_signed_v<V>)
                fits = v >= std::numeric_limits<V>::min() &&
                       v <= static_cast<int64_t>(std::numeric_limits<V>::max());
            else
                fits = v >= 0 && static_cast<uint64_t>(v) <= std::numeric_limits<V>::max();
        }
    } else if constexpr (std::same_as<V, float>) {
        if (j.is_number()) {
            // Up to half a step past the largest float, a number still rounds to it.
            constexpr double kLargest = std::numeric_limits<float>::max();
            constexpr double kLimit = kLargest + 0x1p103;  // half the float step there
            const double d = j.get<double>();
            if (d > -kLimit && d < kLimit) {
                out = static_cast<float>(d < -kLargest ? -kLargest : d > kLargest ? kLargest : d);
                return true;
            }
            error = JsonMismatch("a number that fits a float", j);
            return false;
        }
    } else if constexpr (std::floating_point<V>) {
        fits = j.is_number();
    } else {
        fits = j.is_string();
    }
    if (!fits) {
        error = JsonMismatch(JsonScalarExpected<V>(), j);
        return false;
    }
    out = j.get<V>();
    return true;
}

/// The JSON value of a scalar; a float goes through ShortestDouble.
template <JsonScalarType V>
OrderedJson WriteJsonScalar(const V& v) {
    if constexpr (std::same_as<V, float>)
        return ShortestDouble(v);
    else
        return v;
}

}  // namespace engine
