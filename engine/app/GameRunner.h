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

/// Runs frames until the game asks to quit, the front end closes or a limit is reached, then
/// shuts the engine down in order (components are told, the scene is torn down).
/// Returns the number of frames run.
int64_t RunGame(Engine& engine, FrontEnd& frontEnd, const RunLimits& limits);

}  // namespace engine
