/*
 * Checks that a sound component on a game object plays, waits, loops and stops in step with the
 * engine's frames. A test builds an Engine, adds the component to a new object, gives it a
 * generated clip and then runs frames, because playback time moves on only through them. The clip
 * lasts exactly one second, so the times in the checks can be read as positions in it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"

namespace {

using engine::AudioSource;
using engine::Engine;

// A second of quiet tone at 8 kHz.
engine::AudioClipPtr OneSecondClip() {
    return engine::AudioClip::FromSamples("tone", 1, 8000, std::vector<int16_t>(8000, 1000));
}

// Rounds to whole frames at 60 per second: 0.4 s gives int(24.5) = 24 frames. Without the added
// 0.5, a product just under a whole number would lose a frame.
void RunSeconds(Engine& e, double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) e.RunFrame(1.0 / 60);
}

TEST(AudioSourceComponent, PlaysForTheClipsLengthAtItsPitch) {
    Engine e;
    auto& source = e.CreateObject("Music").AddComponent<AudioSource>();
    source.SetClip(OneSecondClip());
    source.SetPitch(2);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    RunSeconds(e, 0.4);
    EXPECT_TRUE(source.isPlaying());
    RunSeconds(e, 0.2);  // 0.6 s at pitch 2: the second of clip is over
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSourceComponent, DelayedAndOneShotPlaysCount) {
    Engine e;
    auto& source = e.CreateObject("Sfx").AddComponent<AudioSource>();
    source.PlayDelayed(0.5f);
    EXPECT_FALSE(source.isPlaying());  // no clip to play
    source.SetClip(OneSecondClip());
    source.PlayDelayed(0.5f);
    // 1.2 s leaves the clip 0.7 s in, and the next 0.5 s carries it to 1.7 s, past its end.
    RunSeconds(e, 1.2);
    EXPECT_TRUE(source.isPlaying());  // started at 0.5 s, lasts until 1.5 s
    RunSeconds(e, 0.5);
    EXPECT_FALSE(source.isPlaying());
    source.PlayOneShot(OneSecondClip(), 0.5f);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSourceComponent, SwitchingTheObjectOffStopsItAndPlayOnAwakeStarts) {
    Engine e;
    engine::GameObject& o = e.CreateObject("Loop");
    {
        // The clip, the loop flag and playOnAwake are set inside the scope, before the first frame
        // runs. Nothing here calls Play, so the sound heard later must come from playOnAwake.
        Engine::CreationScope scope(e);
        auto& source = o.AddComponent<AudioSource>();
        source.SetClip(OneSecondClip());
        source.SetLoop(true);
        source.playOnAwake = true;
    }
    e.RunFrame(1.0 / 60);
    auto* source = o.GetComponent<AudioSource>();
    RunSeconds(e, 3);
    EXPECT_TRUE(source->isPlaying());  // looping
    o.SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSourceComponent, TheDeviceStaysWhileSourcesLive) {
    Engine e;
    engine::Audio& audio = e.Service<engine::Audio>();
    engine::AudioDevice* before = &audio.device();
    e.CreateObject("Sfx").AddComponent<AudioSource>();
    audio.OpenSoundDevice();  // refused: a source plays on the silent device
    EXPECT_EQ(&audio.device(), before);
}

}  // namespace
