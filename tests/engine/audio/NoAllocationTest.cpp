// Thousands of marbles carry sound sources, so the per-frame path must not touch the heap.
#include <gtest/gtest.h>

#include "engine/audio/SoundSource.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/CountingAllocator.h"

namespace engine::test {
namespace {

class NoAllocationTest : public testing::TestWithParam<Backend> {};

// Splits into a set-up that may allocate and a measured run of 120 frames that may not. The set-up
// mixes looping, delayed, immediate and one-shot sounds, so voices start, go on and end while the
// count runs.
TEST_P(NoAllocationTest, FramesOfUpdatesAndSourceChangesAllocateNothing) {
    auto device = MakeDevice(GetParam());
    ASSERT_NE(device, nullptr);
    const AudioClipPtr clips[] = {MakeTone("short", 0.05), MakeTone("long", 0.5)};
    std::vector<std::unique_ptr<SoundSource>> sources;
    for (int i = 0; i < 2000; ++i) sources.push_back(std::make_unique<SoundSource>(*device));
    for (int i = 0; i < 60; ++i) {
        // Spreads the 60 sounding sources over the 2000, from index 0 to 1770, so the rest stay
        // idle as most marbles do.
        SoundSource& source = *sources[static_cast<size_t>(i) * 30];
        source.SetClip(clips[i % 2]);
        source.SetLoop(i % 3 == 0);
        if (i % 4 == 0) {
            // Delays go up to 0.02 * 56 = 1.12 s, within the 2 s of frames, so these starts fall
            // inside the measured part.
            source.PlayDelayed(0.02 * i);
        } else {
            source.Play();
        }
        source.PlayOneShot(clips[0]);
    }

    // Created only after the clips, sources and voices exist, since making them uses the heap.
    testsupport::AllocationCounter allocations;
    int playing = 0;
    for (int frame = 0; frame < 120; ++frame) {
        device->Update(1.0 / 60);
        // What a marble does every physics step: follow its speed and ask if it still sounds.
        for (const auto& source : sources) {
            if (!source->IsPlaying()) continue;
            ++playing;
            // Volume and pitch differ in every frame, so the setters have a real change to pass on
            // each time.
            source->SetVolume(0.5f + 0.004f * static_cast<float>(frame));
            source->SetPitch(0.85f + 0.01f * static_cast<float>(frame));
        }
    }
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_GT(playing, 0) << "the frames had sounds to update";
    // 60 sources with a main clip and a one-shot each ask for 120 voices at most, and the 0.05 s
    // one-shots run out early.
    EXPECT_LT(device->ActiveVoiceCount(), 120) << "short voices ended during the frames";
}

INSTANTIATE_TEST_SUITE_P(Backends, NoAllocationTest,
                         testing::Values(Backend::Silent, Backend::OpenAL), BackendName);

}  // namespace
}  // namespace engine::test
