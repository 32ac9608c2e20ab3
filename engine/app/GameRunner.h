#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class Engine;
class FrontEnd;

/// When a run ends by itself (neither limit: when the game quits or the window closes).
struct RunLimits {
    std::optional<int64_t> frames;
    /// Game seconds.
    std::optional<double> seconds;
};

/// Something that acts on the game before each frame, after the platform's events (the script
/// player).
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    virtual void BeforeFrame(Engine& engine) = 0;
};

/// Runs frames until the game asks to quit, the front end closes or a limit is reached, then
/// shuts the engine down in order (components are told, the scene is torn down). Each frame:
/// the input frame starts, the front end takes the platform's events, the driver (if any) acts,
/// the engine runs the frame, the front end presents it. While the application is paused no
/// frame runs and no game time passes; the front end still takes the platform's events and
/// waits in its EndFrame. Returns the number of frames run.
int64_t RunGame(Engine& engine, FrontEnd& frontEnd, const RunLimits& limits,
                FrameDriver* driver = nullptr);

}  // namespace engine
