/*
 * Checks the sound queue on the main camera: the clip, source and pitches it starts with, and how
 * a count above 25 is emptied, changing the source's pitch but leaving it silent.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "marbles/SoundBlaster.h"
#include "tests/marbles/MarbleFxField.h"

namespace marblefx_test {
namespace {

class SoundBlasterTest : public MarbleFxField {
protected:
    tumblewick::SoundBlaster& Queue() { return Get<tumblewick::SoundBlaster>("Main Camera"); }
    engine::AudioSource& Effects() { return Get<engine::AudioSource>("Main Camera/SFX Source"); }
};

TEST_F(SoundBlasterTest, StartsWithTheBadBloopOnTheEffectsSource) {
    ASSERT_TRUE(Queue().blip);
    EXPECT_EQ(Queue().blip->Name(), "badbloop");
    EXPECT_EQ(Queue().sfxSource.Get(), &Effects());
    EXPECT_EQ(Queue().pitches, (std::vector<float>{0.7f, 0.8f, 0.97f, 0.84f}));
}

TEST_F(SoundBlasterTest, AFullQueueRetunesTheEffectsSourceAndEmptiesWithoutPlaying) {
    Effects().SetPitch(1);
    // 25 is the largest count that stays waiting. One more makes 26, and an equally long run then
    // brings qd to 0.
    for (int i = 0; i < 25; ++i) Queue().QueueSound();
    RunFrames(0.7);
    EXPECT_EQ(Queue().qd, 25);  // not more than 25: left waiting
    EXPECT_EQ(Effects().pitch(), 1);
    Queue().QueueSound();
    RunFrames(0.7);
    EXPECT_EQ(Queue().qd, 0);
    const auto& pitches = Queue().pitches;
    // The starting pitch of 1 is not in the list, so a match proves the retuning.
    EXPECT_NE(std::find(pitches.begin(), pitches.end(), Effects().pitch()), pitches.end());
    EXPECT_FALSE(Effects().isPlaying());
}

}  // namespace
}  // namespace marblefx_test
