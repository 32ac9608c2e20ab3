#include "core/GlobalSoundManagerScript.h"

#include "core/GameScript.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace tumblewick {

void GlobalSoundManagerScript::Start() {
    gameScript_ = gameObject().GetComponent<GameScript>();
    click_ = engine().Service<engine::Audio>().clips().Get(uiBloop);
}

void GlobalSoundManagerScript::PlayButtonPush() {
    GameScript* game = gameScript_.Get();
    engine::AudioSource* source = uiSource.Get();
    if (game && source && click_ && game->GetSFXMute()) source->PlayOneShot(click_, 1);
}

}  // namespace tumblewick
