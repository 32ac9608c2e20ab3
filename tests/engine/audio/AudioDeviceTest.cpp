/*
 * Runs one set of rules against the silent and the OpenAL device, then checks what only OpenAL
 * has: shared buffers, source offsets, a limited number of sources and the fallback to silence.
 * Tests start voices with Play, move the game clock with Advance or Update, and read the outcome
 * through the voice handle. Voices end by that clock, not by real playback, which lets the tests
 * cover seconds of sound without waiting. For OpenAL, the fixture also asks the AL source itself,
 * to show that a setting went further than the device's own records.
 */
#include <AL/al.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/CreateAudioDevice.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

class AudioDeviceTest : public testing::TestWithParam<Backend> {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use device
    // without a null check.
    void SetUp() override {
        device = MakeDevice(GetParam());
        ASSERT_NE(device, nullptr) << "the backend did not open";
    }

    // What the backend itself holds for a voice: the AL source for OpenAL, the device's
    // bookkeeping for the silent device (which has nothing else).
    float BackendGain(VoiceId voice) const { return QueryAl(voice, AL_GAIN, device->Gain(voice)); }
    float BackendPitch(VoiceId voice) const {
        return QueryAl(voice, AL_PITCH, device->Pitch(voice));
    }
    // Call this only when IsOpenAl() is true: on the silent device the cast gives null, and it is
    // not checked here.
    ALint SourceState(VoiceId voice) const {
        auto* openAl = dynamic_cast<OpenALAudioDevice*>(device.get());
        ALint state = 0;
        alGetSourcei(openAl->SourceOf(voice), AL_SOURCE_STATE, &state);
        return state;
    }
    bool IsOpenAl() const { return GetParam() == Backend::OpenAL; }

    std::unique_ptr<AudioDevice> device;

private:
    // The silent device has no source to ask, so its own figure is handed back. The value starts
    // at -1 because a failed AL query leaves it untouched, and -1 matches no gain or pitch the
    // tests expect.
    float QueryAl(VoiceId voice, ALenum what, float fallback) const {
        auto* openAl = dynamic_cast<OpenALAudioDevice*>(device.get());
        if (!openAl) return fallback;
        ALfloat value = -1;
        alGetSourcef(openAl->SourceOf(voice), what, &value);
        return value;
    }
};

TEST_P(AudioDeviceTest, VoicePlaysForClipLengthDividedByPitch) {
    const AudioClipPtr clip = MakeTone("tone", 1.0);
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(pitch);
        // At pitch 2 the 1 s clip lasts 0.5 s. Advancing 0.475 s puts the position at 0.95, since
        // it is measured in clip seconds and not in elapsed time, and another 0.05 s passes the
        // end.
        const double lasts = 1.0 / pitch;
        const VoiceId voice = device->Play(clip, {.pitch = pitch});
        ASSERT_TRUE(voice);
        EXPECT_TRUE(device->IsPlaying(voice));
        if (IsOpenAl()) {
            EXPECT_EQ(SourceState(voice), AL_PLAYING);
        }
        Advance(*device, lasts * 0.95);
        EXPECT_TRUE(device->IsPlaying(voice));
        EXPECT_NEAR(device->Position(voice), 0.95, 1e-6);
        Advance(*device, lasts * 0.1);
        EXPECT_FALSE(device->IsPlaying(voice));
        EXPECT_EQ(device->ActiveVoiceCount(), 0);
    }
}

TEST_P(AudioDeviceTest, PitchChangeMidwayShortensTheRest) {
    const VoiceId voice = device->Play(MakeTone("tone", 1.0));
    Advance(*device, 0.5);
    device->SetPitch(voice, 2);
    // Half the clip is left, heard at double speed: 0.25 s.
    Advance(*device, 0.2);
    EXPECT_TRUE(device->IsPlaying(voice));
    Advance(*device, 0.1);
    EXPECT_FALSE(device->IsPlaying(voice));
}

TEST_P(AudioDeviceTest, LoopingVoicePlaysUntilStoppedAndWrapsItsPosition) {
    const VoiceId voice = device->Play(MakeTone("tone", 0.25), {.loop = true});
    Advance(*device, 10.1);
    ASSERT_TRUE(device->IsPlaying(voice));
    // 40 full rounds of 0.25 s make 10 s, which leaves 0.1 s into the next round.
    EXPECT_NEAR(device->Position(voice), 0.1, 1e-6);
    device->SetLoop(voice, false);
    // Once looping is off, 0.15 s of the current round is left, so 0.2 s runs past the end.
    Advance(*device, 0.2);
    EXPECT_FALSE(device->IsPlaying(voice)) << "without the loop flag it ends at the clip's end";
}

TEST_P(AudioDeviceTest, DelayedVoiceWaitsThenPlaysItsFullLength) {
    const VoiceId voice = device->Play(MakeTone("tone", 0.5), {.delay = 1.0});
    // A voice counts as playing from the moment it is requested, even while its delay runs.
    ASSERT_TRUE(device->IsPlaying(voice));
    Advance(*device, 0.9);
    EXPECT_TRUE(device->IsPlaying(voice));
    EXPECT_EQ(device->Position(voice), 0);
    if (IsOpenAl()) {
        EXPECT_NE(SourceState(voice), AL_PLAYING) << "sounding before its delay";
    }
    // The clock is now at 1.1 s, 0.1 s past the delay. The next two steps bring the position to
    // 0.45 and then past the clip's 0.5 s.
    Advance(*device, 0.2);
    EXPECT_NEAR(device->Position(voice), 0.1, 1e-6) << "the rest of the frame counts as played";
    if (IsOpenAl()) {
        EXPECT_EQ(SourceState(voice), AL_PLAYING);
    }
    Advance(*device, 0.35);
    EXPECT_TRUE(device->IsPlaying(voice));
    Advance(*device, 0.1);
    EXPECT_FALSE(device->IsPlaying(voice));
}

TEST_P(AudioDeviceTest, StopEndsAVoiceAndItsHandleCannotTouchTheSlotsNextVoice) {
    const AudioClipPtr clip = MakeTone("tone", 1.0);
    const VoiceId first = device->Play(clip);
    device->Stop(first);
    EXPECT_FALSE(device->IsPlaying(first));
    if (IsOpenAl()) {
        // 0 is the name AL uses for no source.
        EXPECT_EQ(dynamic_cast<OpenALAudioDevice&>(*device).SourceOf(first), 0u);
    }

    const VoiceId second = device->Play(clip, {.gain = 0.5f});
    ASSERT_EQ(second.slot, first.slot) << "the freed slot is handed out again";
    // The old handle has the same slot number as the new voice, yet these calls must do nothing.
    // If they went by the slot alone, the second voice would drop to 0.1 and stop.
    device->SetGain(first, 0.1f);
    device->Stop(first);
    EXPECT_TRUE(device->IsPlaying(second));
    EXPECT_FLOAT_EQ(BackendGain(second), 0.5f);
}

TEST_P(AudioDeviceTest, GainAndPitchReachTheBackendClampedAtOnce) {
    const VoiceId voice = device->Play(MakeTone("tone", 1.0), {.gain = 0.3f, .pitch = 1.5f});
    EXPECT_FLOAT_EQ(BackendGain(voice), 0.3f);
    EXPECT_FLOAT_EQ(BackendPitch(voice), 1.5f);

    struct Case {
        float requested;
        float gain;
        float pitch;
    };
    const float nan = std::nanf("");
    // Each number goes to both setters: gain is held to 0 to 1 and pitch to kMinPitch to
    // kMaxPitch, so 2 gives gain 1 but pitch 2. Row order matters, as the NaN row expects the
    // values left by the row before it.
    const Case cases[] = {
        {0.7f, 0.7f, 0.7f},        {2.0f, 1.0f, 2.0f},
        {100.0f, 1.0f, kMaxPitch}, {0.0f, 0.0f, kMinPitch},
        {-1.0f, 0.0f, kMinPitch},  {nan, 0.0f, kMinPitch},  // ignored: the previous values stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        device->SetGain(voice, c.requested);
        device->SetPitch(voice, c.requested);
        EXPECT_FLOAT_EQ(device->Gain(voice), c.gain);
        EXPECT_FLOAT_EQ(device->Pitch(voice), c.pitch);
        EXPECT_FLOAT_EQ(BackendGain(voice), c.gain);
        EXPECT_FLOAT_EQ(BackendPitch(voice), c.pitch);
    }
}

TEST_P(AudioDeviceTest, MasterGainReachesTheListener) {
    device->SetMasterGain(0.25f);
    EXPECT_FLOAT_EQ(device->MasterGain(), 0.25f);
    device->SetMasterGain(3);
    EXPECT_FLOAT_EQ(device->MasterGain(), 1);
    // Set to a value that is neither end of the range, so a NaN that was clamped instead of
    // ignored would show.
    device->SetMasterGain(0.4f);
    device->SetMasterGain(std::nanf(""));
    EXPECT_FLOAT_EQ(device->MasterGain(), 0.4f);
    if (IsOpenAl()) {
        // Starts at a value no master gain can have, so a failed query cannot pass.
        ALfloat listener = -1;
        alGetListenerf(AL_GAIN, &listener);
        EXPECT_FLOAT_EQ(listener, 0.4f);
    }
}

TEST_P(AudioDeviceTest, SeekMovesThePositionAndPastTheEndEndsOrWraps) {
    const AudioClipPtr clip = MakeTone("tone", 1.0);
    const VoiceId once = device->Play(clip);
    const VoiceId looped = device->Play(clip, {.loop = true});
    device->Seek(once, 0.75);
    // On a looping voice a seek past the end wraps: 2.25 s in a 1 s clip is 0.25.
    device->Seek(looped, 2.25);
    EXPECT_DOUBLE_EQ(device->Position(once), 0.75);
    EXPECT_DOUBLE_EQ(device->Position(looped), 0.25);
    // Takes the first voice from 0.75 to 1.05, past its end.
    Advance(*device, 0.3);
    EXPECT_FALSE(device->IsPlaying(once));
    // A negative seek goes to the start and does not wrap backwards, even on a looping voice.
    device->Seek(looped, -5);
    EXPECT_DOUBLE_EQ(device->Position(looped), 0);
    const VoiceId other = device->Play(clip);
    // Seeking exactly to the clip's length ends the voice at once, with no Update in between.
    device->Seek(other, 1.0);
    EXPECT_FALSE(device->IsPlaying(other));
}

TEST_P(AudioDeviceTest, FullPoolRefusesCleanlyAndLogsOnceUntilAVoiceFrees) {
    device.reset();  // only one OpenAL device can be open
    device = MakeDevice(GetParam(), 4);
    ASSERT_NE(device, nullptr);
    const AudioClipPtr clip = MakeTone("tone", 1.0);
    LogCapture log;
    VoiceId voices[4];
    for (VoiceId& voice : voices) {
        voice = device->Play(clip);
        ASSERT_TRUE(voice);
    }
    EXPECT_EQ(device->ActiveVoiceCount(), 4);
    EXPECT_FALSE(device->Play(clip));
    // A delayed voice needs a free slot when it is requested, not only when it starts to sound.
    EXPECT_FALSE(device->Play(clip, {.delay = 1}));
    // Two refusals but one message, so a game that keeps asking does not flood the log.
    EXPECT_EQ(log.Count("voices are busy"), 1);
    // A refused request must not take a slot from a voice that is playing.
    for (const VoiceId& voice : voices) EXPECT_TRUE(device->IsPlaying(voice));

    // Freeing a slot arms the message again: the next Play fills the slot, and the one after it is
    // refused and logged, which makes two.
    device->Stop(voices[2]);
    EXPECT_TRUE(device->Play(clip));
    EXPECT_FALSE(device->Play(clip));
    EXPECT_EQ(log.Count("voices are busy"), 2);
}

TEST_P(AudioDeviceTest, BadPlayRequestsAreRefusedWithAMessage) {
    const AudioClipPtr clip = MakeTone("tone", 1.0);
    LogCapture log;
    EXPECT_FALSE(device->Play(nullptr));
    EXPECT_EQ(log.Count("no clip"), 1);
    // Unlike SetGain, which ignores NaN and keeps the old value, Play has no earlier value to keep
    // and refuses the request.
    EXPECT_FALSE(device->Play(clip, {.gain = std::nanf("")}));
    EXPECT_FALSE(device->Play(clip, {.delay = std::numeric_limits<double>::infinity()}));
    // One message each for the NaN gain and the endless delay, both naming the clip.
    EXPECT_EQ(log.Count("'tone'"), 2);
    EXPECT_EQ(device->ActiveVoiceCount(), 0);
}

TEST_P(AudioDeviceTest, NonPositiveOrNonFiniteUpdatesChangeNothing) {
    const VoiceId voice = device->Play(MakeTone("tone", 1.0));
    for (double dt : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        device->Update(dt);
    EXPECT_TRUE(device->IsPlaying(voice));
    // Compared exactly, since a refused step must not move the position even slightly.
    EXPECT_EQ(device->Position(voice), 0);
}

TEST_P(AudioDeviceTest, StereoAndFloatClipsPlay) {
    std::vector<float> stereo(2 * 4000, 0.25f);
    std::vector<int16_t> stereo16(2 * 4000, 1000);
    // The vectors hold 8000 samples each. As stereo at 8000 Hz that is 4000 frames, or 0.5 s,
    // while the mono clip reads the same count as 8000 frames, or 1 s. So three voices are active
    // at 0.49 s and one at 0.51 s.
    const AudioClipPtr clips[] = {
        AudioClip::FromSamples("float stereo", 2, 8000, stereo),
        AudioClip::FromSamples("float mono", 1, 8000, stereo),
        AudioClip::FromSamples("int stereo", 2, 8000, stereo16),
    };
    for (const AudioClipPtr& clip : clips) {
        SCOPED_TRACE(clip->Name());
        const VoiceId voice = device->Play(clip);
        ASSERT_TRUE(voice);
        if (IsOpenAl()) {
            EXPECT_EQ(SourceState(voice), AL_PLAYING);
        }
    }
    Advance(*device, 0.49);
    EXPECT_EQ(device->ActiveVoiceCount(), 3);
    Advance(*device, 0.02);
    EXPECT_EQ(device->ActiveVoiceCount(), 1) << "only the 1 s mono clip plays on";
}

// Each TEST_P above runs once per backend, so a rule added there has to hold for both.
INSTANTIATE_TEST_SUITE_P(Backends, AudioDeviceTest,
                         testing::Values(Backend::Silent, Backend::OpenAL), BackendName);

// OpenAL only: buffers, offsets, the device limit and the fallback.

TEST(OpenALAudioDeviceTest, UploadsEachClipOnceAndFreesBuffersOfDroppedClips) {
    auto device = OpenNullOpenAL();
    ASSERT_NE(device, nullptr);
    AudioClipPtr first = MakeTone("first", 0.1);
    // Three voices share one clip and therefore one buffer.
    for (int i = 0; i < 3; ++i) device->Play(first);
    EXPECT_EQ(device->BufferCount(), 1u);

    device->Play(MakeTone("second", 0.1));
    EXPECT_EQ(device->BufferCount(), 2u);

    // Longer than either 0.1 s clip, so their voices end and let go of the clips. Without this
    // step the buffers would still be in use.
    Advance(*device, 0.2);
    first.reset();  // the voices held the only other references, and have ended
    device->Play(MakeTone("third", 0.1));
    // Both dropped clips have lost their buffers by the time the third is uploaded, so only its
    // own is left.
    EXPECT_EQ(device->BufferCount(), 1u);
}

TEST(OpenALAudioDeviceTest, SeeksAndDelayedStartsMoveTheSourceOffset) {
    auto device = OpenNullOpenAL();
    ASSERT_NE(device, nullptr);
    // Long enough that the real playback, which runs on the wall clock, cannot reach the end.
    const AudioClipPtr clip = MakeTone("long", 30.0);
    // Starts at -1 so that a failed query fails the lower bounds below.
    auto offset = [&device](VoiceId voice) {
        ALfloat seconds = -1;
        alGetSourcef(device->SourceOf(voice), AL_SEC_OFFSET, &seconds);
        return seconds;
    };
    const VoiceId seeked = device->Play(clip);
    device->Seek(seeked, 10);
    EXPECT_GE(offset(seeked), 10);
    // The source plays on in real time between the seek and the query, so the offset is checked as
    // a range, with ten seconds of room for a slow machine.
    EXPECT_LT(offset(seeked), 20);

    const VoiceId delayed = device->Play(clip, {.delay = 0.5});
    // A single step over the 0.5 s delay lands 1 s into the clip. A source started from its
    // beginning would read close to 0 and fail the lower bound.
    device->Update(1.5);
    EXPECT_GE(offset(delayed), 1) << "starts where the game clock says it is";
    EXPECT_LT(offset(delayed), 11);
}

TEST(OpenALAudioDeviceTest, AskingForMoreVoicesThanOpenALHasGivesWhatItHas) {
    LogCapture log;
    auto device = OpenNullOpenAL(10000);
    ASSERT_NE(device, nullptr);
    EXPECT_GT(device->VoiceCount(), 0);
    EXPECT_LT(device->VoiceCount(), 10000);
    EXPECT_EQ(log.Count("made only"), 1);
    const AudioClipPtr clip = MakeTone("tone", 1.0);
    // The reported voice count has to be real: that many voices must start, and the next one must
    // be refused.
    for (int i = 0; i < device->VoiceCount(); ++i) ASSERT_TRUE(device->Play(clip));
    EXPECT_FALSE(device->Play(clip));
}

TEST(OpenALAudioDeviceTest, SecondDeviceIsRefusedAndTheGameFallsBackToSilence) {
    auto first = OpenNullOpenAL();
    ASSERT_NE(first, nullptr);
    LogCapture log;
    // The first device is still open, and that is what makes this call fail and CreateAudioDevice
    // fall back.
    EXPECT_EQ(OpenALAudioDevice::Open(), nullptr);
    const auto fallback = CreateAudioDevice(true);
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(dynamic_cast<SilentAudioDevice*>(fallback.get()), nullptr);
    EXPECT_EQ(log.Count("runs silent"), 1);

    // Closing the first device makes room again, so the same call now gives an OpenAL device.
    first.reset();
    EXPECT_NE(dynamic_cast<OpenALAudioDevice*>(CreateAudioDevice(true).get()), nullptr);
}

TEST(CreateAudioDeviceTest, HeadlessGetsASilentDeviceWithTheAskedVoices) {
    // With false, the silent device is chosen from the start, and the voice count is passed on to
    // it.
    const auto device = CreateAudioDevice(false, 12);
    EXPECT_NE(dynamic_cast<SilentAudioDevice*>(device.get()), nullptr);
    EXPECT_EQ(device->VoiceCount(), 12);
}

}  // namespace
}  // namespace engine::test
