#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Voices a device hands out unless told otherwise: well under OpenAL Soft's 256 sources, and
/// above the game's own limit of 64 effect voices so music and interface sounds still find one.
constexpr int kDefaultVoiceCount = 96;
/// Lowest pitch a voice plays at; lower requests are raised to it.
constexpr float kMinPitch = 0.01f;
/// Highest pitch a voice plays at; higher requests are lowered to it (beyond it resampling
/// aliases audibly).
constexpr float kMaxPitch = 4.0f;

/// A voice handed out by an AudioDevice; the default value means "no voice". A handle may outlive
/// its voice: once the voice has ended the handle answers "not playing" and changes through it
/// are ignored, even after the device has given the voice's slot to another sound.
struct VoiceId {
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool operator==(const VoiceId&) const = default;
    /// True for a voice, false for "none".
    explicit operator bool() const { return generation != 0; }
};

/// How a voice starts.
struct VoiceStart {
    /// Loudness, 0..1 (clamped).
    float gain = 1;
    /// Playback speed and pitch factor, clamped to kMinPitch..kMaxPitch.
    float pitch = 1;
    /// Whether the clip repeats until stopped.
    bool loop = false;
    /// Seconds of Update time before the clip starts; the voice is taken (and playing) meanwhile.
    double delay = 0;
};

/// The sound backend: a fixed pool of voices, each playing one clip. A voice's life is measured
/// in the seconds passed to Update, never by the wall clock, so a silent device and a real one
/// agree on what is playing: a voice plays for its clip's length divided by its pitch (the pitch
/// at each moment counts), a looping one until stopped. Everything runs on the main thread.
class AudioDevice {
public:
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    /// Backends close their device in their own destructor; voices simply stop.
    virtual ~AudioDevice() = default;

    /// Starts clip on a free voice; none when clip is null or the start values are not finite
    /// (both logged), when every voice is busy (logged once until a voice frees up), or when the
    /// backend cannot take the clip (logged).
    VoiceId Play(AudioClipPtr clip, const VoiceStart& start = {});
    /// Ends a voice at once and frees it; a stale or empty handle is ignored.
    void Stop(VoiceId voice);
    /// Whether a voice is still playing; true during its start delay as well.
    bool IsPlaying(VoiceId voice) const;

    /// Changes a playing voice's loudness (clamped to 0..1); non-finite values are ignored.
    void SetGain(VoiceId voice, float gain);
    /// Changes a playing voice's pitch (clamped to kMinPitch..kMaxPitch); non-finite values are
    /// ignored.
    void SetPitch(VoiceId voice, float pitch);
    /// Makes a playing voice repeat its clip, or end at the clip's end.
    void SetLoop(VoiceId voice, bool loop);
    /// Moves a playing voice to seconds into its clip (clamped at 0); at or past the end a
    /// looping voice wraps around and any other voice ends.
    void Seek(VoiceId voice, double seconds);

    /// A playing voice's loudness; 0 for an ended voice.
    float Gain(VoiceId voice) const;
    /// A playing voice's pitch; 0 for an ended voice.
    float Pitch(VoiceId voice) const;
    /// Seconds into its clip a voice has played; 0 during its delay and for an ended voice.
    double Position(VoiceId voice) const;
    /// The clip a voice plays; null for an ended voice.
    const AudioClipPtr& Clip(VoiceId voice) const;

    /// Sets the loudness of everything (0..1, clamped); non-finite values are ignored.
    void SetMasterGain(float gain);
    /// The loudness of everything.
    float MasterGain() const { return masterGain_; }

    /// Advances every voice by dt seconds: delays run down, voices past their clip's end are
    /// freed. Call once per frame. Non-positive and non-finite dt do nothing. Allocates nothing.
    void Update(double dt);

    /// Number of voices the device has.
    int VoiceCount() const { return static_cast<int>(voices_.size()); }
    /// Number of voices in use (playing or waiting out a delay).
    int ActiveVoiceCount() const { return VoiceCount() - static_cast<int>(freeSlots_.size()); }

protected:
    /// A device with voiceCount voices (at least 0).
    explicit AudioDevice(int voiceCount);

private:
    /// Gives a slot its clip before it starts; false (logged) refuses the Play.
    virtual bool OnBind(uint32_t slot, const AudioClipPtr& clip) = 0;
    /// Makes a bound slot sound from offset seconds into its clip.
    virtual void OnStart(uint32_t slot, double offset) = 0;
    /// Silences a slot and lets go of its clip.
    virtual void OnRelease(uint32_t slot) = 0;
    /// Applies a loudness to a bound slot.
    virtual void OnGain(uint32_t slot, float gain) = 0;
    /// Applies a pitch to a bound slot.
    virtual void OnPitch(uint32_t slot, float pitch) = 0;
    /// Applies the loop flag to a bound slot.
    virtual void OnLoop(uint32_t slot, bool loop) = 0;
    /// Moves a sounding slot to offset seconds into its clip (0 <= offset < clip length).
    virtual void OnSeek(uint32_t slot, double offset) = 0;
    /// Applies the loudness of everything.
    virtual void OnMasterGain(float gain) = 0;

    struct Voice {
        AudioClipPtr clip;  // null: the slot is free
        uint32_t generation = 1;
        float gain = 0;
        float pitch = 0;
        bool loop = false;
        double delay = 0;
        double position = 0;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void End(uint32_t slot);

    std::vector<Voice> voices_;
    std::vector<uint32_t> freeSlots_;  // a stack; reserved up front so freeing never allocates
    float masterGain_ = 1;
    bool refusalLogged_ = false;
};

}  // namespace engine
