// The pop-up controls of GameScript: the first-run flag, the quit prompt and the delete prompt.
#include "core/GameScript.h"
#include "engine/app/Application.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "pieces/PieceSpawner.h"

namespace tumblewick {

void GameScript::PopUpPanel(const std::string& panelName, bool toggle, const std::string& flag) {
    if (panelName == "Startup Panel" && flag == "firstLoad") firstTime = true;
    popUps.PopUpPanel(panelName, toggle);
}

void GameScript::QuitGame() {
    // The engine tells every component on the way out, so the game saves before it ends.
    engine().Service<engine::Application>().Quit();
}

void GameScript::DeleteAllPieces() {
    // The selection panel would otherwise keep showing a piece that is gone.
    DeSelectSlide(false);
    if (engine::GameObject* spawner = engine().FindWithTag("spawnerTag"))
        if (auto* pieces = spawner->GetComponent<PieceSpawner>()) pieces->KillAllPieces(true);
    AudioCall("refund");
    CloseAllPanels();
    ShowHelp("All Pieces Deleted");
}

}  // namespace tumblewick
