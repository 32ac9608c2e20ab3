/*
 * Gives a scene object sound by forwarding to a SoundSource that exists from Awake to OnDestroy.
 * Setters store their value and pass it on once sound_ exists; Awake pushes the stored values
 * through Apply, so settings made earlier still count. Play calls outside that span do nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Awake() {
    Audio& audio = engine().Service<Audio>();
    audio.SourceCreated();
    sound_ = std::make_unique<SoundSource>(audio.device());
    // A clip given to SetClip before Awake wins over the path, which is looked up only while clip_
    // is null.
    if (!clipPath_.empty() && !clip_) clip_ = audio.clips().Get(clipPath_);
    Apply();
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

// Unity stops a source whose object is switched off; a later Play starts it again.
void AudioSource::OnDisable() {
    if (sound_) sound_->Stop();
}

void AudioSource::OnDestroy() {
    if (!sound_) return;
    // Destroying the SoundSource stops its voices on the device, so it comes before the count
    // drops. The null check above keeps the count balanced when Awake never ran.
    sound_.reset();
    engine().Service<Audio>().SourceDestroyed();
}

void AudioSource::Apply() {
    if (!sound_) return;
    sound_->SetClip(clip_);
    sound_->SetVolume(volume_);
    sound_->SetPitch(pitch_);
    sound_->SetLoop(loop_);
    sound_->SetMute(mute_);
}

void AudioSource::SetClipPath(std::string path) {
    clipPath_ = std::move(path);
    if (sound_)
        SetClip(clipPath_.empty() ? nullptr : engine().Service<Audio>().clips().Get(clipPath_));
}

void AudioSource::SetClip(AudioClipPtr clip) {
    clip_ = std::move(clip);
    if (sound_) sound_->SetClip(clip_);
}

// The field keeps the raw request while SoundSource clamps its own copy: 1.5 reads back as 1.5 but
// plays at 1.
void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    if (sound_) sound_->SetVolume(volume);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    if (sound_) sound_->SetPitch(pitch);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (sound_) sound_->SetLoop(loop);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (sound_) sound_->SetMute(mute);
}

// Ignored while disabled, so nothing starts after OnDisable has stopped the sound.
void AudioSource::Play() {
    if (sound_ && isActiveAndEnabled()) sound_->Play();
}

void AudioSource::PlayDelayed(float seconds) {
    if (sound_ && isActiveAndEnabled()) sound_->PlayDelayed(seconds);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (sound_ && isActiveAndEnabled()) sound_->PlayOneShot(clip, volumeScale);
}

void AudioSource::Stop() {
    if (sound_) sound_->Stop();
}

std::vector<AudioClipPtr> AudioSource::playingClips() const {
    return sound_ ? sound_->PlayingClips() : std::vector<AudioClipPtr>{};
}

bool AudioSource::isPlaying() const {
    return sound_ && sound_->IsPlaying();
}

}  // namespace engine
