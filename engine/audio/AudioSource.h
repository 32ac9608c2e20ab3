#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/scene/Component.h"

namespace engine {

/// A sound on a scene object: a clip with volume, pitch and loop, played, played once at a
/// volume over what plays, played after a delay, stopped and asked whether it plays. Templates
/// name the clip by content path ("SFX/blip").
class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    /// The content path of the clip; setting it loads the clip (a missing one is logged).
    const std::string& clipPath() const { return clipPath_; }
    void SetClipPath(std::string path);
    /// The clip played by Play.
    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip);
    /// 0 to 1; applies to what plays at once.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    /// Playback speed and pitch, above 0.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    /// Silences the source while it keeps playing.
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    /// Play the clip when the object starts.
    bool playOnAwake = false;

    /// Plays the clip from its start.
    void Play();
    /// Plays the clip after seconds of game time.
    void PlayDelayed(float seconds);
    /// Plays clip once at volumeScale of the volume, over anything already playing.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
    /// Stops the clip and the one-shots.
    void Stop();
    /// Whether the clip or a one-shot still plays.
    bool isPlaying() const;
    /// The clips playing now: the clip (also while it waits out a delay), then the one-shots.
    std::vector<AudioClipPtr> playingClips() const;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Apply();

    std::unique_ptr<SoundSource> sound_;  // made in Awake, on the engine's device
    std::string clipPath_;
    AudioClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
};

}  // namespace engine
