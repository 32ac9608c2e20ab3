/*
 * Runs a particle system frame by frame through the engine and tests its emission, lifetimes,
 * limits, movement and trails. The fixture sets up a steady stream of motionless particles that
 * play by default. Tests that need an exact number of particles call Stop first, which ends the
 * stream but leaves Emit working, and then add their own burst. Positions are read from the bounds
 * of the live particles.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/null/NullRenderDevice.h"
#include "tests/engine/graphics/GraphicsScenes.h"

namespace engine {
namespace {

// At the fixture's rate of 50 a second, one frame emits one particle, which keeps the expected
// counts easy to work out.
constexpr double kFrame = 0.02;

class Particles : public testing::Test {
protected:
    void SetUp() override {
        emitter = &e.CreateObject("Marble trail");
        particles = &emitter->AddComponent<ParticleSystem>();
        particles->emissionRate = 50;
        particles->startLifetime = 0.5f;
        particles->startSpeed = 0;
    }
    void Run(double seconds) {
        // The division can land just beside a whole number, so it is rounded; cutting it off could
        // lose a frame.
        for (int i = 0; i < std::lround(seconds / kFrame); ++i) e.RunFrame(kFrame);
    }
    Engine e;
    GameObject* emitter = nullptr;
    ParticleSystem* particles = nullptr;
};

TEST_F(Particles, PlayEmitsAtTheRateAndParticlesDieAtTheirLifetime) {
    Run(0.2);
    EXPECT_TRUE(particles->isPlaying());  // plays from the start by default
    // 0.2 seconds is 10 frames of one particle each, and none has reached its lifetime of 0.5 yet.
    // The margin of 1 allows for births and deaths at the edge of a frame.
    EXPECT_NEAR(particles->particleCount(), 10, 1);
    Run(1);
    // Only the last half second's particles are still alive.
    EXPECT_NEAR(particles->particleCount(), 25, 1);
}

TEST_F(Particles, StopEndsEmissionAndLetsTheLiveOnesPlayOut) {
    Run(0.3);
    particles->Stop();
    EXPECT_FALSE(particles->isPlaying());
    int left = particles->particleCount();
    EXPECT_GT(left, 0);
    // At the stop the particles are up to 0.3 seconds old. After 0.3 more, those that were older
    // than 0.2 are gone and the rest still live; another 0.3 takes the youngest past 0.5.
    Run(0.3);
    EXPECT_LT(particles->particleCount(), left);
    EXPECT_TRUE(particles->IsAlive());
    Run(0.3);
    EXPECT_EQ(particles->particleCount(), 0);
    EXPECT_FALSE(particles->IsAlive());
    particles->Play();
    Run(0.1);
    EXPECT_GT(particles->particleCount(), 0);
    // With true, the live particles are removed at once instead of playing out.
    particles->Stop(true);
    EXPECT_EQ(particles->particleCount(), 0);
}

TEST_F(Particles, StoppingBeforeTheFirstFrameKeepsItFromStarting) {
    // Playing by default must not override a Stop made before any frame has run.
    particles->Stop();
    Run(0.2);
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_EQ(particles->particleCount(), 0);
}

TEST_F(Particles, BurstsAreCappedAtTheLimit) {
    particles->Stop();
    particles->maxParticles = 30;
    particles->Emit(20);
    particles->Emit(20);
    // The second burst is cut short rather than refused: 20 are there, so 10 of its 20 fit.
    EXPECT_EQ(particles->particleCount(), 30);
}

TEST_F(Particles, EmittedParticlesStayInTheWorldWhenTheEmitterMoves) {
    particles->Stop();
    particles->startSize = 0.4f;
    emitter->SetPosition({2, 1, 0});
    particles->Emit(5);
    Rect before = particles->bounds();
    // With start speed 0 the five particles lie on one spot, so the bounds are those of a single
    // one.
    EXPECT_NEAR(before.width, 0.4f, 1e-5f);  // start size is the diameter
    EXPECT_NEAR(before.Center().x, 2, 1e-5f);
    emitter->SetPosition({50, 50, 0});  // the dying marble's last motion
    // One frame lets the system see the moved emitter, and is far shorter than the particles'
    // lifetime of 0.5.
    e.RunFrame(kFrame);
    EXPECT_NEAR(particles->bounds().Center().x, 2, 1e-5f);
    EXPECT_NEAR(particles->bounds().Center().y, 1, 1e-5f);
}

TEST_F(Particles, GravityAndSpeedMoveParticles) {
    particles->Stop();
    // Long enough for the particle to outlive the run; at the fixture's 0.5 it could die just as
    // it is measured.
    particles->startLifetime = 10;
    particles->gravity = {0, -10};
    particles->Emit(1);
    Run(0.5);
    // Fallen by about g t^2 / 2 (stepped per frame, so a little more).
    EXPECT_NEAR(particles->bounds().Center().y, -1.25f, 0.1f);
}

TEST_F(Particles, TrailsDrawFadingPathsBehindMovingParticles) {
    NullRenderDevice device(640, 360);
    FrameRenderer frame(device);
    enginetest::AddMainCamera(e);
    particles->Stop();
    particles->startLifetime = 10;
    particles->startSpeed = 2;
    particles->spreadDegrees = 0;  // straight up
    particles->Emit(3);
    Run(0.3);
    Graphics& graphics = e.Service<Graphics>();
    int plain = graphics.RenderFrame(frame).triangles;
    // Without trails, three particles moving together are only as high as one of them.
    float plainHeight = particles->bounds().height;

    particles->trails = true;
    // At speed 2 the particles climb another 0.6 units, which leaves room for a path clearly
    // longer than the 0.3 asked for below.
    Run(0.3);
    int trailed = graphics.RenderFrame(frame).triangles;
    EXPECT_GT(trailed, plain);
    EXPECT_GT(particles->bounds().height, plainHeight + 0.3f);  // the path reaches back down
    EXPECT_EQ(graphics.lastFrameStats().geometryCalls, 1);      // still one batch
}

}  // namespace
}  // namespace engine
