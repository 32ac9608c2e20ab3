#pragma once

#include <cstdint>

namespace engine {

/// The length of one physics step, in seconds. Physics behaviour is tuned to it: never vary it.
constexpr float kFixedStep = 0.02f;

/// Game time as the components see it.
struct Time {
    /// Seconds the current step covers: the frame time in frame steps, kFixedStep in physics steps.
    float deltaTime = 0;
    /// Game seconds since the engine started, at the current step.
    double time = 0;
    /// Game seconds of the physics steps run so far.
    double fixedTime = 0;
    /// Frames run so far (the current one included while it runs).
    int64_t frameCount = 0;
    /// True while the physics steps of a frame run.
    bool inFixedStep = false;
};

}  // namespace engine
