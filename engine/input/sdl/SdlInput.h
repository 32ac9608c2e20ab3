#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "engine/math/Vec.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class InputState;

/// Whether SDL knows a key by this name, in any case ("Escape", "left shift", "F").
bool IsKeyName(std::string_view name);

/// The window's size in SDL's points (what mouse events use) and in drawable pixels (what the
/// game uses); the two differ on HiDPI screens.
struct WindowMetrics {
    /// Width in points.
    int pointsWidth = 1;
    /// Height in points.
    int pointsHeight = 1;
    /// Width in pixels.
    int pixelsWidth = 1;
    /// Height in pixels.
    int pixelsHeight = 1;

    bool operator==(const WindowMetrics&) const = default;
};

/// Feeds SDL's events into an InputState through its Inject calls, so SDL input and injected
/// input take the same path. Owns the game controllers it opens.
class SdlInput {
public:
    /// Feeds input; it must outlive this object.
    explicit SdlInput(InputState& input) : input_(input) {}
    /// Closes every controller this object opened.
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Switches off SDL's mouse events made from touches and touches made from the mouse.
    /// @warning Call before SDL_Init, so SDL never starts emulating.
    static void ConfigureHints();
    /// The current size of window in points and pixels.
    static WindowMetrics MetricsOf(SDL_Window* window);

    /// Sets the window size that positions are converted with; sizes below 1 are refused
    /// (logged). Window resize events update it by themselves.
    void SetWindowMetrics(const WindowMetrics& metrics);
    /// The window size positions are converted with.
    const WindowMetrics& windowMetrics() const { return metrics_; }

    /// Takes one event; events that are not input are ignored. Controllers are opened when
    /// they are added and closed when removed (needs SDL_INIT_GAMECONTROLLER).
    void HandleSdlEvent(const SDL_Event& event);

    /// Number of controllers open now.
    int controllerCount() const { return static_cast<int>(controllers_.size()); }

private:
    struct Finger {
        int64_t id = 0;
        Vec2 position;
    };

    /// A point in window points (origin top left) as screen pixels (origin bottom left).
    Vec2 ToScreen(float x, float y) const;
    void HandleFinger(const SDL_Event& event);
    void HandleControllerDevice(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    /// Every finger down is cancelled: the game lost the touch screen (focus, background).
    void CancelFingers();

    InputState& input_;
    WindowMetrics metrics_;
    /// Fingers down, by SDL touch device and finger; SDL's finger ids repeat across devices.
    std::map<std::pair<int64_t, int64_t>, Finger> fingers_;
    int64_t nextTouchId_ = 1;
    /// Instance ids of the controllers this object opened.
    std::set<int32_t> controllers_;
};

}  // namespace engine
