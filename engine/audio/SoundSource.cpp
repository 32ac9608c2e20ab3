/*
 * Turns one source's settings into calls on voices of a shared AudioDevice. A changed setting is
 * stored for later voices and sent to the current ones through main_ and oneShots_. Voices end
 * inside the device, so these handles may be stale; the device ignores changes made through them.
 */
#include "engine/audio/SoundSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

void SoundSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again leaves its voice playing.
    if (clip == clip_) return;
    device_.Stop(main_);
    clip_ = std::move(clip);
}

void SoundSource::SetVolume(float volume) {
    if (!std::isfinite(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

void SoundSource::SetPitch(float pitch) {
    // std::clamp lets NaN through, so this check comes first; a finite 5 is lowered to kMaxPitch,
    // 4.
    if (!std::isfinite(pitch)) return;
    pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
    device_.SetPitch(main_, pitch_);
    for (const OneShot& shot : oneShots_) device_.SetPitch(shot.voice, pitch_);
}

void SoundSource::SetLoop(bool loop) {
    loop_ = loop;
    device_.SetLoop(main_, loop);
}

void SoundSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyGain();
}

// Each one-shot keeps its scale so its gain can be recomputed: volume 0.5 and scale 0.4 give 0.2,
// muting gives 0, and unmuting restores 0.2.
void SoundSource::ApplyGain() {
    device_.SetGain(main_, GainFor(1));
    for (const OneShot& shot : oneShots_) device_.SetGain(shot.voice, GainFor(shot.volumeScale));
}

VoiceId SoundSource::PlayDelayed(double seconds) {
    // Without this the old voice would play on with no handle to stop it; stopping first also
    // frees a slot for the restart.
    device_.Stop(main_);
    main_ =
        device_.Play(clip_, {.gain = GainFor(1), .pitch = pitch_, .loop = loop_, .delay = seconds});
    return main_;
}

VoiceId SoundSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    // A non-finite scale stays so and makes the device refuse the sound with a log line.
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    // Dropping ended voices before each new one keeps the list from growing past the device's
    // voice count.
    std::erase_if(oneShots_,
                  [this](const OneShot& shot) { return !device_.IsPlaying(shot.voice); });
    const VoiceId voice = device_.Play(std::move(clip), {.gain = GainFor(scale), .pitch = pitch_});
    if (voice) oneShots_.push_back({voice, scale});
    return voice;
}

void SoundSource::Stop() {
    device_.Stop(main_);
    main_ = {};
    for (const OneShot& shot : oneShots_) device_.Stop(shot.voice);
    oneShots_.clear();
}

std::vector<AudioClipPtr> SoundSource::PlayingClips() const {
    std::vector<AudioClipPtr> clips;
    if (device_.IsPlaying(main_)) clips.push_back(device_.Clip(main_));
    for (const OneShot& shot : oneShots_)
        if (device_.IsPlaying(shot.voice)) clips.push_back(device_.Clip(shot.voice));
    return clips;
}

bool SoundSource::IsPlaying() const {
    return device_.IsPlaying(main_) ||
           std::any_of(oneShots_.begin(), oneShots_.end(),
                       [this](const OneShot& shot) { return device_.IsPlaying(shot.voice); });
}

}  // namespace engine
