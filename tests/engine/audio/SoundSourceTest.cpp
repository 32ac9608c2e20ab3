/*
 * Checks the rules of a sound source, which plays one main clip and overlapping one-shots as
 * voices on a device, against both the silent and the OpenAL backend. Every test starts with an
 * open device and a source that already holds the one-second clip. Time passes only through
 * Advance, which feeds the device 60 Hz steps, so the tests need no real waiting. Results are read
 * from the source, from the device's voice count and, for loudness and pitch, from the backend
 * itself.
 */
#include <AL/al.h>
#include <gtest/gtest.h>

#include "engine/audio/SoundSource.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

class SoundSourceTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        device = MakeDevice(GetParam());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs into a
        // null device.
        ASSERT_NE(device, nullptr) << "the backend did not open";
        source = std::make_unique<SoundSource>(*device);
        source->SetClip(longClip);
    }

    // The loudness the backend itself plays a voice at (the AL source's for OpenAL).
    float BackendGain(VoiceId voice) const {
        // The cast tells the backends apart: it gives null for the silent device, whose own record
        // is then the answer.
        auto* openAl = dynamic_cast<OpenALAudioDevice*>(device.get());
        if (!openAl) return device->Gain(voice);
        // Starts at -1, which is no valid gain, so a failed query cannot pass for a muted voice.
        ALfloat gain = -1;
        alGetSourcef(openAl->SourceOf(voice), AL_GAIN, &gain);
        return gain;
    }
    float BackendPitch(VoiceId voice) const {
        auto* openAl = dynamic_cast<OpenALAudioDevice*>(device.get());
        if (!openAl) return device->Pitch(voice);
        ALfloat pitch = -1;
        alGetSourcef(openAl->SourceOf(voice), AL_PITCH, &pitch);
        return pitch;
    }

    const AudioClipPtr longClip = MakeTone("long", 1.0);
    const AudioClipPtr shortClip = MakeTone("short", 0.25, 880);
    // Declared before source so that it is destroyed after it: the source is built on this device
    // and stops its voices there when it goes.
    std::unique_ptr<AudioDevice> device;
    std::unique_ptr<SoundSource> source;
};

TEST_P(SoundSourceTest, PlaysItsClipForItsLengthDividedByPitch) {
    for (float pitch : {1.0f, 2.0f}) {
        SCOPED_TRACE(pitch);
        source->SetPitch(pitch);
        ASSERT_TRUE(source->Play());
        // Time() counts seconds of the clip, not of the game. At pitch 2, 0.95 / 2 = 0.475 s of
        // updates reach 0.95 s in the clip, and a further 0.05 s passes its end, where the time
        // reads 0 again.
        Advance(*device, 0.95 / pitch);
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_NEAR(source->Time(), 0.95, 1e-6);
        Advance(*device, 0.1 / pitch);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(source->Time(), 0);
    }
}

TEST_P(SoundSourceTest, OneShotsOverlapTheMainClipAndEachOther) {
    const VoiceId main = source->Play();
    const VoiceId shotA = source->PlayOneShot(shortClip, 0.5f);
    const VoiceId shotB = source->PlayOneShot(shortClip);
    // A VoiceId tests as false when no voice was given, so this stops before the ids are used.
    ASSERT_TRUE(main && shotA && shotB);
    EXPECT_EQ(device->ActiveVoiceCount(), 3);
    EXPECT_EQ(device->Clip(shotA), shortClip);
    EXPECT_EQ(device->Clip(main), longClip);

    // 0.3 s outlasts the 0.25 s one-shots but not the main clip.
    Advance(*device, 0.3);
    EXPECT_FALSE(device->IsPlaying(shotA));
    EXPECT_TRUE(device->IsPlaying(main)) << "a one-shot ending leaves the main clip alone";
    EXPECT_NEAR(source->Time(), 0.3, 1e-6);
}

TEST_P(SoundSourceTest, IsPlayingWhileOnlyAOneShotPlays) {
    source->PlayOneShot(shortClip);
    EXPECT_TRUE(source->IsPlaying());
    Advance(*device, 0.3);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_P(SoundSourceTest, PlayAgainRestartsTheMainClipOnOneVoice) {
    source->Play();
    Advance(*device, 0.6);
    const VoiceId again = source->Play();
    EXPECT_EQ(source->Time(), 0);
    EXPECT_EQ(device->ActiveVoiceCount(), 1);
    // 0.6 s and 0.9 s together exceed the one-second clip, so the voice can still play only if the
    // second Play began from the start.
    Advance(*device, 0.9);
    EXPECT_TRUE(device->IsPlaying(again));
}

TEST_P(SoundSourceTest, VolumeAndPitchChangesReachEveryPlayingVoiceAtOnce) {
    source->SetVolume(0.8f);
    const VoiceId main = source->Play();
    const VoiceId shot = source->PlayOneShot(shortClip, 0.5f);
    EXPECT_FLOAT_EQ(BackendGain(main), 0.8f);
    // A one-shot's gain is the source volume times its own scale: 0.8 * 0.5 = 0.4, and 0.5 * 0.5 =
    // 0.25 after the change below. No update runs between setting and reading, so the setters must
    // reach the voices directly.
    EXPECT_FLOAT_EQ(BackendGain(shot), 0.4f);

    source->SetVolume(0.5f);
    source->SetPitch(1.5f);
    EXPECT_FLOAT_EQ(BackendGain(main), 0.5f);
    EXPECT_FLOAT_EQ(BackendGain(shot), 0.25f) << "a one-shot keeps its share of the volume";
    EXPECT_FLOAT_EQ(BackendPitch(main), 1.5f);
    EXPECT_FLOAT_EQ(BackendPitch(shot), 1.5f);
}

TEST_P(SoundSourceTest, SettersClampAndIgnoreNonFiniteValues) {
    struct Case {
        float requested;
        float volume;
        float pitch;
    };
    // Each row passes one number to both setters, whose ranges differ: 1.5 is cut to 1 as a volume
    // but kept as a pitch. The order matters, because the NaN row expects the values left by the
    // row before it.
    const Case cases[] = {
        {1.5f, 1.0f, 1.5f},
        {-2.0f, 0.0f, kMinPitch},
        {9.0f, 1.0f, kMaxPitch},
        {std::nanf(""), 1.0f, kMaxPitch},
    };
    const VoiceId main = source->Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        source->SetVolume(c.requested);
        source->SetPitch(c.requested);
        EXPECT_FLOAT_EQ(source->Volume(), c.volume);
        EXPECT_FLOAT_EQ(source->Pitch(), c.pitch);
        EXPECT_FLOAT_EQ(BackendGain(main), c.volume);
        EXPECT_FLOAT_EQ(BackendPitch(main), c.pitch);
    }
}

TEST_P(SoundSourceTest, MuteSilencesWithoutStoppingAndUnmuteRestores) {
    source->SetVolume(0.6f);
    const VoiceId main = source->Play();
    const VoiceId shot = source->PlayOneShot(shortClip, 0.5f);
    source->SetMute(true);
    EXPECT_EQ(BackendGain(main), 0);
    EXPECT_EQ(BackendGain(shot), 0);
    // Started while muted, so it must begin silent and yet remember its full share, which gives
    // 0.6 after unmuting.
    const VoiceId mutedShot = source->PlayOneShot(shortClip);
    EXPECT_EQ(BackendGain(mutedShot), 0);
    Advance(*device, 0.1);
    EXPECT_TRUE(source->IsPlaying());

    source->SetMute(false);
    EXPECT_FLOAT_EQ(BackendGain(main), 0.6f);
    EXPECT_FLOAT_EQ(BackendGain(shot), 0.3f);
    EXPECT_FLOAT_EQ(BackendGain(mutedShot), 0.6f);
    // The shot has now had 0.1 + 0.2 = 0.3 s, more than its 0.25 s, part of it while muted.
    Advance(*device, 0.2);
    EXPECT_FALSE(device->IsPlaying(shot)) << "muted time still counts";
}

TEST_P(SoundSourceTest, StopEndsTheMainClipAndItsOneShots) {
    source->Play();
    source->PlayOneShot(shortClip);
    source->PlayOneShot(longClip);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(device->ActiveVoiceCount(), 0);
}

TEST_P(SoundSourceTest, DelayedPlayCountsAsPlayingAndStartsAfterTheDelay) {
    const VoiceId main = source->PlayDelayed(0.5);
    ASSERT_TRUE(main);
    EXPECT_TRUE(source->IsPlaying());
    // Steps through the delay: at 0.4 s the clip has not begun, at 0.6 s it is 0.1 s in, at 1.45 s
    // it is 0.95 s in, and at 1.55 s it is over.
    Advance(*device, 0.4);
    EXPECT_EQ(source->Time(), 0);
    Advance(*device, 0.2);
    EXPECT_NEAR(source->Time(), 0.1, 1e-6);
    Advance(*device, 0.85);
    EXPECT_TRUE(source->IsPlaying());
    Advance(*device, 0.1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_P(SoundSourceTest, StopCancelsADelayedPlay) {
    source->PlayDelayed(0.5);
    source->Stop();
    // Goes past the 0.5 s delay, so a start that was merely hidden by Stop would show up here.
    Advance(*device, 0.6);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(device->ActiveVoiceCount(), 0);
}

TEST_P(SoundSourceTest, LoopFlagAppliesToThePlayingMainClip) {
    source->SetClip(shortClip);
    source->Play();
    source->SetLoop(true);
    Advance(*device, 2.0);
    EXPECT_TRUE(source->IsPlaying());
    source->SetLoop(false);
    // Once the flag is off, at most one pass of the 0.25 s clip is left, wherever the loop stood,
    // so 0.26 s is enough to end it.
    Advance(*device, 0.26);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_P(SoundSourceTest, OnlyADifferentClipStopsTheMainClip) {
    source->Play();
    source->PlayOneShot(shortClip);
    // Setting the clip it already has must not disturb playback, so both voices remain.
    source->SetClip(longClip);
    EXPECT_EQ(device->ActiveVoiceCount(), 2);
    source->SetClip(shortClip);
    EXPECT_EQ(device->ActiveVoiceCount(), 1) << "the one-shot plays on";
    EXPECT_EQ(source->Clip(), shortClip);
}

TEST_P(SoundSourceTest, SetTimeSeeksThePlayingMainClip) {
    source->SetTime(0.5);  // not playing: nothing to move
    EXPECT_EQ(source->Time(), 0);
    source->Play();
    source->SetTime(0.5);
    EXPECT_DOUBLE_EQ(source->Time(), 0.5);
    // From 0.5 s in, another 0.55 s reaches 1.05 s. Without the seek the clip would still be
    // playing.
    Advance(*device, 0.55);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_P(SoundSourceTest, DestroyingTheSourceStopsItsSounds) {
    source->Play();
    source->PlayOneShot(shortClip);
    // Only the source goes. The device stays alive so its voice count can show that nothing was
    // left playing.
    source.reset();
    EXPECT_EQ(device->ActiveVoiceCount(), 0);
}

TEST_P(SoundSourceTest, RefusedVoicesAndMissingClipsLeaveTheSourceUsable) {
    // The source goes first because it refers to the device.
    source.reset();
    device.reset();  // only one OpenAL device can be open
    device = MakeDevice(GetParam(), 1);
    ASSERT_NE(device, nullptr);
    SoundSource small(*device);
    LogCapture log;
    EXPECT_FALSE(small.Play()) << "no clip";
    EXPECT_EQ(log.Count("no clip"), 1);
    EXPECT_FALSE(small.PlayOneShot(nullptr));

    small.SetClip(longClip);
    ASSERT_TRUE(small.Play());
    EXPECT_FALSE(small.PlayOneShot(shortClip)) << "the only voice is taken";
    EXPECT_TRUE(small.IsPlaying());
    // Frees the device's single voice, so the one-shot refused above can now have it.
    small.Stop();
    EXPECT_TRUE(small.PlayOneShot(shortClip));
}

INSTANTIATE_TEST_SUITE_P(Backends, SoundSourceTest,
                         testing::Values(Backend::Silent, Backend::OpenAL), BackendName);

}  // namespace
}  // namespace engine::test
