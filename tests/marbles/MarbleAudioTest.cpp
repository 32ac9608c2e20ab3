#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/GlobalSoundManagerScript.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "marbles/MarbleAudio.h"
#include "tests/marbles/MarbleFxField.h"

namespace marblefx_test {
namespace {

using tumblewick::AudioAdjustmentSettings;
using tumblewick::ClampAndInterpolate;
using tumblewick::MarbleAudio;

constexpr float kRadius = 0.25f;
// Centre height of a marble resting on a track whose top is at y = 0.
constexpr float kOnTrack = kRadius + 0.01f;

struct InterpolateCase {
    float value, speed;
    AudioAdjustmentSettings settings;
    float dt, expected;
};

// Names the case in test names and failure messages.
void PrintTo(const InterpolateCase& c, std::ostream* os) {
    *os << "value " << c.value << ", speed " << c.speed << ", dt " << c.dt;
}

class ClampAndInterpolateTest : public testing::TestWithParam<InterpolateCase> {};

TEST_P(ClampAndInterpolateTest, MovesTowardTheClampedTargetByAFractionOfTheDistance) {
    const InterpolateCase& c = GetParam();
    EXPECT_NEAR(ClampAndInterpolate(c.value, c.speed, c.settings, c.dt), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClampAndInterpolateTest,
    testing::Values(
        // Rolling volume at speed 3: target 0.5 (clamped from 2), half the way in 0.02 s.
        InterpolateCase{1, 3, MarbleAudio::k_GroundedRollingVolume, 0.02f, 0.75f},
        // Rolling pitch at speed 3 (the model passes half the speed): target 1.25.
        InterpolateCase{1, 1.5f, MarbleAudio::k_GroundedRollingPitch, 0.02f, 1.075f},
        // Slow marble: pitch target held at the lower bound 0.85.
        InterpolateCase{1, 0.75f, MarbleAudio::k_GroundedRollingPitch, 0.02f, 0.955f},
        // A step long enough to overshoot lands exactly on the target.
        InterpolateCase{0, 3, MarbleAudio::k_GroundedRollingVolume, 1, 0.5f},
        // Impact pitch changes at once whatever the step: the fraction is clamped to 1.
        InterpolateCase{1, 0.5f, MarbleAudio::k_ImpactPitch, 0.02f, 0.8f},
        InterpolateCase{1, 3, MarbleAudio::k_ImpactPitch, 0.02f, 2}));

struct Heard {
    bool rolling = false, knock = false, click = false, bounce = false, drain = false;
    bool any() const { return rolling || knock || click || bounce || drain; }
};

class MarbleAudioTest : public MarbleFxField {
protected:
    static MarbleAudio& Audio(engine::GameObject& marble) {
        return *marble.GetComponent<MarbleAudio>();
    }
    static engine::Rigidbody2D& Body(engine::GameObject& marble) {
        return *marble.GetComponent<engine::Rigidbody2D>();
    }
    // A marble on a flat track moving right at speed, already rolling without slipping.
    engine::GameObject& Roller(float x, float speed) {
        engine::GameObject& marble = Marble({x, kOnTrack}, {speed, 0});
        Body(marble).SetAngularVelocity(-speed / kRadius * 180 / std::numbers::pi_v<float>);
        return marble;
    }
    // A marble floating free of gravity at velocity.
    engine::GameObject& Floater(engine::Vec2 position, engine::Vec2 velocity) {
        engine::GameObject& marble = Marble(position, velocity);
        Body(marble).SetGravityScale(0);
        return marble;
    }
    Heard RunBusyField(const std::vector<engine::GameObject*>& marbles);
};

// Marbles landing on a track, clashing head-on and dropping onto the bumper, for two seconds;
// what each kind of source played at any frame.
Heard MarbleAudioTest::RunBusyField(const std::vector<engine::GameObject*>& marbles) {
    Heard heard;
    for (double t = 0; t < 2; t += 1.0 / 60) {
        RunFrames(1.0 / 60);
        for (engine::GameObject* marble : marbles) {
            const MarbleAudio& audio = *marble->GetComponent<MarbleAudio>();
            heard.rolling |= audio.rollingAudioSource->isPlaying();
            heard.knock |= audio.impactAudioSource->isPlaying();
            heard.click |= audio.ballsTouchSource->isPlaying();
            heard.bounce |= audio.bounceSource->isPlaying();
            heard.drain |= audio.ballDrainSource->isPlaying();
        }
    }
    for (engine::GameObject* marble : marbles) {
        marble->GetComponent<MarbleAudio>()->PlayDrain();
        heard.drain |= marble->GetComponent<MarbleAudio>()->ballDrainSource->isPlaying();
    }
    return heard;
}

class BusyFieldTest : public MarbleAudioTest, public testing::WithParamInterface<bool> {};

TEST_P(BusyFieldTest, EveryMarbleSoundPlaysOnlyWithSoundEffectsOn) {
    const bool on = GetParam();
    SetSoundEffects(on);
    Track({0, -0.2f}, {14, 0.4f});
    Bumper({5, 0.8f});
    std::vector<engine::GameObject*> marbles = {
        &Marble({-4, 2}),                 // lands with a knock, then rolls
        &Roller(-2, 3),                   // rolls into the next one: a click
        &Roller(0, -3), &Marble({5, 3}),  // drops onto the bumper
    };
    const Heard heard = RunBusyField(marbles);
    if (on) {
        EXPECT_TRUE(heard.rolling);
        EXPECT_TRUE(heard.knock);
        EXPECT_TRUE(heard.click);
        EXPECT_TRUE(heard.bounce);
        EXPECT_TRUE(heard.drain);
    } else {
        EXPECT_FALSE(heard.rolling);
        EXPECT_FALSE(heard.knock);
        EXPECT_FALSE(heard.click);
        EXPECT_FALSE(heard.bounce);
        EXPECT_FALSE(heard.drain);
    }
}

INSTANTIATE_TEST_SUITE_P(SoundEffects, BusyFieldTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "On" : "Off";
                         });

TEST_F(MarbleAudioTest, ARollingStartNeedsMoreThanSpeedTwo) {
    Track({0, -0.2f}, {40, 0.4f});
    engine::GameObject& fast = Roller(-15, 3);
    engine::GameObject& slow = Roller(5, 1.5f);
    RunFrames(0.1);
    EXPECT_TRUE(Audio(fast).m_IsGrounded1);
    EXPECT_TRUE(Audio(fast).wasGrounded);
    EXPECT_TRUE(Audio(fast).rollingAudioSource->isPlaying());
    EXPECT_TRUE(Audio(slow).m_IsGrounded1);
    EXPECT_FALSE(Audio(slow).wasGrounded);
    EXPECT_FALSE(Audio(slow).rollingAudioSource->isPlaying());
    // Rolling on, volume and pitch settle on the speed's targets.
    RunFrames(0.5);
    EXPECT_NEAR(Audio(fast).m_Speed, 3, 0.15f);
    EXPECT_NEAR(Audio(fast).rollingAudioSource->volume(), 0.5f, 0.01f);
    EXPECT_NEAR(Audio(fast).rollingAudioSource->pitch(), 1.25f, 0.07f);
    EXPECT_NEAR(Audio(slow).rollingAudioSource->volume(), 0.5f, 0.01f);
    EXPECT_NEAR(Audio(slow).rollingAudioSource->pitch(), 0.85f, 0.01f);
}

TEST_F(MarbleAudioTest, LeavingTheTrackStopsTheRollingSound) {
    Track({0, -0.2f}, {4, 0.4f});
    engine::GameObject& marble = Roller(0.5f, 3);
    RunFrames(0.2);
    ASSERT_TRUE(Audio(marble).rollingAudioSource->isPlaying());
    RunFrames(0.8);  // past the end of the track, falling
    EXPECT_FALSE(Audio(marble).m_IsGrounded1);
    EXPECT_FALSE(Audio(marble).wasGrounded);
    EXPECT_FALSE(Audio(marble).rollingAudioSource->isPlaying());
}

TEST_F(MarbleAudioTest, TheGroundProbeIgnoresSurfacesOffTheTrackLayers) {
    engine::GameObject& floor = Track({0, -0.2f}, {10, 0.4f});
    floor.SetLayer(0);
    engine::GameObject& marble = Roller(0, 3);
    RunFrames(0.2);
    EXPECT_FALSE(Audio(marble).m_IsGrounded1);
    EXPECT_FALSE(Audio(marble).rollingAudioSource->isPlaying());
}

struct ClashCase {
    float speed;
    float pitch;
};

// Names the case in test names and failure messages.
void PrintTo(const ClashCase& c, std::ostream* os) {
    *os << "speed " << c.speed;
}

class MarbleClashTest : public MarbleAudioTest, public testing::WithParamInterface<ClashCase> {};

TEST_P(MarbleClashTest, TwoMarblesMeetingClickAtFullVolumeWithTheirSpeedsPitch) {
    const ClashCase& c = GetParam();
    engine::GameObject& left = Floater({-1, 5}, {c.speed, 0});
    engine::GameObject& right = Floater({1, 5}, {-c.speed, 0});
    for (int frame = 0; frame < 600 && !Audio(left).ballsTouchSource->isPlaying(); ++frame)
        RunFrames(1.0 / 60);
    for (engine::GameObject* marble : {&left, &right}) {
        EXPECT_TRUE(Audio(*marble).ballsTouchSource->isPlaying());
        EXPECT_FLOAT_EQ(Audio(*marble).ballsTouchSource->pitch(), c.pitch);
        EXPECT_FALSE(Audio(*marble).impactAudioSource->isPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, MarbleClashTest,
                         testing::Values(ClashCase{0.5f, 0.8f}, ClashCase{1.8f, 1.5f},
                                         ClashCase{3, 2}));

TEST_F(MarbleAudioTest, TheBumperBouncesWithItsOwnClipPitchAndVolume) {
    Bumper({3.8f, 5});
    engine::GameObject& marble = Floater({0, 5}, {10, 0});
    for (int frame = 0; frame < 120 && !Audio(marble).bounceSource->isPlaying(); ++frame)
        RunFrames(1.0 / 60);
    const std::vector<engine::AudioClipPtr> playing = Audio(marble).bounceSource->playingClips();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->Name(), "BumperBounce");
    EXPECT_NEAR(Audio(marble).bounceSource->pitch(), 0.5f, 1e-3f);
    EXPECT_NEAR(Audio(marble).bounceSource->volume(), 0.5f, 1e-3f);
    EXPECT_FALSE(Audio(marble).impactAudioSource->isPlaying());
}

TEST_F(MarbleAudioTest, AKnockIsRefusedWhenTheLimiterHasNoVoiceLeft) {
    auto& limiter = Get<tumblewick::GlobalSoundManagerScript>("Main Camera");
    engine::AudioSource& hog = engine.CreateObject("Hog").AddComponent<engine::AudioSource>();
    Track({3, 5}, {0.4f, 2}, 0, "Wall");
    engine::GameObject& marble = Floater({2, 5}, {6, 0});
    // Every voice the last frame freed is taken again before the next frame runs.
    for (int frame = 0; frame < 20; ++frame) {
        while (limiter.TryPlay(hog)) {
        }
        engine.RunFrame(1.0 / 60);
    }
    EXPECT_NE(Audio(marble).m_Speed, 6.0f);  // it did hit the wall
    EXPECT_FALSE(Audio(marble).impactAudioSource->isPlaying());
}

TEST_F(MarbleAudioTest, TheDrainSkipsTheLimiterButNotTheSoundEffectsSetting) {
    auto& limiter = Get<tumblewick::GlobalSoundManagerScript>("Main Camera");
    engine::AudioSource& hog = engine.CreateObject("Hog").AddComponent<engine::AudioSource>();
    engine::GameObject& marble = Floater({0, 5}, {0, 0});
    RunFrames(1.0 / 60);
    for (int i = 0; i < limiter.maxSounds; ++i) ASSERT_TRUE(limiter.TryPlay(hog));
    Audio(marble).PlayDrain();
    EXPECT_TRUE(Audio(marble).ballDrainSource->isPlaying());
    Audio(marble).ballDrainSource->Stop();
    SetSoundEffects(false);
    Audio(marble).PlayDrain();
    EXPECT_FALSE(Audio(marble).ballDrainSource->isPlaying());
}

}  // namespace
}  // namespace marblefx_test
