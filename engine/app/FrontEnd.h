#pragma once

#include "engine/platform/Clocks.h"

namespace engine {

class Engine;

/// What sits between the game loop and the machine: the window and its events, or nothing at
/// all for headless runs.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    /// Handles the platform's events before a frame; false when the player closed the game.
    virtual bool BeginFrame(Engine& engine) = 0;
    /// Presents what the frame drew.
    virtual void EndFrame(Engine& engine) = 0;
    /// How long the frame about to run lasted, in seconds.
    virtual double NextFrameSeconds() = 0;
};

/// No window, no sound device: every frame lasts exactly 1/60 s and runs as fast as it can.
class HeadlessFrontEnd final : public FrontEnd {
public:
    bool BeginFrame(Engine&) override { return true; }
    void EndFrame(Engine&) override {}
    double NextFrameSeconds() override { return clock_.NextFrameSeconds(); }

private:
    FixedFrameClock clock_;
};

}  // namespace engine
