#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"
#include "services/UiSounds.h"

namespace engine {
class AudioSource;
}

namespace tumblewick {

class GameScript;
class HelpTextLauncherScript;

/// The voice limiter of every marble sound and the button click of the whole interface, on the
/// main camera's object. A hundred marbles knocking at once would swamp the mix and the sound
/// device, so at most maxSounds effect sounds are started before the next frame counts again
/// which of them still play.
class GlobalSoundManagerScript final : public SoundLimiter {
public:
    /// The help-text launcher of the scene; kept for the scene's wiring, it plays no part here.
    engine::Ref<HelpTextLauncherScript> helpScript;
    /// Voices counted as still playing at the last frame.
    int numSounds = 0;
    /// Most effect sounds playing at once; 0 or less refuses every sound.
    int maxSounds = 64;
    /// The source the click plays on.
    engine::Ref<engine::AudioSource> uiSource;
    /// Content path of the click.
    std::string uiBloop = "SFX/ButtonClick";

    /// Asks for a voice for one sound on theSource: true when the caller may play it. Refused
    /// while sound effects are off, when numSounds has reached maxSounds, or when every slot
    /// has been handed out since the last frame. One source may hold several slots.
    bool TryPlay(engine::AudioSource& theSource) override;
    /// Plays the click once at full volume, when sound effects are on.
    void PlayButtonPush();
    /// The sources holding a voice, one per slot; empty slots are null.
    const std::vector<engine::Ref<engine::AudioSource>>& sources() const { return sources_; }

    void Start() override;
    void Update() override;

private:
    engine::Ref<GameScript> gameScript_;
    engine::AudioClipPtr click_;
    std::vector<engine::Ref<engine::AudioSource>> sources_;
};

}  // namespace tumblewick
