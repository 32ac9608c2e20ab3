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

// Without a previously selected piece, the new one is only rounded to the grid: whole units when
// snappy is set or no piece is recorded yet, so 3.7 becomes 4, otherwise the finer RoundTo2Even.
// With one, the new piece is joined to its end.
void GameScript::BetterSpawn() {
    SlideScript* piece = selectedSlide.Get();
    if (!piece) return;
    engine::GameObject& fresh = piece->gameObject();
    SlideScript* previous = lastSelectedSlide.Get();
    if (!previous) {
        const engine::Vec3 p = fresh.position();
        if (snappy || pieceData.empty())
            fresh.SetPosition({std::nearbyint(p.x), std::nearbyint(p.y), p.z});
        else
            fresh.SetPosition({static_cast<float>(RoundTo2Even(p.x)),
                               static_cast<float>(RoundTo2Even(p.y)), p.z});
        return;
    }

    engine::GameObject& before = previous->gameObject();
    engine::GameObject* inBlock = fresh.FindChild("InBlock");
    engine::GameObject* outBlock = before.FindChild("OutBlock");
    if (!inBlock || !outBlock) return;
    // Mirroring has to come before the gap is measured, because flipping the parent moves its
    // InBlock.
    if (before.localScale().x < 0) fresh.SetLocalScale({-1, fresh.localScale().y, 0});
    // Shifting the piece by this gap puts its InBlock on the previous OutBlock. With OutBlock at
    // (5, 2) and InBlock at (3, 1) the gap is (2, 1), so a piece at (4, 1) moves to (6, 2).
    const engine::Vec3 gap = outBlock->position() - inBlock->position();
    const engine::Vec3 p = fresh.position();
    fresh.SetPosition({p.x + gap.x, p.y + gap.y, p.z});
    if (engine::Camera* camera = mainCam ? mainCam.Get() : engine::Camera::Main(engine())) {
        engine::GameObject& cameraObject = camera->gameObject();
        const engine::Vec3 at = fresh.position();
        // The camera keeps its own z, so it centres on the piece without changing its depth.
        cameraObject.SetPosition({at.x, at.y, cameraObject.position().z});
    }
    piece->RefreshRTCam();
}

void GameScript::SetDeleteMode() {
    // The toggle's own state decides when there is one; without it each call flips the mode.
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

// True hides the three side panels and false shows them again. The help text, wallet text and
// sound below belong to the return to build mode; SetDeleteMode supplies its own for refund mode.
void GameScript::CloseAllPanels(bool toggle) {
    for (const auto* panel : {&leftPanel, &bottomPanel, &rightPanel})
        if (*panel) (*panel)->SetActive(!toggle);
    if (toggle) return;
    auto* right = rightPanel ? rightPanel->GetComponent<PanelScript>() : nullptr;
    // The trash panel comes back only if the right panel reports itself open; a missing right
    // panel counts as closed.
    if (trashPanel) trashPanel->SetActive(right && right->GetPanelState());
    ShowHelp("Build Mode");
    if (auto* wallet = gameObject().GetComponent<Wallet>()) wallet->setPointsText();
    PlayButtonPush();
}

}  // namespace tumblewick
