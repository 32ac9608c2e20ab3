/*
 * Turns pointer events on a shop button's press area into purchases made through the parent's
 * ButtonScript. Start looks up the camera's and the parent's components, and the handlers check
 * these references before use. A click buys at the camera. A press stores its position and the
 * object's scale; release restores the scale, and exit compares the two positions to decide
 * whether to buy a piece that is already dragged.
 */
#include "pieces/BuyButtonScript.h"

#include <cmath>

#include "core/GameScript.h"
#include "core/InputScript.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "pieces/ButtonScript.h"

namespace tumblewick {

void BuyButtonScript::Start() {
    mainCam = engine::Camera::Main(engine());
    if (mainCam) {
        iScript = mainCam->gameObject().GetComponent<InputScript>();
        gameScript = mainCam->gameObject().GetComponent<GameScript>();
    }
    if (engine::GameObject* button = gameObject().parent()) {
        parentRectTransform = &engine::RequireRectTransform(*button);
        bs = button->GetComponent<ButtonScript>();
        img = button->GetComponent<engine::UiImage>();
    }
    firstClickPos = {};
}

// Pointer positions in the interface's logical pixels, the units of the button's rectangle.
engine::Vec3 BuyButtonScript::PointerPosition(const engine::PointerEventData& eventData) const {
    return {eventData.position.x, eventData.position.y, 0};
}

bool BuyButtonScript::PointerHeld() const {
    return iScript && iScript->MidClick();
}

void BuyButtonScript::OnPointerEnter(engine::PointerEventData&) {
    if (img) img->color = buttonHoverColor;
}

void BuyButtonScript::OnPointerDown(engine::PointerEventData& eventData) {
    // Kept before shrinking, so release restores the exact size instead of dividing by the factor:
    // 1 becomes 0.98, then 1 again.
    scale1 = gameObject().localScale();
    gameObject().SetLocalScale({scale1.x * buttonPressedOffset, scale1.y * buttonPressedOffset, 1});
    if (img) img->SetTint(pressed);
    firstClickPos = PointerPosition(eventData);
}

void BuyButtonScript::OnPointerUp(engine::PointerEventData&) {
    gameObject().SetLocalScale(scale1);
    if (img) img->SetTint(engine::colors::kWhite);
}

void BuyButtonScript::OnPointerClick(engine::PointerEventData&) {
    if (bs) bs->SpawnMe();
}

void BuyButtonScript::OnPointerExit(engine::PointerEventData& eventData) {
    if (img) {
        img->SetTint(engine::colors::kWhite);
        img->color = buttonDefaultColor;
    }
    exitClickPos = PointerPosition(eventData);
    if (!parentRectTransform) return;
    engine::Rect screen = parentRectTransform->ScreenRect();
    // The top edge is y plus height: with y 20 and height 80 it is 100, so a press at 60 that
    // leaves at 130 passes, and one that leaves at 10 does not.
    dragThresholdY = screen.y + screen.height;
    // Left through the top edge while held: the player pulls a piece out of the shop. A press
    // that wandered far sideways is scrolling the shop instead.
    bool outThroughTop = firstClickPos.y < dragThresholdY && dragThresholdY < exitClickPos.y;
    bool dragging = gameScript && gameScript->dragging;
    // The held check rules out plain hovering, because release does not clear firstClickPos. A
    // sideways distance of exactly 300 already counts as scrolling.
    if (!outThroughTop || !PointerHeld() || dragging ||
        std::abs(exitClickPos.x - firstClickPos.x) >= kSidewaysLimit)
        return;
    bool bought = bs && bs->SpawnMe(true);
    // Bought or not, this press no longer scrolls the shop.
    engine().Service<engine::EventSystem>().CancelDrag(eventData.pointerId);
    // The shared flag makes later exits return early while it is set. A failed purchase leaves it
    // untouched.
    if (bought) {
        if (gameScript) gameScript->dragging = true;
        firstClickPos = {};
    }
}

}  // namespace tumblewick
