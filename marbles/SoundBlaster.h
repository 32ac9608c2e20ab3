#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"
#include "engine/scene/Routine.h"

namespace engine {
class AudioSource;
}

namespace tumblewick {

/// A sound queue on the main camera's object: callers queue sounds, and every 0.63 s a queue of
/// more than 25 retunes the effects source to one of four pitches and empties. Nothing queues
/// sounds yet, so it stays quiet; it is kept so a burst of earnings can be voiced later.
class SoundBlaster final : public engine::Component {
public:
    /// The effects source, from the object tagged "sfxTag".
    engine::Ref<engine::AudioSource> sfxSource;
    /// The queued sound, "SFX/badbloop".
    engine::AudioClipPtr blip;
    /// Seconds since the queue was last looked at.
    float timer = 0;
    /// The pitches a full queue picks from.
    std::vector<float> pitches;
    /// Sounds queued since the last look.
    int qd = 0;

    /// Queues one sound.
    void QueueSound() { ++qd; }

    void Start() override;
    void Update() override;

private:
    engine::Routine StartupTimer();
};

}  // namespace tumblewick
