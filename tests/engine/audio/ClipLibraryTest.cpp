/*
 * Checks how a clip library turns a content path without an extension into a loaded clip, and when
 * it reads the disk, answers from memory or refuses. Each test writes small sound files into its
 * own temp folder and asks a library rooted there for them. Files that share a name get different
 * lengths, so the length of the returned clip shows which one was picked. Failures are judged by
 * the null result and by the log lines captured around the call.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/ClipLibrary.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

class ClipLibraryTest : public testing::Test {
protected:
    // WriteSound opens a file but makes no folders, so SFX has to exist before a test writes into
    // it.
    void SetUp() override { std::filesystem::create_directories(dir.Path() / "SFX"); }

    // A short sound whose length tells which file was loaded.
    void Write(const std::string& relative, int format, int frames) {
        ASSERT_TRUE(WriteSound(dir.Path() / relative, format, 1, 8000, Ramp(frames)));
    }

    // Must stay above library, which is built from its path. Members are destroyed in reverse
    // order, so the folder also outlives the library.
    TempDir dir;
    ClipLibrary library{dir.Path()};
};

TEST_F(ClipLibraryTest, FindsAClipByContentPathPreferringOggThenWavThenFlac) {
    Write("SFX/blip.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 800);
    Write("SFX/blip.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1600);
    Write("SFX/knock.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1600);
    Write("SFX/knock.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 800);
    Write("SFX/knock.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 4000);
    Write("SFX/drain.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1600);

    const AudioClipPtr blip = library.Get("SFX/blip");
    ASSERT_NE(blip, nullptr);
    EXPECT_EQ(blip->Name(), "blip");
    EXPECT_EQ(blip->FrameCount(), 800) << "the .wav beats the .flac";
    const AudioClipPtr knock = library.Get("SFX/knock");
    ASSERT_NE(knock, nullptr);
    // 4000 frames at 8000 Hz last 0.5 s, against 0.1 s for the .wav and 0.2 s for the .flac. The
    // 0.01 s tolerance allows 80 frames either way, far too few to confuse the three.
    EXPECT_NEAR(knock->Length(), 0.5, 0.01) << "the .ogg beats the others";
    const AudioClipPtr drain = library.Get("SFX/drain");
    ASSERT_NE(drain, nullptr);
    EXPECT_EQ(drain->FrameCount(), 1600);
}

TEST_F(ClipLibraryTest, KeepsALoadedClipAndHandsOutTheSameOne) {
    Write("SFX/blip.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 800);
    const AudioClipPtr first = library.Get("SFX/blip");
    // With the file gone, only a clip kept in memory can satisfy the next Get.
    std::filesystem::remove(dir.Path() / "SFX/blip.wav");
    EXPECT_EQ(library.Get("SFX/blip"), first);
    EXPECT_EQ(library.Size(), 1u);

    library.Clear();
    LogCapture log;
    EXPECT_EQ(library.Get("SFX/blip"), nullptr) << "after Clear the disk is read again";
    EXPECT_EQ(log.Count("No sound 'SFX/blip'"), 1);
}

TEST_F(ClipLibraryTest, MissingAndBrokenClipsFailOnceWithOneMessage) {
    std::ofstream(dir.Path() / "SFX/broken.wav") << "not a sound";
    const char* paths[] = {"SFX/missing", "SFX/broken"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        // A new capture for each path keeps the counts apart. Two failed calls must leave one line
        // in total, so the failure itself has to be remembered.
        LogCapture log;
        EXPECT_EQ(library.Get(path), nullptr);
        EXPECT_EQ(library.Get(path), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
    }
}

TEST_F(ClipLibraryTest, PathsOutsideTheContentFolderAreRefused) {
    Write("outside.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 800);
    // Rooted one level below outside.wav, so that file exists and the refusal must come from the
    // path, not from a failed search. In "a/../../outside" the first .. cancels a and the second
    // climbs out of SFX.
    ClipLibrary sfxOnly(dir.Path() / "SFX");
    const std::string absolute = (dir.Path() / "outside").string();
    for (const std::string& path :
         {std::string(""), std::string("../outside"), std::string("a/../../outside"), absolute}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(sfxOnly.Get(path), nullptr);
        EXPECT_EQ(log.Count("Bad sound path"), 1);
    }
}

TEST_F(ClipLibraryTest, TidiedPathsInsideTheFolderWork) {
    Write("SFX/blip.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 800);
    EXPECT_NE(library.Get("SFX/./blip"), nullptr);
    // No folder named Other is created, so the .. has to be resolved in the path's text and not by
    // walking the disk.
    EXPECT_NE(library.Get("Other/../SFX/blip"), nullptr);
}

}  // namespace
}  // namespace engine::test
