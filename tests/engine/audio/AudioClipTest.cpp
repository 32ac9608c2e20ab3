/*
 * Checks how AudioClip is made, from samples in memory and from sound files, and how bad input is
 * refused. Good input is compared by format, length and, where the encoding is lossless, sample by
 * sample. Bad input has to give a null clip plus a log message that LogCapture counts. The file
 * tests write their own sounds into a temporary folder, so no fixture files are needed.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

// The sample count covers both channels: 2 * 11025 samples are 11025 frames, and at 22050 Hz that
// is 0.5 s. The kept format follows the element type of the vector, and the accessor for the other
// type is empty.
TEST(AudioClipTest, FromSamplesDescribesItsSound) {
    const AudioClipPtr stereo =
        AudioClip::FromSamples("pair", 2, 22050, std::vector<float>(2 * 11025, 0.5f));
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->Name(), "pair");
    EXPECT_EQ(stereo->Channels(), 2);
    EXPECT_EQ(stereo->SampleRate(), 22050);
    EXPECT_EQ(stereo->FrameCount(), 11025);
    EXPECT_DOUBLE_EQ(stereo->Length(), 0.5);
    EXPECT_EQ(stereo->Format(), SampleFormat::Float32);
    EXPECT_EQ(stereo->FloatSamples().size(), 2u * 11025);
    EXPECT_TRUE(stereo->Int16Samples().empty());
    EXPECT_EQ(stereo->ByteSize(), 2u * 11025 * sizeof(float));

    const AudioClipPtr mono = AudioClip::FromSamples("one", 1, 8000, std::vector<int16_t>(4000));
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->Format(), SampleFormat::Int16);
    EXPECT_DOUBLE_EQ(mono->Length(), 0.5);
    EXPECT_TRUE(mono->FloatSamples().empty());
}

TEST(AudioClipTest, FromSamplesRefusesImpossibleSoundsWithAMessage) {
    struct Case {
        int channels;
        int rate;
        size_t samples;
    };
    // The bad values are channel counts other than 1 and 2, 101 samples that do not divide into
    // stereo frames, an empty sound, and rates of 0, 999 and 384001.
    const Case cases[] = {
        {0, 8000, 100}, {3, 8000, 300}, {2, 8000, 101},   {1, 8000, 0},
        {1, 0, 100},    {1, 999, 100},  {1, 384001, 100}, {-1, 8000, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.channels << " ch, " << c.rate << " Hz, " << c.samples << " samples");
        LogCapture log;
        EXPECT_EQ(
            AudioClip::FromSamples("bad", c.channels, c.rate, std::vector<int16_t>(c.samples)),
            nullptr);
        EXPECT_EQ(AudioClip::FromSamples("bad", c.channels, c.rate, std::vector<float>(c.samples)),
                  nullptr);
        // One message from the int16 overload and one from the float overload. The capture is made
        // anew for each case, so the count starts at zero.
        EXPECT_EQ(log.Count("'bad'"), 2);
    }
}

// One file to write and load back: format holds libsndfile's SF_FORMAT flags, and kept is the
// sample type the clip is expected to hold in memory.
struct FileCase {
    const char* name;
    int format;
    SampleFormat kept;
    bool exact;  // lossless: every sample comes back as written
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes, so it must stay in FileCase's namespace.
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioClipLoadTest : public testing::TestWithParam<FileCase> {};

TEST_P(AudioClipLoadTest, LoadsAFileWrittenByLibsndfile) {
    const FileCase& c = GetParam();
    TempDir dir;
    const auto file = dir.Path() / c.name;
    // Interleaved stereo: 22050 frames, or 0.5 s at 44100 Hz.
    const std::vector<int16_t> written = Ramp(2 * 22050);
    ASSERT_TRUE(WriteSound(file, c.format, 2, 44100, written));

    const AudioClipPtr clip = AudioClip::Load(file);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), file.stem().string());
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 44100);
    EXPECT_EQ(clip->Format(), c.kept);
    EXPECT_NEAR(clip->Length(), 0.5, 0.01);
    // A lossy file is checked only for its description and its approximate length.
    if (!c.exact) return;
    ASSERT_EQ(clip->FrameCount(), 22050);
    for (size_t i = 0; i < written.size(); ++i) {
        if (c.kept == SampleFormat::Float32) {
            // Dividing by 32768 maps int16 onto -1 to 1, so 16384 becomes 0.5. The divisor is a
            // power of two, so the result is exact in float and can be compared with ==.
            ASSERT_EQ(clip->FloatSamples()[i], written[i] / 32768.0f) << "sample " << i;
        } else {
            ASSERT_EQ(clip->Int16Samples()[i], written[i]) << "sample " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AudioClipLoadTest,
    testing::Values(
        FileCase{"pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, SampleFormat::Int16, true},
        FileCase{"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, SampleFormat::Float32, true},
        FileCase{"pcm16.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, SampleFormat::Int16, true},
        FileCase{"pcm24.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, SampleFormat::Float32, true},
        FileCase{"vorbis.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, SampleFormat::Int16, false}),
    [](const testing::TestParamInfo<FileCase>& info) {
        std::string name = info.param.name;
        // GoogleTest allows only letters, digits and underscores here, so pcm16.wav becomes
        // pcm16_wav. A name without a dot would make replace throw std::out_of_range.
        return name.replace(name.find('.'), 1, "_");
    });

TEST(AudioClipTest, BadFilesGiveAMessageNamingTheFileNotACrash) {
    TempDir dir;
    // The stream is a temporary that closes at the end of its statement, so the bytes are on file
    // before the path is returned.
    auto write = [&dir](const char* name, const std::string& bytes) {
        std::ofstream(dir.Path() / name, std::ios::binary) << bytes;
        return dir.Path() / name;
    };
    // The length is given because the text holds zero bytes: built from the pointer alone, the
    // string would end after 5 characters.
    const std::string header("RIFF\x24\0\0\0WAVEfmt ", 16);
    const std::vector<std::filesystem::path> files = {
        dir.Path() / "missing.wav",
        write("empty.wav", ""),
        write("text.ogg", "this is not a sound at all"),
        write("cut.wav", header),
        write("garbage.wav", header + std::string(64, '\xff')),
        dir.Path(),
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(file), nullptr);
        // Exactly one message per file, with the full path in quotes.
        EXPECT_EQ(log.Count("'" + file.string() + "'"), 1);
    }
}

TEST(AudioClipTest, SoundsThatAreNeitherMonoNorStereoAreRefused) {
    TempDir dir;
    const auto file = dir.Path() / "surround.wav";
    ASSERT_TRUE(
        WriteSound(file, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3, 8000, std::vector<int16_t>(3 * 100)));
    LogCapture log;
    EXPECT_EQ(AudioClip::Load(file), nullptr);
    // The message has to state the channel count it found.
    EXPECT_EQ(log.Count("3 channels"), 1);
}

TEST(AudioClipTest, AFileCutShortLoadsTheSamplesItHas) {
    TempDir dir;
    const auto file = dir.Path() / "cut.wav";
    ASSERT_TRUE(WriteSound(file, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, Ramp(8000)));
    // Only the data is cut: the header still announces 8000 frames, so the loader has to go by
    // what it can read.
    std::filesystem::resize_file(file, 44 + 2 * 2000);  // header plus 2000 of 8000 frames

    const AudioClipPtr clip = AudioClip::Load(file);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->FrameCount(), 2000);
    // Relies on Ramp giving the same value at an index whatever length is asked for.
    EXPECT_EQ(clip->Int16Samples()[1999], Ramp(2000)[1999]);
}

}  // namespace
}  // namespace engine::test
