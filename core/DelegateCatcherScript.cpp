/*
 * Attaches one component to the game's events while it is enabled and detaches it when it is
 * disabled. The two lists must stay matched: an event added to OnEnable also needs its line in
 * OnDisable, or it would keep a handler on a component that is no longer active.
 */
#include "core/DelegateCatcherScript.h"

#include "core/GameScript.h"
#include "core/SaveLoadManager.h"

namespace tumblewick {

// The wallet, race and Twitch events join this list when their owners exist.
void DelegateCatcherScript::OnEnable() {
    GameScript::SnapSwapper.Subscribe(this, &DelegateCatcherScript::SetSnap);
    GameScript::PopUpToggler.Subscribe(this, &DelegateCatcherScript::TogglePopUp);
    GameScript::SFXMuter.Subscribe(this, &DelegateCatcherScript::MuteSFX);
    GameScript::KillAllBalls.Subscribe(this, &DelegateCatcherScript::KillTheBall);
    GameScript::BallRestart.Subscribe(this, &DelegateCatcherScript::ResetSpawnTimer);
    GameScript::DeleteToggler.Subscribe(this, &DelegateCatcherScript::DeleteMode);
    GameScript::BallsCanStuck.Subscribe(this, &DelegateCatcherScript::BallGetsStuck);
    // SaveLoadManager has its own event of this name, so it needs a subscription of its own.
    SaveLoadManager::KillAllBalls.Subscribe(this, &DelegateCatcherScript::KillTheBall);
}

void DelegateCatcherScript::OnDisable() {
    GameScript::SnapSwapper.Unsubscribe(this);
    GameScript::PopUpToggler.Unsubscribe(this);
    GameScript::SFXMuter.Unsubscribe(this);
    GameScript::KillAllBalls.Unsubscribe(this);
    GameScript::BallRestart.Unsubscribe(this);
    GameScript::DeleteToggler.Unsubscribe(this);
    GameScript::BallsCanStuck.Unsubscribe(this);
    SaveLoadManager::KillAllBalls.Unsubscribe(this);
}

}  // namespace tumblewick
