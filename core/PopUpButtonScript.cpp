/*
 * Turns a click on the neighbouring Button into an operation on the game controller. Awake
 * subscribes Click, which finds the controller through the main camera and then acts on the
 * configured action; OnDestroy ends the subscription so the button does not keep calling a
 * destroyed component.
 */
#include "core/PopUpButtonScript.h"

#include "core/GameScript.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace tumblewick {

void PopUpButtonScript::Awake() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.Subscribe(this, &PopUpButtonScript::Click);
    else
        engine::Log::Error("PopUpButtonScript on " + gameObject().name() + ": no Button beside it");
}

void PopUpButtonScript::OnDestroy() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.Unsubscribe(this);
}

void PopUpButtonScript::Click() {
    // Looked up per click: panels that start hidden awaken long after the controller, and a
    // scene change may replace it.
    engine::Camera* main = engine::Camera::Main(engine());
    // The controller has to sit on the main camera's own object; a scene without a main camera
    // ends in the same logged error as a camera without a controller.
    GameScript* game = main ? main->gameObject().GetComponent<GameScript>() : nullptr;
    if (!game) {
        engine::Log::Error("PopUpButtonScript on " + gameObject().name() + ": no GameScript");
        return;
    }
    // There is no default case, so a new action does nothing until it gets a case here.
    switch (action) {
        case PopUpAction::Open:
            game->PopUpPanel(panelName, true);
            break;
        case PopUpAction::OpenAlone:
            // Must run before the opening call, or it would hide the newly opened panel too.
            game->CloseAllPanels();
            game->PopUpPanel(panelName, true);
            break;
        case PopUpAction::Close:
            game->PopUpPanel(panelName, false);
            break;
        case PopUpAction::Quit:
            game->QuitGame();
            break;
        case PopUpAction::DeleteAllPieces:
            game->DeleteAllPieces();
            break;
        case PopUpAction::LoadAutoSave10:
            game->LoadAutoSave10();
            break;
        case PopUpAction::LoadAutoSave20:
            game->LoadAutoSave20();
            break;
        case PopUpAction::LoadAutoSave30:
            game->LoadAutoSave30();
            break;
        case PopUpAction::LoadAutoSaveOld:
            game->LoadAutoSaveOld();
            break;
        case PopUpAction::ClearMarbles:
            game->ButtonKillAllBalls();
            break;
    }
}

}  // namespace tumblewick
