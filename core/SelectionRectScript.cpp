/*
 * Tracks a box drawn by a right-button drag or by a double touch and drag, and hands its bounds to
 * the controller on release. ShowBox sets the start corner, UpdateBox recomputes centre and size
 * from it, and ReleaseBox sends the result to MultiSelectPieces. The geometry stays in input
 * pixels; only the drawn box is converted to the interface's logical pixels.
 */
#include "core/SelectionRectScript.h"

#include <cmath>

#include "core/GameScript.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "look/BetaTestScript.h"

namespace tumblewick {

namespace {

constexpr int kRightButton = 1;

}  // namespace

void SelectionRectScript::Start() {
    if (!gameScript)
        if (engine::Camera* camera = engine::Camera::Main(engine()))
            gameScript = camera->gameObject().GetComponent<GameScript>();
    if (selectionBox) selectionBox->gameObject().SetActive(false);
    if (!betaSwitch) betaSwitch = engine().FindObjectOfType<BetaTestScript>();
    // With no switch there is nothing to subscribe to, so the component turns itself off.
    if (!betaSwitch) {
        SetEnabled(false);
        return;
    }
    // Subscribed for the life of the component, so the switch can enable it again.
    betaSwitch->selectionBoxSwitched.Subscribe([this](bool on) { SetEnabled(on); }, this);
    // Takes over the current setting, since the subscription only reports later changes.
    SetEnabled(betaSwitch->selectionBoxEnabled);
}

void SelectionRectScript::OnDestroy() {
    // The callback captures this component, so it must not outlive it.
    if (betaSwitch) betaSwitch->selectionBoxSwitched.Unsubscribe(this);
}

bool SelectionRectScript::BoxShown() const {
    return selectionBox && selectionBox->gameObject().activeSelf();
}

void SelectionRectScript::Update() {
    const engine::InputState& input = engine().Service<engine::Input>().state();
    if (input.touchCount() == 1) {
        const engine::Touch touch = input.GetTouch(0);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                lastTapTime = thisTapTime;
                thisTapTime = static_cast<float>(engine().time().time);
                // Touches at 10.0 and 10.2 seconds are 0.2 apart, under the 0.25 default, so the
                // second starts a box.
                if (thisTapTime - lastTapTime < tapDelay && !BoxShown()) {
                    if (gameScript) gameScript->updateCameraMovement(false);
                    ShowBox(touch.position);
                }
                break;
            case engine::TouchPhase::Ended:
                // Without a box, a finger lifted away from any piece, or over the interface, ends
                // the group move.
                if (BoxShown())
                    ReleaseBox();
                else if (gameScript && !gameScript->CastRayForPiece())
                    gameScript->multiSlideMoving = false;
                break;
            case engine::TouchPhase::Moved:
                if (BoxShown()) UpdateBox(touch.position);
                break;
            default:
                break;
        }
    }
    const engine::Vec2 mouse = input.mousePosition();
    // The release frame does not update the box, so its last held position counts.
    if (input.GetMouseButtonDown(kRightButton))
        ShowBox(mouse);
    else if (input.GetMouseButtonUp(kRightButton))
        ReleaseBox();
    else if (input.GetMouseButton(kRightButton))
        UpdateBox(mouse);
}

void SelectionRectScript::ShowBox(engine::Vec2 at) {
    startPos = at;
    boxCentre_ = at;
    boxSize_ = {0, 0};
    UpdateBox(at);
}

void SelectionRectScript::UpdateBox(engine::Vec2 corner) {
    // The absolute size and the midpoint make any drag direction work. From (100, 200) to (40,
    // 260) the size is (60, 60) and the centre (70, 230), so release passes (40, 200) to (100,
    // 260).
    boxSize_ = {std::abs(corner.x - startPos.x), std::abs(corner.y - startPos.y)};
    boxCentre_ = startPos + (corner - startPos) * 0.5f;
    // The geometry is already stored, so a right-button selection works even with no box to draw.
    if (!selectionBox) return;
    selectionBox->gameObject().SetActive(true);
    // Input positions are input pixels; the interface lays out in logical pixels.
    const float scale = engine().Service<engine::EventSystem>().pixelScale();
    selectionBox->SetScreenPosition(boxCentre_ * (1 / scale));
    engine::RectTransform* parent = selectionBox->parentRect();
    if (!parent) return;
    // Both corners go through the parent's space, so the size is right in the parent's own units.
    const engine::Vec2 a = parent->ScreenToLocal((boxCentre_ - boxSize_ * 0.5f) * (1 / scale));
    const engine::Vec2 b = parent->ScreenToLocal((boxCentre_ + boxSize_ * 0.5f) * (1 / scale));
    selectionBox->SetSizeDelta({std::abs(b.x - a.x), std::abs(b.y - a.y)});
}

// Passes the unscaled bounds, because MultiSelectPieces compares them with the camera's screen
// positions.
void SelectionRectScript::ReleaseBox() {
    if (selectionBox) selectionBox->gameObject().SetActive(false);
    if (gameScript)
        gameScript->MultiSelectPieces(boxCentre_ - boxSize_ * 0.5f, boxCentre_ + boxSize_ * 0.5f);
}

}  // namespace tumblewick
