#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class AudioSource;
}

namespace tumblewick {

class GameScript;

/// The button click of the whole interface, on the main camera's object. The marble voice
/// limiter joins it with the marble sounds.
class GlobalSoundManagerScript final : public engine::Component {
public:
    /// The source the click plays on.
    engine::Ref<engine::AudioSource> uiSource;
    /// Content path of the click.
    std::string uiBloop = "SFX/ButtonClick";

    /// Plays the click once at full volume, when sound effects are on.
    void PlayButtonPush();

    void Start() override;

private:
    engine::Ref<GameScript> gameScript_;
    engine::AudioClipPtr click_;
};

}  // namespace tumblewick
