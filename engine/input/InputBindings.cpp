/*
 * Turns JSON text into a table from action name to a list of input sources, and falls back to a
 * built-in table when a file cannot supply one. LoadFile reads the bytes and hands them to Parse,
 * which checks the root and passes each list entry to ParseSource. Faults in a source travel back
 * as an error string, and one refused source refuses the whole text, so a table never mixes file
 * entries with defaults. Control names are lower-cased on the way in, while action names are
 * stored as written.
 */
#include "engine/input/InputBindings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/resources/JsonValue.h"

namespace engine {

namespace {

using nlohmann::json;

// Kept identical to content/Input/Bindings.json (a test compares them), so a build without its
// content folder still plays. SDL's "lefty" grows downwards: "Vertical" turns it round so that
// up is positive, while "PadVertical" keeps SDL's direction because the virtual cursor moves by
// its negative. Keys and triggers zoom by a tenth, as one wheel notch does.
constexpr std::string_view kDefaultJson = R"json({
  "Submit": [{"key": "Return"}, {"key": "Keypad Enter"}, {"padButton": "a"}],
  "MultiSelect": [{"key": "Left Shift"}, {"key": "Right Shift"}, {"key": "Left Ctrl"}],
  "FollowBall": [{"key": "F"}, {"padButton": "y"}],
  "Horizontal": [
    {"negativeKey": "A", "positiveKey": "D"},
    {"negativeKey": "Left", "positiveKey": "Right"},
    {"padAxis": "leftx"}
  ],
  "Vertical": [
    {"negativeKey": "S", "positiveKey": "W"},
    {"negativeKey": "Down", "positiveKey": "Up"},
    {"padAxis": "lefty", "scale": -1}
  ],
  "Mouse ScrollWheel": [{"mouseWheel": "y", "scale": 0.1}],
  "ZoomV": [
    {"negativeKey": "PageUp", "positiveKey": "PageDown", "scale": 0.1},
    {"negativeKey": "=", "positiveKey": "-", "scale": 0.1},
    {"padAxis": "lefttrigger", "scale": 0.1},
    {"padAxis": "righttrigger", "scale": -0.1}
  ],
  "PadHorizontal": [{"padAxis": "leftx"}],
  "PadVertical": [{"padAxis": "lefty"}],
  "ScrollbarH": [{"padAxis": "rightx"}]
})json";

// SDL_GameControllerGetStringForButton / ...ForAxis spell them so; checked here so that a typo
// in the file is reported instead of leaving a control silently dead.
// clang-format off
constexpr std::array<std::string_view, 21> kPadButtons = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
    "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "misc1", "paddle1", "paddle2",
    "paddle3", "paddle4", "touchpad"};
constexpr std::array<std::string_view, 6> kPadAxes = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
// clang-format on

template <size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The source counts only while error is empty; after a failure it may be partly filled.
struct SourceResult {
    InputSource source;
    std::string error;
};

// A non-empty string field, lower-cased; sets error when it is anything else.
std::string NameField(const json& j, const char* field, std::string& error) {
    // at() throws when the field is missing, so callers test contains() first.
    const json& value = j.at(field);
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        error = std::string("\"") + field + "\" must be a non-empty string";
        return {};
    }
    // The controller name tables are lower case and compared exactly, so "LeftX" matches only
    // because it is lowered here.
    return NormalizeControlName(value.get_ref<const std::string&>());
}

// A number field that fits a float; sets error when it is anything else.
float NumberField(const json& j, const char* field, std::string& error) {
    const json& value = j.at(field);
    // The range is tested on the double, before narrowing: 1e39 is a valid double but exceeds the
    // largest float (about 3.4e38), so it is refused.
    if (!value.is_number() ||
        !(std::fabs(value.get<double>()) <= std::numeric_limits<float>::max())) {
        error = std::string("\"") + field + "\" must be a finite number";
        return 0;
    }
    return static_cast<float>(value.get<double>());
}

// Checks run from structure to detail: object, known fields, exactly one kind, that kind's names,
// then the optional numbers. The first failure ends the work, so its message is the one reported.
SourceResult ParseSource(const json& j) {
    SourceResult r;
    std::string& error = r.error;
    InputSource& s = r.source;
    if (!j.is_object()) {
        error = "must be an object such as {\"key\": \"Return\"}";
        return r;
    }
    static constexpr std::array<std::string_view, 8> kFields = {
        "key",     "positiveKey", "negativeKey", "padButton",
        "padAxis", "mouseWheel",  "scale",       "deadZone"};
    // Field names are case-sensitive: "deadzone" is refused here rather than ignored, which would
    // quietly leave the default in force.
    for (const auto& item : j.items()) {
        if (!Contains(kFields, item.key())) {
            error = "unknown field \"" + item.key() + "\"";
            return r;
        }
    }
    // Both halves of a key pair count as one kind. A full pair gives 1, "key" beside "padButton"
    // gives 2, and a lone "scale" gives 0; only 1 passes.
    const int kinds = static_cast<int>(j.contains("key")) +
                      static_cast<int>(j.contains("positiveKey") || j.contains("negativeKey")) +
                      static_cast<int>(j.contains("padButton")) +
                      static_cast<int>(j.contains("padAxis")) +
                      static_cast<int>(j.contains("mouseWheel"));
    if (kinds != 1) {
        error =
            "needs exactly one of \"key\", \"positiveKey\" with \"negativeKey\", "
            "\"padButton\", \"padAxis\" or \"mouseWheel\"";
        return r;
    }

    if (j.contains("key")) {
        s.kind = InputSource::Kind::Key;
        s.name = NameField(j, "key", error);
    } else if (j.contains("positiveKey") || j.contains("negativeKey")) {
        // Half a pair still counts as one kind above, so it has to be caught here.
        if (!j.contains("positiveKey") || !j.contains("negativeKey")) {
            error = "a key pair needs both \"positiveKey\" and \"negativeKey\"";
            return r;
        }
        s.kind = InputSource::Kind::KeyPair;
        s.name = NameField(j, "positiveKey", error);
        // Skipped after a bad "positiveKey", so a second fault cannot overwrite the first message.
        if (error.empty()) s.negativeName = NameField(j, "negativeKey", error);
    } else if (j.contains("padButton")) {
        s.kind = InputSource::Kind::PadButton;
        s.name = NameField(j, "padButton", error);
        if (error.empty() && !Contains(kPadButtons, s.name))
            error = "unknown controller button \"" + s.name + "\"";
    } else if (j.contains("padAxis")) {
        s.kind = InputSource::Kind::PadAxis;
        // Set before the optional fields are read, so an explicit "deadZone" further down replaces
        // it.
        s.deadZone = InputBindings::kDefaultDeadZone;
        s.name = NameField(j, "padAxis", error);
        if (error.empty() && !Contains(kPadAxes, s.name))
            error = "unknown controller axis \"" + s.name + "\"";
    } else {
        s.kind = InputSource::Kind::MouseWheel;
        // Compares the JSON value itself, so a number or an upper-case "Y" is refused too. The
        // source's name is left unset for the wheel.
        if (j.at("mouseWheel") != "y") error = "\"mouseWheel\" must be \"y\"";
    }
    if (!error.empty()) return r;

    // Without the field, the scale InputSource starts with stays in place.
    if (j.contains("scale")) s.scale = NumberField(j, "scale", error);
    if (error.empty() && j.contains("deadZone")) {
        if (s.kind != InputSource::Kind::PadAxis) {
            error = "\"deadZone\" only applies to \"padAxis\"";
            return r;
        }
        s.deadZone = NumberField(j, "deadZone", error);
        // Tested after narrowing to float, so a value such as 0.99999999999 has already rounded to
        // 1 and is refused.
        if (error.empty() && (s.deadZone < 0 || s.deadZone >= 1))
            error = "\"deadZone\" must be at least 0 and below 1";
    }
    return r;
}

}  // namespace

// Changes ASCII letters only and ignores the locale: "Keypad Enter" becomes "keypad enter", and
// the bytes of other UTF-8 characters pass through untouched.
std::string NormalizeControlName(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

InputBindings InputBindings::Defaults() {
    // The built-in text is fixed and covered by a test, so it always parses.
    static const InputBindings defaults = std::get<InputBindings>(Parse(kDefaultJson));
    // The text is parsed on the first call only; callers get their own copy, so changing it does
    // not affect later calls.
    return defaults;
}

std::variant<InputBindings, std::string> InputBindings::Parse(std::string_view text) {
    json root;
    // Depth is checked on the raw text, before the parser builds anything from it.
    if (!NestsWithinLimit(text)) return std::string("not valid JSON: nested too deep");
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        return std::string("not valid JSON: ") + e.what();
    }
    if (!root.is_object()) return std::string("must be a JSON object from name to sources");

    InputBindings bindings;
    for (const auto& [name, list] : root.items()) {
        const std::string where = "\"" + name + "\"";
        if (!list.is_array()) return where + " must be a list of sources";
        // An empty list is accepted: the action then exists with no sources, which Find tells
        // apart from an unknown name.
        std::vector<InputSource> sources;
        for (size_t i = 0; i < list.size(); ++i) {
            SourceResult r = ParseSource(list[i]);
            // Positions count from 1 in messages, so a fault in list[1] of "Submit" is reported as
            // "Submit" source 2.
            if (!r.error.empty())
                return where + " source " + std::to_string(i + 1) + ": " + r.error;
            sources.push_back(std::move(r.source));
        }
        bindings.table_.emplace(name, std::move(sources));
    }
    return bindings;
}

// Gives a usable table whether the file is missing, unreadable or refused. A missing file is an
// ordinary case and logs at info level; the other two log a warning.
InputBindings InputBindings::LoadFile(const std::filesystem::path& file) {
    std::error_code error;
    // With an error code, exists() returns false instead of throwing, so a path that cannot be
    // queried is treated as missing.
    if (!std::filesystem::exists(file, error)) {
        Log::Info("No input bindings at " + file.string() + "; using the built-in bindings");
        return Defaults();
    }
    std::ifstream in(file, std::ios::binary);
    // Opening a directory as a stream can succeed on some platforms, so the stream's state alone
    // does not prove there is a file to read.
    if (!std::filesystem::is_regular_file(file, error) || !in) {
        Log::Warning("Cannot read the input bindings " + file.string() +
                     "; using the built-in bindings");
        return Defaults();
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto parsed = Parse(text);
    // reason points into parsed, so parsed must stay unmoved until the message is built.
    if (auto* reason = std::get_if<std::string>(&parsed)) {
        Log::Warning("Input bindings " + file.string() + " refused: " + *reason +
                     "; using the built-in bindings");
        return Defaults();
    }
    return std::get<InputBindings>(std::move(parsed));
}

// Returns null for an unknown name. The pointer refers into this object's table, so it must not
// outlive the bindings; calling this on the temporary from Defaults() would leave it dangling.
const std::vector<InputSource>* InputBindings::Find(std::string_view name) const {
    auto it = table_.find(name);
    return it == table_.end() ? nullptr : &it->second;
}

}  // namespace engine
