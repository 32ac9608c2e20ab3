#include "engine/resources/JsonValue.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {
// Long enough to show a short array or a typo'd word, short enough for one log line.
constexpr size_t kDescribeLimit = 40;
}  // namespace

bool ParseJson(std::string_view text, OrderedJson& out, std::string& error) {
    try {
        out = OrderedJson::parse(text);
        return true;
    } catch (const OrderedJson::exception& e) {
        // Parse errors and numbers too large for a double ("1e999") both land here.
        // nlohmann prefixes its own id ("[json.exception.parse_error.101] "); the rest says
        // where and what.
        std::string what = e.what();
        if (size_t close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
        error = "malformed JSON: " + what;
        return false;
    }
}

std::string DescribeJson(const OrderedJson& value) {
    std::string text = value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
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
