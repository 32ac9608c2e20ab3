/*
 * Tests the limit on how many sounds may run at once, 64 by default. A caller asks TryPlay for a
 * voice and starts its sound only if granted. Grants add up within a frame, and the next frame
 * replaces that sum with a count of what is really playing, so the tests must run frames between
 * asking and reading numSounds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GlobalSoundManagerScript.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "tests/marbles/MarbleFxField.h"

namespace marblefx_test {
namespace {

class VoiceLimiterTest : public MarbleFxField {
protected:
    tumblewick::GlobalSoundManagerScript& Limiter() {
        return Get<tumblewick::GlobalSoundManagerScript>("Main Camera");
    }
    engine::AudioSource& NewSource() {
        return engine.CreateObject("Voice").AddComponent<engine::AudioSource>();
    }
    // Asks count times on fresh sources and plays what is granted; returns the grants.
    int AskAndPlay(int count, std::vector<engine::AudioSource*>& sources) {
        auto knock = engine.Service<engine::Audio>().clips().Get("SFX/Knock1");
        int granted = 0;
        for (int i = 0; i < count; ++i) {
            engine::AudioSource& source = NewSource();
            sources.push_back(&source);
            if (Limiter().TryPlay(source)) {
                ++granted;
                // Playing the clip makes the voice survive the next count; a grant without it is
                // dropped then.
                source.PlayOneShot(knock, 1);
            }
        }
        return granted;
    }
};

TEST_F(VoiceLimiterTest, TheSixtyFifthSoundStartedInAFrameIsRefused) {
    engine::AudioSource& source = NewSource();
    // One source receives all 64 grants without playing anything, which shows that the limit
    // counts grants and not distinct sources.
    for (int i = 0; i < 64; ++i) ASSERT_TRUE(Limiter().TryPlay(source)) << "sound " << i + 1;
    EXPECT_FALSE(Limiter().TryPlay(source));
    EXPECT_FALSE(Limiter().TryPlay(NewSource()));
}

TEST_F(VoiceLimiterTest, SoundsStillPlayingKeepTheirVoicesIntoTheNextFrame) {
    std::vector<engine::AudioSource*> sources;
    EXPECT_EQ(AskAndPlay(70, sources), 64);
    RunFrames(1.0 / 60);
    EXPECT_EQ(Limiter().numSounds, 64);
    // The 64 knocks still sounding use every voice, so even a single request is refused.
    EXPECT_EQ(AskAndPlay(1, sources), 0);
    // Once the knocks have rung out, the next frame's count frees every voice.
    RunFrames(1.0);
    EXPECT_EQ(Limiter().numSounds, 0);
    EXPECT_EQ(AskAndPlay(64, sources), 64);
}

TEST_F(VoiceLimiterTest, GrantedButUnplayedVoicesAreFreedAtTheNextFrame) {
    engine::AudioSource& source = NewSource();
    for (int i = 0; i < 64; ++i) ASSERT_TRUE(Limiter().TryPlay(source));
    RunFrames(1.0 / 60);
    EXPECT_EQ(Limiter().numSounds, 0);
    EXPECT_TRUE(Limiter().TryPlay(source));
}

TEST_F(VoiceLimiterTest, ADestroyedSourceGivesItsVoiceBack) {
    std::vector<engine::AudioSource*> sources;
    ASSERT_EQ(AskAndPlay(64, sources), 64);
    engine.Destroy(sources.front()->gameObject());
    RunFrames(2.0 / 60);  // the destruction lands in the first frame, the count in the next
    EXPECT_EQ(Limiter().numSounds, 63);
    // 63 voices are taken, so the first of the two requests gets the free one and the second is
    // refused.
    EXPECT_EQ(AskAndPlay(2, sources), 1);
}

TEST_F(VoiceLimiterTest, RefusesEverythingWithSoundEffectsOffOrNoVoices) {
    SetSoundEffects(false);
    EXPECT_FALSE(Limiter().TryPlay(NewSource()));
    SetSoundEffects(true);
    EXPECT_TRUE(Limiter().TryPlay(NewSource()));
    // Sound effects are on again at this point, so the refusal comes from the zero limit alone.
    Limiter().maxSounds = 0;
    EXPECT_FALSE(Limiter().TryPlay(NewSource()));
}

TEST_F(VoiceLimiterTest, TheButtonClickPlaysOnlyWithSoundEffectsOn) {
    auto& ui = Get<engine::AudioSource>("Main Camera/UI Sound");
    SetSoundEffects(false);
    // Stopped before each push, so that isPlaying reports only what that push did.
    ui.Stop();
    Limiter().PlayButtonPush();
    EXPECT_FALSE(ui.isPlaying());
    SetSoundEffects(true);
    ui.Stop();
    Limiter().PlayButtonPush();
    EXPECT_TRUE(ui.isPlaying());
}

}  // namespace
}  // namespace marblefx_test
