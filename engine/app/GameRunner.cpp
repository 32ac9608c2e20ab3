#include "engine/app/GameRunner.h"

#include "engine/app/Application.h"
#include "engine/app/FrontEnd.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

namespace engine {

int64_t RunGame(Engine& engine, FrontEnd& frontEnd, const RunLimits& limits, FrameDriver* driver) {
    InputState& input = engine.Service<Input>().state();
    int64_t frames = 0;
    while (!engine.quitRequested()) {
        if (limits.frames && frames >= *limits.frames) break;
        // A little slack so 60 frames of 1/60 s count as one second despite rounding.
        if (limits.seconds && engine.time().time + 1e-9 >= *limits.seconds) break;
        input.BeginFrame();
        if (!frontEnd.BeginFrame(engine)) break;
        const double seconds = frontEnd.NextFrameSeconds();
        // Minimised or hidden, the game does not step: the time away is counted once, by the
        // game when it hears of the resume (offline earnings), not also by frames run meanwhile.
        if (engine.Service<Application>().isPaused()) {
            frontEnd.EndFrame(engine);
            continue;
        }
        if (driver) driver->BeforeFrame(engine);
        engine.RunFrame(seconds);
        frontEnd.EndFrame(engine);
        ++frames;
    }
    engine.Shutdown();
    return frames;
}

}  // namespace engine
