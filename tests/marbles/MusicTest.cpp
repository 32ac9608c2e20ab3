#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/ui/Toggle.h"
#include "tests/marbles/MarbleFxField.h"

namespace marblefx_test {
namespace {

// The first channel of a clip as floats in -1..1.
std::vector<float> Channel0(const engine::AudioClip& clip) {
    std::vector<float> out;
    const size_t channels = static_cast<size_t>(clip.Channels());
    if (auto ints = clip.Int16Samples(); !ints.empty())
        for (size_t i = 0; i < ints.size(); i += channels) out.push_back(ints[i] / 32768.0f);
    else
        for (size_t i = 0; i < clip.FloatSamples().size(); i += channels)
            out.push_back(clip.FloatSamples()[i]);
    return out;
}

double MeanStep(const std::vector<float>& s) {
    double sum = 0;
    for (size_t i = 1; i < s.size(); ++i) sum += std::fabs(s[i] - s[i - 1]);
    return sum / static_cast<double>(s.size() - 1);
}

double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += double(x) * x;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

class ClipTest : public testing::TestWithParam<std::string> {
protected:
    engine::ClipLibrary library;
};

class MusicTrackTest : public ClipTest {};

TEST_P(MusicTrackTest, LoopsWithoutASeam) {
    auto clip = library.Get("SFX/" + GetParam());
    ASSERT_TRUE(clip);
    EXPECT_GE(clip->Length(), 60);
    EXPECT_LE(clip->Length(), 90);
    const std::vector<float> s = Channel0(*clip);
    const double step = MeanStep(s);
    // The loop point must look like any other pair of neighbouring samples: the last sample
    // leads into the first as closely as samples lead into each other anywhere in the track.
    const double seam = std::fabs(s.front() - s.back());
    EXPECT_LE(seam, 3 * step) << "typical step " << step;
    // And so must the slope across it, or the loop would kink audibly.
    const double slopeJump = std::fabs((s[1] - s[0]) - (s[s.size() - 1] - s[s.size() - 2]));
    EXPECT_LE(slopeJump, 3 * step);
}

TEST_P(MusicTrackTest, IsMusicNotSilenceOrNoise) {
    auto clip = library.Get("SFX/" + GetParam());
    ASSERT_TRUE(clip);
    const std::vector<float> s = Channel0(*clip);
    const double rms = Rms(s);
    EXPECT_GT(rms, 0.05);
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    EXPECT_LT(peak, 0.99f);
    // Tonal music moves smoothly from sample to sample; noise would jump by about its level.
    EXPECT_LT(MeanStep(s), 0.25 * rms);
    // Every ten seconds of it is playing, with no gap of silence.
    const size_t window = static_cast<size_t>(clip->SampleRate()) * 10;
    for (size_t at = 0; at + window <= s.size(); at += window)
        EXPECT_GT(Rms({s.begin() + static_cast<std::ptrdiff_t>(at),
                       s.begin() + static_cast<std::ptrdiff_t>(at + window)}),
                  0.3 * rms)
            << "at " << at / clip->SampleRate() << " s";
}

INSTANTIATE_TEST_SUITE_P(Tracks, MusicTrackTest, testing::Values("music1", "music2", "music3"));

class EffectClipTest : public ClipTest {};

TEST_P(EffectClipTest, ExistsAndStartsAndEndsWithoutAClick) {
    auto clip = library.Get("SFX/" + GetParam());
    ASSERT_TRUE(clip) << GetParam();
    const std::vector<float> s = Channel0(*clip);
    EXPECT_GT(Rms(s), 0.01);
    if (GetParam() == "Rolling") {
        EXPECT_LE(std::fabs(s.front() - s.back()), 3 * MeanStep(s));  // it loops
    } else {
        EXPECT_LT(std::fabs(s.front()), 0.02f);
        EXPECT_LT(std::fabs(s.back()), 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, EffectClipTest,
                         testing::Values("blip", "bloop", "SFX_LevelUp5", "refund", "badbloop",
                                         "Rolling", "Knock1", "Knock2", "Knock3", "Knock4",
                                         "Knock5", "Click1", "Click2", "Click3", "Click4", "Drain",
                                         "BumperBounce", "ButtonClick"));

class MusicSourceTest : public MarbleFxField {};

TEST_F(MusicSourceTest, TheMainTrackLoopsOnTheMainCameraAndFollowsTheMusicToggle) {
    auto& music = Get<engine::AudioSource>("Main Camera");
    ASSERT_TRUE(music.clip());
    EXPECT_EQ(music.clip()->Name(), "music1");
    EXPECT_TRUE(music.loop());
    EXPECT_TRUE(music.isPlaying());
    ASSERT_TRUE(game->MuteMusicButton);
    game->MuteMusicButton->SetIsOn(false);
    EXPECT_EQ(music.volume(), 0);
    game->MuteMusicButton->SetIsOn(true);
    EXPECT_FLOAT_EQ(music.volume(), game->defaultMusicVolume);
    RunFrames(3);
    EXPECT_TRUE(music.isPlaying());
}

}  // namespace
}  // namespace marblefx_test
