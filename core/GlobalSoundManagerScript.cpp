/*
 * Limits how many effect sounds run at once and plays the interface click. Start creates a fixed
 * row of slots, TryPlay hands out empty ones, and Update, once a frame, frees those whose source
 * has stopped. The click plays on its own source and takes no slot.
 */
#include "core/GlobalSoundManagerScript.h"

#include <algorithm>

#include "core/GameScript.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace tumblewick {

void GlobalSoundManagerScript::Start() {
    gameScript_ = gameObject().GetComponent<GameScript>();
    click_ = engine().Service<engine::Audio>().clips().Get(uiBloop);
    // A negative maxSounds is raised to 0 first, since converting it to size_t would ask for a
    // huge list. Raising maxSounds later adds no slots.
    sources_.assign(static_cast<size_t>(std::max(maxSounds, 0)), nullptr);
}

void GlobalSoundManagerScript::Update() {
    int playing = 0;
    for (engine::Ref<engine::AudioSource>& slot : sources_) {
        engine::AudioSource* source = slot.Get();
        if (source && source->isPlaying())
            ++playing;
        else
            slot = nullptr;
    }
    numSounds = playing;
}

bool GlobalSoundManagerScript::TryPlay(engine::AudioSource& theSource) {
    GameScript* game = gameScript_.Get();
    // Despite the name, GetSFXMute returning true is what lets sounds through.
    if (!game || !game->GetSFXMute()) return false;
    if (numSounds >= maxSounds || maxSounds <= 0) return false;
    // Slots emptied by the last frame's count are the only ones handed out, so however many
    // sounds start between two frames, no more than the slots can play.
    auto empty = std::find_if(sources_.begin(), sources_.end(),
                              [](const engine::Ref<engine::AudioSource>& s) { return !s; });
    if (empty == sources_.end()) return false;
    *empty = &theSource;
    return true;
}

void GlobalSoundManagerScript::PlayButtonPush() {
    GameScript* game = gameScript_.Get();
    engine::AudioSource* source = uiSource.Get();
    if (game && source && click_ && game->GetSFXMute()) source->PlayOneShot(click_, 1);
}

}  // namespace tumblewick
