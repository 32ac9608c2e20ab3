#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// How key and controller names are stored and compared: ASCII letters in lower case, so
/// "Left Shift", "left shift" and "LEFT SHIFT" are one key.
std::string NormalizeControlName(std::string_view name);

/// One physical input feeding a named button or axis.
struct InputSource {
    /// What kind of control the source reads.
    enum class Kind {
        /// A key: 1 while held.
        Key,
        /// Two keys: +1 while the positive one is held, -1 for the negative one, 0 for both.
        KeyPair,
        /// A controller button on any controller: 1 while held.
        PadButton,
        /// A controller stick or trigger axis, the largest deflection over all controllers.
        PadAxis,
        /// The vertical mouse wheel movement of the frame (one notch is 1 before scaling).
        MouseWheel,
    };

    /// What kind of control the source reads.
    Kind kind = Kind::Key;
    /// The key, positive key, controller button or controller axis, lower case ("left shift",
    /// "a", "leftx"); empty for the wheel.
    std::string name;
    /// The negative key of a key pair; empty otherwise.
    std::string negativeName;
    /// Multiplies the value before it is clamped to [-1, 1]; negative turns the axis round.
    float scale = 1;
    /// Controller axes: deflections up to this size read 0, the rest is rescaled to [0, 1].
    float deadZone = 0;

    bool operator==(const InputSource&) const = default;
};

/// The table from button and axis names ("Submit", "Horizontal", ...) to their sources.
/// Names are matched exactly; key and controller names are stored in lower case.
///
/// The file is one JSON object from name to a list of sources, each one of
///   {"key": "Return"}                    {"negativeKey": "A", "positiveKey": "D"}
///   {"padButton": "a"}                   {"padAxis": "leftx", "deadZone": 0.15}
///   {"mouseWheel": "y"}
/// with an optional "scale" (default 1). Controller names are SDL's ("a", "dpup", "lefty",
/// "righttrigger"); key names are SDL's key names, in any case.
class InputBindings {
public:
    /// Where the table lives below the content folder.
    static constexpr std::string_view kContentPath = "Input/Bindings.json";
    /// Dead zone of controller axes that do not give one.
    static constexpr float kDefaultDeadZone = 0.15f;

    /// The built-in table, the same as the shipped content file.
    static InputBindings Defaults();
    /// The table in the JSON text, or a one-line reason naming the binding and source at fault.
    static std::variant<InputBindings, std::string> Parse(std::string_view json);
    /// The table in the file; the built-in one (and a log line) when the file is missing,
    /// unreadable or wrong.
    static InputBindings LoadFile(const std::filesystem::path& file);

    /// The sources bound to name, or nullptr when no such button or axis exists.
    const std::vector<InputSource>* Find(std::string_view name) const;

    bool operator==(const InputBindings&) const = default;

private:
    std::map<std::string, std::vector<InputSource>, std::less<>> table_;
};

}  // namespace engine
