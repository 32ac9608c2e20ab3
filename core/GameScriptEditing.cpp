// Placing a bought piece and refund mode.

#include <cmath>
#include <optional>

#include "core/GameScript.h"
#include "core/PanelScript.h"
#include "economy/Wallet.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"
#include "pieces/Chaining.h"
#include "pieces/SlideScript.h"

namespace tumblewick {

// Places the selected piece. With a previously selected piece it is chained onto that one and the
// camera moves to it; without one, or when the chained spot is outside the field, it stays in view
// where it was bought.
void GameScript::BetterSpawn() {
    SlideScript* piece = selectedSlide.Get();
    if (!piece) return;
    engine::GameObject& fresh = piece->gameObject();
    SlideScript* previous = lastSelectedSlide.Get();
    // Where it was bought: the middle of the view, on the grid.
    auto placeInView = [&] {
        const engine::Vec3 p = fresh.position();
        // The first piece snaps even with snappy off; after that, free placement only rounds x and
        // y and keeps z.
        if (snappy || pieceData.empty())
            piece->SnapMe(p);
        else
            fresh.SetPosition({static_cast<float>(RoundTo2Even(p.x)),
                               static_cast<float>(RoundTo2Even(p.y)), p.z});
    };
    if (!previous) {
        placeInView();
        return;
    }

    const std::optional<engine::Vec3> chainedAt = ChainAfter(*previous, *piece);
    // With no chaining position the piece stays exactly where it is and the camera does not move.
    if (!chainedAt) return;
    const engine::Vec3 chained = *chainedAt;
    const engine::Vec3 inField = piece->PieceBoundaryCheck(chained);
    // A changed x or y means the boundary check had to move the piece, so the chained spot is
    // outside the field.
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
        // The camera takes x and y from the piece but keeps its own z.
        cameraObject.SetPosition({at.x, at.y, cameraObject.position().z});
    }
    piece->RefreshRTCam();
}

// The toggle's state decides the mode; without a toggle each call flips it. deleteMode is stored
// before the event is raised, so listeners that read it see the new value.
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

// True hides the three panels; false shows them again and returns to build mode. The trash panel
// is touched only on false, when it follows the right panel's state and is hidden if that panel
// has no PanelScript.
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
