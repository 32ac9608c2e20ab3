#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

/// A sound emitter as game objects use it: a main clip with volume, pitch, loop and mute, plus
/// any number of one-shots that overlap it. Volume, pitch and mute act on everything the source
/// plays, at once. A source that plays nothing costs nothing per frame: the device does the
/// counting.
class SoundSource {
public:
    /// A stopped source on device: no clip, volume 1, pitch 1, not looping, not muted.
    /// @warning The device must outlive the source.
    explicit SoundSource(AudioDevice& device) : device_(device) {}
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;
    /// Stops everything the source plays.
    ~SoundSource() { Stop(); }

    /// Sets the main clip; a different clip stops the main clip (one-shots play on).
    void SetClip(AudioClipPtr clip);
    /// The main clip; may be null.
    const AudioClipPtr& Clip() const { return clip_; }
    /// Sets the loudness, 0..1 (clamped); non-finite values are ignored.
    void SetVolume(float volume);
    /// The loudness, 0..1.
    float Volume() const { return volume_; }
    /// Sets the playback speed and pitch factor, clamped to kMinPitch..kMaxPitch; non-finite
    /// values are ignored.
    void SetPitch(float pitch);
    /// The playback speed and pitch factor.
    float Pitch() const { return pitch_; }
    /// Makes the main clip repeat until stopped, or not; a playing main clip follows at once.
    void SetLoop(bool loop);
    /// Whether the main clip repeats.
    bool Loop() const { return loop_; }
    /// Silences the source without stopping it: muted sounds play on and end on time.
    void SetMute(bool mute);
    /// Whether the source is silenced.
    bool Mute() const { return mute_; }

    /// Plays the main clip from its start, restarting it if it plays; the voice, or none (logged)
    /// when there is no clip or the device refuses.
    VoiceId Play() { return PlayDelayed(0); }
    /// Like Play, but the clip starts after seconds of device updates; it counts as playing while
    /// it waits.
    VoiceId PlayDelayed(double seconds);
    /// Plays clip once on a voice of its own, at this source's volume times volumeScale (0..1),
    /// overlapping whatever the source plays; the voice, or none (logged) when the clip is null or
    /// the device refuses.
    VoiceId PlayOneShot(AudioClipPtr clip, float volumeScale = 1);
    /// Stops the main clip and every one-shot.
    void Stop();
    /// Whether the main clip or any one-shot is playing.
    bool IsPlaying() const;
    /// The clips playing now (or waiting out a delay): the main clip first, then the one-shots.
    std::vector<AudioClipPtr> PlayingClips() const;
    /// Seconds into the main clip; 0 when it is not playing.
    double Time() const { return device_.Position(main_); }
    /// Moves the playing main clip to seconds into it (see AudioDevice::Seek); ignored when the
    /// main clip is not playing.
    void SetTime(double seconds) { device_.Seek(main_, seconds); }

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };

    float GainFor(float volumeScale) const { return mute_ ? 0 : volume_ * volumeScale; }
    void ApplyGain();

    AudioDevice& device_;
    AudioClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    VoiceId main_;
    std::vector<OneShot> oneShots_;  // may hold ended voices until the next PlayOneShot
};

}  // namespace engine
