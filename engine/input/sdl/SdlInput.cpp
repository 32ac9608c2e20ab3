/*
 * Translates SDL events into Inject calls on an InputState, turning window points into bottom-left
 * pixels and SDL's numbers into the game's names on the way. HandleSdlEvent is the entry point: it
 * deals with mouse, wheel, key, text and controller input itself and passes fingers, controller
 * arrival and window changes to helpers. Mouse and finger positions go through ToScreen and depend
 * on the stored window metrics, which start at 1 x 1, so set the real size before feeding events.
 * Fingers and opened controllers are remembered between events, so that a later release, removal
 * or focus loss can be matched to what began earlier.
 */
#include "engine/input/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/input/InputState.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// SDL numbers the buttons left 1, middle 2, right 3; the game's order is left, right, middle.
int GameMouseButton(uint8_t sdlButton) {
    // Buttons beyond these three give -1, which the caller drops before InputState would log them.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

SdlInput::~SdlInput() {
    // Each id in the set stands for exactly one open, so one close per id balances SDL's count. An
    // id SDL no longer has open gives null and is skipped.
    for (int32_t id : controllers_)
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id))
            SDL_GameControllerClose(pad);
}

void SdlInput::ConfigureHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

WindowMetrics SdlInput::MetricsOf(SDL_Window* window) {
    WindowMetrics m;
    SDL_GetWindowSize(window, &m.pointsWidth, &m.pointsHeight);
    SDL_GetWindowSizeInPixels(window, &m.pixelsWidth, &m.pixelsHeight);
    return m;
}

void SdlInput::SetWindowMetrics(const WindowMetrics& m) {
    // One bad dimension refuses the whole set. This also keeps the point sizes at 1 or more, which
    // ToScreen divides by.
    if (m.pointsWidth < 1 || m.pointsHeight < 1 || m.pixelsWidth < 1 || m.pixelsHeight < 1) {
        // A minimised window reports 0 x 0; the last real size keeps positions sensible.
        Log::Warning("Window size " + std::to_string(m.pointsWidth) + "x" +
                     std::to_string(m.pointsHeight) + " points, " + std::to_string(m.pixelsWidth) +
                     "x" + std::to_string(m.pixelsHeight) + " pixels refused for input positions");
        return;
    }
    metrics_ = m;
}

// Scales points to pixels, then flips y. With 800 x 600 points shown on 1600 x 1200 pixels, the
// point (100, 50) becomes x = 100 * 2 = 200 and y = 1200 - 50 * 2 = 1100.
Vec2 SdlInput::ToScreen(float x, float y) const {
    const float sx = static_cast<float>(metrics_.pixelsWidth) / metrics_.pointsWidth;
    const float sy = static_cast<float>(metrics_.pixelsHeight) / metrics_.pointsHeight;
    return {x * sx, static_cast<float>(metrics_.pixelsHeight) - y * sy};
}

void SdlInput::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            // Touch screens are read as touches only; SDL's copies of them as mouse events
            // would press twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            const Vec2 at = ToScreen(event.motion.x, event.motion.y);
            input_.InjectMouseMove(at.x, at.y);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            const Vec2 at = ToScreen(event.button.x, event.button.y);
            // The position goes in before the button, so a press is never paired with the place of
            // an older motion event. It is updated even when the button itself is one the game
            // does not know.
            input_.InjectMouseMove(at.x, at.y);
            const int button = GameMouseButton(event.button.button);
            if (button >= 0) input_.InjectMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            const float dy = event.wheel.preciseY;
            // A flipped wheel reports its movement with the opposite sign; negating it keeps
            // positive away from the player.
            input_.InjectWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -dy : dy);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is for text fields, which get it through SDL_TEXTINPUT.
            if (event.key.repeat) return;
            const char* name = SDL_GetKeyName(event.key.keysym.sym);
            // SDL gives an empty name for keys it cannot name, and those are dropped.
            if (name && *name) input_.InjectKey(name, event.type == SDL_KEYDOWN);
            return;
        }
        case SDL_TEXTINPUT:
            input_.InjectText(event.text.text);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event);
            return;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            HandleControllerDevice(event);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name = SDL_GameControllerGetStringForButton(
                static_cast<SDL_GameControllerButton>(event.cbutton.button));
            if (name)
                input_.InjectPadButton(event.cbutton.which, name,
                                       event.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const char* name = SDL_GameControllerGetStringForAxis(
                static_cast<SDL_GameControllerAxis>(event.caxis.axis));
            // SDL's range is -32768..32767; both ends map to full deflection.
            const float value = std::max(-1.0f, event.caxis.value / 32767.0f);
            // The lowest raw value, -32768, divides to slightly below -1, which is why only the
            // lower end needs the clamp above.
            if (name) input_.InjectPadAxis(event.caxis.which, name, value);
            return;
        }
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            CancelFingers();
            return;
        default:
            return;
    }
}

void SdlInput::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    // The mouse's own simulated touches; the mouse is read as the mouse.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    // Finger positions are fractions of the window.
    const Vec2 at = ToScreen(f.x * static_cast<float>(metrics_.pointsWidth),
                             f.y * static_cast<float>(metrics_.pointsHeight));
    const auto key =
        std::make_pair(static_cast<int64_t>(f.touchId), static_cast<int64_t>(f.fingerId));
    auto it = fingers_.find(key);
    if (event.type == SDL_FINGERDOWN) {
        // A finger that is already known keeps its id; a new one takes the next number, which this
        // object never hands out twice. The game therefore sees these ids and not SDL's.
        if (it == fingers_.end()) it = fingers_.emplace(key, Finger{nextTouchId_++, at}).first;
        it->second.position = at;
        input_.InjectTouch(it->second.id, TouchPhase::Began, at.x, at.y);
        return;
    }
    // Fingers cancelled by CancelFingers are no longer in the map, so their remaining moves and
    // release end here until they are put down again.
    if (it == fingers_.end()) return;
    it->second.position = at;
    if (event.type == SDL_FINGERMOTION) {
        input_.InjectTouch(it->second.id, TouchPhase::Moved, at.x, at.y);
        return;
    }
    // The id is read from the entry, so the report has to come before the erase that invalidates
    // the iterator.
    input_.InjectTouch(it->second.id, TouchPhase::Ended, at.x, at.y);
    fingers_.erase(it);
}

void SdlInput::HandleControllerDevice(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        const int32_t id = event.cdevice.which;
        if (controllers_.erase(id) > 0) {
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id))
                SDL_GameControllerClose(pad);
            Log::Info("Game controller " + std::to_string(id) + " removed");
        }
        // Runs even for a controller this object did not hold, so no button or axis stays stuck
        // under that id. Button and axis events carry the same instance id.
        input_.RemovePad(id);
        return;
    }
    // For an added device, which is the device index, not yet an instance id.
    SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
    if (!pad) {
        Log::Warning("Cannot open game controller " + std::to_string(event.cdevice.which) + ": " +
                     SDL_GetError());
        return;
    }
    // The instance id is what later events and the removal use, so it is the key that gets stored.
    const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL counts opens: a second announcement of the same controller must not keep it twice.
    if (!controllers_.insert(id).second) {
        SDL_GameControllerClose(pad);
        return;
    }
    const char* name = SDL_GameControllerName(pad);
    Log::Info("Game controller " + std::to_string(id) +
              " connected: " + (name ? name : "(unnamed)"));
}

void SdlInput::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            // Moving to a screen of another density changes pixels without changing points.
            if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID))
                SetWindowMetrics(MetricsOf(window));
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            CancelFingers();
            return;
        default:
            return;
    }
}

// Reports each finger at its last stored position, since no event supplies one here. Clearing the
// map afterwards makes a second call, such as focus loss followed by backgrounding, do nothing.
void SdlInput::CancelFingers() {
    for (const auto& [key, finger] : fingers_)
        input_.InjectTouch(finger.id, TouchPhase::Cancelled, finger.position.x, finger.position.y);
    fingers_.clear();
}

// SDL answers SDLK_UNKNOWN for a name it cannot match, and an empty name is turned down without
// asking.
bool IsKeyName(std::string_view name) {
    // SDL's table of names needs no initialised video; it wants a terminated string.
    return !name.empty() && SDL_GetKeyFromName(std::string(name).c_str()) != SDLK_UNKNOWN;
}

}  // namespace engine
