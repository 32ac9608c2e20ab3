/*
 * Checks what becomes of a marble's particle emitter when the marble goes and when it stays. One
 * test detaches the emitter before destroying the marble, then expects it to stay where the marble
 * last was, without a parent, and to vanish after its fade time; the other never detaches it and
 * expects it to remain a child. Both watch it through an engine::Ref, which tests false once the
 * object is gone.
 */
#include <gtest/gtest.h>

#include "engine/graphics/ParticleSystem.h"
#include "marbles/ParticleEmitterDeathScript.h"
#include "tests/marbles/MarbleFxField.h"

namespace marblefx_test {
namespace {

class EmitterTest : public MarbleFxField {};

TEST_F(EmitterTest, AMarbleRemovedLeavesItsParticlesToFadeForOneAndAHalfSeconds) {
    engine::GameObject& marble = engine.CreateObject("TheBall(Clone)");
    marble.SetPosition({1, 2, 0});
    engine::GameObject& emitterObject = engine.CreateObject("Particle System", &marble);
    auto& particles = emitterObject.AddComponent<engine::ParticleSystem>();
    particles.emissionRate = 40;
    particles.startLifetime = 3;
    auto& death = emitterObject.AddComponent<tumblewick::ParticleEmitterDeathScript>();
    engine::Ref<engine::GameObject> emitter = &emitterObject;
    RunFrames(0.5);
    const int alive = particles.particleCount();
    ASSERT_GT(alive, 0);

    // What the marble does as it goes: detach the emitter, then vanish, in the last motion.
    marble.SetPosition({4, -1, 0});
    death.DetachEmitter();
    engine.Destroy(marble);
    RunFrames(1.0 / 60);
    ASSERT_TRUE(emitter);
    EXPECT_EQ(emitter->parent(), nullptr);
    EXPECT_NEAR(emitter->position().x, 4, 1e-5f);
    EXPECT_NEAR(emitter->position().y, -1, 1e-5f);
    EXPECT_FALSE(particles.isPlaying());

    // Together with the 1/60 s above this makes 1.32 s since the detach, short of the 1.5 s, and
    // the 0.3 s below makes 1.62 s, past it.
    RunFrames(1.3);
    ASSERT_TRUE(emitter);
    EXPECT_GT(particles.particleCount(), 0);
    EXPECT_LE(particles.particleCount(), alive + 1);  // nothing new was emitted
    RunFrames(0.3);
    EXPECT_FALSE(emitter);
}

TEST_F(EmitterTest, AnEmitterThatWasNotDetachedStaysAsLongAsItsMarble) {
    engine::GameObject& marble = engine.CreateObject("TheBall(Clone)");
    engine::GameObject& emitterObject = engine.CreateObject("Particle System", &marble);
    emitterObject.AddComponent<engine::ParticleSystem>();
    emitterObject.AddComponent<tumblewick::ParticleEmitterDeathScript>();
    engine::Ref<engine::GameObject> emitter = &emitterObject;
    RunFrames(3);
    EXPECT_TRUE(emitter);
    EXPECT_EQ(emitter->parent(), &marble);
}

}  // namespace
}  // namespace marblefx_test
