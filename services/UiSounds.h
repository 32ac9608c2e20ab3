#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/EngineService.h"

namespace engine {
class AudioSource;
class Engine;
}  // namespace engine

namespace tumblewick {

/// The interface's click sounds, played by the game core when sound effects are on.
class UiSounds : public engine::EngineService {
public:
    /// Plays "blip", "bloop" (not over a playing effect) or "refund".
    virtual void AudioCall(const std::string& sfx) = 0;
};

/// The click sounds of engine's game, or nullptr when no game controller runs.
UiSounds* FindUiSounds(engine::Engine& engine);

/// Plays a click sound of engine's game; nothing without a game controller.
inline void AudioCall(engine::Engine& engine, const std::string& sfx) {
    if (UiSounds* sounds = FindUiSounds(engine)) sounds->AudioCall(sfx);
}

/// The limiter on the main camera's object that keeps marble sounds from piling up: a source
/// may play only while few others do.
class SoundLimiter : public engine::Component {
public:
    /// Whether theSource may start its sound now (it counts as playing if so).
    virtual bool TryPlay(engine::AudioSource& theSource) = 0;
};

}  // namespace tumblewick
