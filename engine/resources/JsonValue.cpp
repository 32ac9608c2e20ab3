#include "engine/resources/JsonValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

namespace {
// Long enough to show a typo'd word, short enough for one log line.
constexpr size_t kDescribeLimit = 40;
// A parse error's own text, cut to a line or two.
constexpr size_t kMessageLimit = 160;

// The deepest bracket in text outside strings, counted only as far as limit + 1: nlohmann parses
// any depth, but printing, copying or comparing a value recurses once per level, so a file of a
// hundred thousand "[" would end the game on every start.
size_t NestingDepth(std::string_view text, size_t limit) {
    size_t depth = 0;
    size_t deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// Whether a value is small enough to show whole: a few scalars, at most three levels deep. The
// walk stops as soon as the budget runs out, so a huge value costs no more than a small one.
bool SmallEnoughToShow(const OrderedJson& value, int& budget, int depth = 0) {
    if (--budget < 0 || depth > 3) return false;
    if (value.is_string()) return value.get_ref<const std::string&>().size() <= kDescribeLimit;
    if (!value.is_structured()) return true;
    for (const OrderedJson& element : value)
        if (!SmallEnoughToShow(element, budget, depth + 1)) return false;
    return true;
}

}  // namespace

bool NestsWithinLimit(std::string_view text) {
    return NestingDepth(text, kJsonDepthLimit) <= kJsonDepthLimit;
}

bool ParseJson(std::string_view text, OrderedJson& out, std::string& error) {
    if (!NestsWithinLimit(text)) {
        error = "malformed JSON: nested deeper than " + std::to_string(kJsonDepthLimit) + " levels";
        return false;
    }
    try {
        out = OrderedJson::parse(text);
        return true;
    } catch (const OrderedJson::exception& e) {
        // Parse errors and numbers too large for a double ("1e999") both land here.
        // nlohmann prefixes its own id ("[json.exception.parse_error.101] "); the rest says
        // where and what.
        std::string what = e.what();
        if (size_t close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
        // nlohmann quotes the whole token it stopped at, which may be most of a damaged file.
        if (what.size() > kMessageLimit) what = what.substr(0, kMessageLimit) + "...";
        error = "malformed JSON: " + what;
        return false;
    }
}

std::string DescribeJson(const OrderedJson& value) {
    // A big or deep value is named, never dumped: it may be a whole damaged file.
    int budget = 16;
    if (value.is_structured() && !SmallEnoughToShow(value, budget))
        return (value.is_object() ? "an object of " : "an array of ") +
               std::to_string(value.size()) + (value.is_object() ? " keys" : " values");
    OrderedJson shown = value;
    if (value.is_string() && value.get_ref<const std::string&>().size() > kDescribeLimit)
        shown = value.get_ref<const std::string&>().substr(0, kDescribeLimit);
    std::string text = shown.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    if (text.size() > kDescribeLimit) text = text.substr(0, kDescribeLimit - 3) + "...";
    return text;
}

std::string JsonMismatch(std::string_view what, const OrderedJson& got) {
    return "expected " + std::string(what) + ", got " + DescribeJson(got);
}

double ShortestDouble(float f) {
    if (!std::isfinite(f)) return f;
    // The shortest text that reads back as f has at most 9 significant digits, so the double
    // read from it prints back as the same text.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, f);
    double d = f;
    std::from_chars(text, written.ptr, d);
    return d;
}

}  // namespace engine
