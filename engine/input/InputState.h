#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/input/ButtonState.h"
#include "engine/input/InputBindings.h"
#include "engine/input/TouchList.h"
#include "engine/math/Vec.h"

namespace engine {

/// Which way up the device is held. Desktops have no sensor and stay Unknown.
enum class DeviceOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown,
};

/// Everything the player did, as the game sees it in the current frame.
///
/// Frame protocol: BeginFrame() rolls the previous frame's edges away, then the frame's events
/// are fed in, either from SDL (SdlInput) or by the Inject calls (tests, the script player),
/// which are the same path, then the game asks its questions. Queries never change anything.
///
/// Positions are screen pixels with the origin at the bottom left. A press and its release
/// arriving in the same frame read as down in that frame and up in the next (touches: began,
/// then ended or cancelled), so nothing shorter than a frame is ever lost.
class InputState {
public:
    /// Mouse buttons the game knows: 0 left, 1 right, 2 middle.
    static constexpr int kMouseButtons = 3;
    /// Analog values at least this far from 0 count as a pressed button.
    static constexpr float kAxisPressPoint = 0.5f;

    /// Starts with nothing held, using the given table of named buttons and axes.
    explicit InputState(InputBindings bindings = InputBindings::Defaults());

    /// Replaces the table of named buttons and axes; held controls stay held.
    void SetBindings(InputBindings bindings) { bindings_ = std::move(bindings); }
    /// The binding table in use.
    const InputBindings& bindings() const { return bindings_; }

    // --- The frame ----------------------------------------------------------------------------

    /// Starts a frame: ended touches leave, the rest turn stationary, edges, deltas, the wheel
    /// and the typed text are cleared. Call once before feeding the frame's events.
    void BeginFrame();

    // --- Feeding events -----------------------------------------------------------------------

    /// A touch report: Began, Moved, Ended or Cancelled at (x, y) in pixels.
    void InjectTouch(int64_t id, TouchPhase phase, float x, float y);
    /// The mouse moved to (x, y) in pixels.
    void InjectMouseMove(float x, float y);
    /// Mouse button 0, 1 or 2 went down or up; other numbers are logged and ignored.
    void InjectMouseButton(int button, bool down);
    /// The vertical wheel turned by dy notches (positive away from the player).
    void InjectWheel(float dy);
    /// A key, by its SDL name in any case ("Escape", "left shift"), went down or up.
    void InjectKey(std::string_view name, bool down);
    /// Text the player typed (UTF-8), appended to this frame's text.
    void InjectText(std::string_view utf8);
    /// Presses or releases a named button directly, as if one of its sources did.
    void InjectButton(std::string_view name, bool down);
    /// Holds a named axis at value (clamped to [-1, 1]) until it is injected again.
    void InjectAxis(std::string_view name, float value);
    /// A button ("a", "dpup", ...) of controller pad went down or up.
    void InjectPadButton(int pad, std::string_view name, bool down);
    /// An axis ("leftx", "lefttrigger", ...) of controller pad moved to value in [-1, 1],
    /// before any dead zone.
    void InjectPadAxis(int pad, std::string_view name, float value);
    /// Controller pad went away: its buttons are released and its axes return to rest.
    void RemovePad(int pad);
    /// The device sensor reports a new orientation.
    void SetDeviceOrientation(DeviceOrientation orientation) { orientation_ = orientation; }

    // --- Touches ------------------------------------------------------------------------------

    /// Number of touches in this frame, including those that ended in it.
    int touchCount() const { return touches_.count(); }
    /// The touch at index, in the order the fingers arrived; a default touch (logged) when out
    /// of range.
    Touch GetTouch(int index) const { return touches_.Get(index); }

    // --- Mouse --------------------------------------------------------------------------------

    /// The mouse position in pixels, origin bottom left.
    Vec2 mousePosition() const { return mousePosition_; }
    /// Mouse button held (0 left, 1 right, 2 middle).
    bool GetMouseButton(int button) const;
    /// Mouse button went down in this frame.
    bool GetMouseButtonDown(int button) const;
    /// Mouse button went up in this frame.
    bool GetMouseButtonUp(int button) const;
    /// Wheel notches turned in this frame, positive away from the player.
    float mouseWheelDelta() const { return wheel_; }

    // --- Keys and text ------------------------------------------------------------------------

    /// The key (SDL name, any case) is held.
    bool GetKey(std::string_view name) const;
    /// The key went down in this frame.
    bool GetKeyDown(std::string_view name) const;
    /// The key went up in this frame.
    bool GetKeyUp(std::string_view name) const;
    /// The UTF-8 text typed in this frame.
    const std::string& inputText() const { return text_; }
    /// Set by the user interface while one of its text fields has the keyboard. Nothing here
    /// is switched off by it: keys still read as usual and each binding decides.
    void SetTextFieldHasKeyboard(bool has) { textFieldHasKeyboard_ = has; }
    /// Whether a text field has the keyboard.
    bool textFieldHasKeyboard() const { return textFieldHasKeyboard_; }

    // --- Named buttons and axes ---------------------------------------------------------------

    /// The named button is held. Unknown names read false and are logged once.
    bool GetButton(std::string_view name) const;
    /// The named button went down in this frame.
    bool GetButtonDown(std::string_view name) const;
    /// The named button went up in this frame.
    bool GetButtonUp(std::string_view name) const;
    /// The named axis in [-1, 1]: the source with the largest deflection wins. Keys give -1, 0
    /// or 1 times their scale at once, without smoothing. Unknown names read 0, logged once.
    float GetAxis(std::string_view name) const;

    // --- Device -------------------------------------------------------------------------------

    /// Which way up the device is held.
    DeviceOrientation deviceOrientation() const { return orientation_; }

private:
    /// An analog control with its value at the end of the previous frame.
    struct AnalogState {
        float value = 0;
        float previous = 0;
    };
    struct PadState {
        std::map<std::string, ButtonState, std::less<>> buttons;
        std::map<std::string, AnalogState, std::less<>> axes;
        bool removed = false;
    };
    /// A named button or axis folded over all its sources.
    struct Reading {
        float value = 0;
        bool wasHeld = false;
        bool held = false;
        bool down = false;
        bool up = false;
        /// Keeps candidate (clamped) as the value if it is the largest deflection so far.
        void Offer(float candidate);
        /// A digital source: worth scale while held, with its edges.
        void AddButton(const ButtonState& b, float scale);
        /// An analog source, now and at the end of the previous frame.
        void AddAnalog(float now, float before);
    };

    const ButtonState* FindKey(std::string_view name) const;
    const ButtonState* MouseButton(int button) const;
    /// True for 0, 1 and 2; other numbers are logged once.
    bool IsMouseButton(int button) const;
    /// True for a name in the table; other names are logged once.
    bool IsBound(std::string_view name) const;
    /// The named binding over all its sources, or nothing (logged once) for an unknown name.
    Reading Read(std::string_view name) const;
    void ReadSource(const InputSource& source, Reading& reading) const;
    /// Logs the problem once per subject, so a query made every frame does not flood the log.
    void WarnOnce(const std::string& subject, const std::string& message) const;

    InputBindings bindings_;
    TouchList touches_;
    Vec2 mousePosition_;
    std::array<ButtonState, kMouseButtons> mouseButtons_;
    float wheel_ = 0;
    float previousWheel_ = 0;
    std::map<std::string, ButtonState, std::less<>> keys_;
    std::string text_;
    std::map<std::string, ButtonState, std::less<>> injectedButtons_;
    std::map<std::string, AnalogState, std::less<>> injectedAxes_;
    std::map<int, PadState> pads_;
    bool textFieldHasKeyboard_ = false;
    DeviceOrientation orientation_ = DeviceOrientation::Unknown;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
