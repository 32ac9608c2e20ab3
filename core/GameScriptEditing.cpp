// Placing a bought piece and refund mode.

#include <cmath>

#include "core/GameScript.h"
#include "core/PanelScript.h"
#include "economy/Wallet.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"
#include "pieces/SlideScript.h"

namespace tumblewick {

void GameScript::BetterSpawn() {
    SlideScript* piece = selectedSlide.Get();
    if (!piece) return;
    engine::GameObject& fresh = piece->gameObject();
    SlideScript* previous = lastSelectedSlide.Get();
    // Where it was bought: the middle of the view, on the grid.
    auto placeInView = [&] {
        const engine::Vec3 p = fresh.position();
        if (snappy || registry.pieceData.empty())
            piece->SnapMe(p);
        else
            fresh.SetPosition({static_cast<float>(RoundTo2Even(p.x)),
                               static_cast<float>(RoundTo2Even(p.y)), p.z});
    };
    if (!previous) {
        placeInView();
        return;
    }

    engine::GameObject& before = previous->gameObject();
    engine::GameObject* inBlock = fresh.FindChild("InBlock");
    engine::GameObject* outBlock = before.FindChild("OutBlock");
    if (!inBlock || !outBlock) return;
    if (before.localScale().x < 0) fresh.SetLocalScale({-1, fresh.localScale().y, 0});
    // From where the pieces rest, not where a pick-up pop has them swollen this moment.
    const engine::Vec3 exit = before.position() + previous->RestingOffset(*outBlock);
    const engine::Vec3 entrance = piece->RestingOffset(*inBlock);
    const engine::Vec3 chained{exit.x - entrance.x, exit.y - entrance.y, fresh.position().z};
    const engine::Vec3 inField = piece->PieceBoundaryCheck(chained);
    if (inField.x != chained.x || inField.y != chained.y) {
        // Clamped onto the field it would land on the pieces already at its edge and jam them.
        ShowHelp("No room below: place it yourself");
        placeInView();
        return;
    }
    fresh.SetPosition(chained);
    if (engine::Camera* camera = mainCam ? mainCam.Get() : engine::Camera::Main(engine())) {
        engine::GameObject& cameraObject = camera->gameObject();
        const engine::Vec3 at = fresh.position();
        cameraObject.SetPosition({at.x, at.y, cameraObject.position().z});
    }
    piece->RefreshRTCam();
}

void GameScript::SetDeleteMode() {
    const bool on = DeleteModeButton ? DeleteModeButton->isOn() : !deleteMode;
    deleteMode = on;
    DeleteToggler.Raise(on);
    if (on) {
        CloseAllPanels(true);
        ShowHelp("Refund Mode");
        PlayButtonPush();
        return;
    }
    dragging = false;
    CloseAllPanels(false);
}

void GameScript::CloseAllPanels(bool toggle) {
    for (const auto* panel : {&leftPanel, &bottomPanel, &rightPanel})
        if (*panel) (*panel)->SetActive(!toggle);
    if (toggle) return;
    auto* right = rightPanel ? rightPanel->GetComponent<PanelScript>() : nullptr;
    if (trashPanel) trashPanel->SetActive(right && right->GetPanelState());
    ShowHelp("Build Mode");
    if (auto* wallet = gameObject().GetComponent<Wallet>()) wallet->setPointsText();
    PlayButtonPush();
}

}  // namespace tumblewick
