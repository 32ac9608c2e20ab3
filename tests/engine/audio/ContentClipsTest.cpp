// The game's own effect clips, as shipped under content/SFX (made by tools/sfxgen).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/ClipLibrary.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

// Brings both sample formats to one scale, about -1 to 1, so the limits below hold for either. A
// 16-bit 16384 becomes 0.5 and -32768 becomes -1. The index counts samples, which equals frames
// only in a mono clip.
float SampleAt(const AudioClip& clip, size_t i) {
    if (clip.Format() == SampleFormat::Float32) return clip.FloatSamples()[i];
    return static_cast<float>(clip.Int16Samples()[i]) / 32768.0f;
}

class ContentClipsTest : public testing::TestWithParam<const char*> {};

// Runs once for each name in the list below. A clip that fails to load ends its run at the null
// check, while the later checks all report, so one run shows everything wrong with a clip.
TEST_P(ContentClipsTest, LoadsAsAShortCleanMonoClip) {
    ClipLibrary library;
    const AudioClipPtr clip = library.Get(std::string("SFX/") + GetParam());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_LE(clip->Length(), 2.5);
    const size_t count = static_cast<size_t>(clip->FrameCount());
    float peak = 0;
    // Takes the absolute value, so a deep negative swing counts as much as a positive one.
    for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(SampleAt(*clip, i)));
    EXPECT_LT(peak, 0.9f) << "room left before clipping";
    EXPECT_GT(peak, 0.1f) << "loud enough to hear";
    EXPECT_LT(std::abs(SampleAt(*clip, 0)), 0.01f) << "starts without a click";
    EXPECT_LT(std::abs(SampleAt(*clip, count - 1)), 0.01f) << "ends without a click";
}

INSTANTIATE_TEST_SUITE_P(Effects, ContentClipsTest,
                         testing::Values("blip", "bloop", "badbloop", "ButtonClick", "SFX_LevelUp5",
                                         "refund", "Drain", "BumperBounce", "Knock1", "Knock2",
                                         "Knock3", "Knock4", "Knock5", "Click1", "Click2", "Click3",
                                         "Click4"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // The clip name becomes part of the test name, where GoogleTest
                             // accepts only letters, digits and underscores. A clip with a dash or
                             // a slash in its name would need a translated name here.
                             return std::string(info.param);
                         });

TEST(ContentClipsTest, RollingLoopsWithoutASeam) {
    ClipLibrary library;
    const AudioClipPtr clip = library.Get("SFX/Rolling");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 1);
    const size_t count = static_cast<size_t>(clip->FrameCount());
    ASSERT_GT(count, 1000u);
    // Across the loop point the sound moves no more than it does from one sample to the next
    // anywhere else.
    double meanStep = 0;
    // Starts at 1 because each step needs the sample before it, which gives count - 1 steps to
    // average.
    for (size_t i = 1; i < count; ++i)
        meanStep += std::abs(SampleAt(*clip, i) - SampleAt(*clip, i - 1));
    meanStep /= static_cast<double>(count - 1);
    // The limit scales with the clip's own movement: with a mean step of 0.01, the jump from the
    // last sample back to the first must stay below 0.03.
    EXPECT_LT(std::abs(SampleAt(*clip, 0) - SampleAt(*clip, count - 1)), 3 * meanStep);
}

}  // namespace
}  // namespace engine::test
