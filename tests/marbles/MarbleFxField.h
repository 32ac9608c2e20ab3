#pragma once

#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"
#include "tests/core/GameSceneFixture.h"

namespace marblefx_test {

/// The real game scene with the physics layers of the content, sound effects on, and helpers
/// to put marbles and tracks into it.
class MarbleFxField : public core_test::GameSceneTest {
protected:
    void SetUp() override;

    /// A marble like the game's: a dynamic ball on the marble layer named "TheBall(Clone)",
    /// with its five sources and the sound model.
    engine::GameObject& Marble(engine::Vec2 position, engine::Vec2 velocity = {0, 0});
    /// A static track surface on the "Slide Layer": a box of size centred at position, turned by
    /// degrees.
    engine::GameObject& Track(engine::Vec2 position, engine::Vec2 size, float degrees = 0,
                              const std::string& name = "Track");
    /// The shipped bumper piece (its collider is on its child "Bumper") centred at position.
    engine::GameObject& Bumper(engine::Vec2 position);
    /// Switches sound effects on or off through the options toggle, as the player does.
    void SetSoundEffects(bool on);
    /// Runs frames of 1/60 s for about seconds.
    void RunFrames(double seconds);
};

}  // namespace marblefx_test
