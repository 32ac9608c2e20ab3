#include "pieces/BuyButtonScript.h"

#include <cmath>

#include "engine/graphics/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "pieces/ButtonScript.h"
#include "services/GameModes.h"
#include "services/PointerInput.h"

namespace tumblewick {

void BuyButtonScript::Start() {
    mainCam = engine::Camera::Main(engine());
    if (mainCam) iScript = mainCam->gameObject().GetComponent<PointerInput>();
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

// The pointer's event data outlives its presses, and a new press reports its exits before its
// own down: only the press this button took, still under way (held on the button, or taken over
// by the shop's scroll), may pull a piece out.
bool BuyButtonScript::PressUnderWayHere(const engine::PointerEventData& eventData) const {
    bool underWay = eventData.pointerPress || eventData.pointerDrag;
    return pressAt_ && underWay && eventData.pointerId == pressPointer_ &&
           eventData.pressPosition == *pressAt_;
}

void BuyButtonScript::OnPointerEnter(engine::PointerEventData&) {
    if (img) img->color = buttonHoverColor;
}

void BuyButtonScript::OnPointerDown(engine::PointerEventData& eventData) {
    scale1 = gameObject().localScale();
    gameObject().SetLocalScale({scale1.x * buttonPressedOffset, scale1.y * buttonPressedOffset, 1});
    if (img) img->SetTint(pressed);
    firstClickPos = PointerPosition(eventData);
    pressAt_ = eventData.pressPosition;
    pressPointer_ = eventData.pointerId;
}

void BuyButtonScript::OnPointerUp(engine::PointerEventData& eventData) {
    gameObject().SetLocalScale(scale1);
    if (img) img->SetTint(engine::colors::kWhite);
    // The shop's scroll taking the press over also lifts the button; the press itself goes on
    // until the pointer is released (the event system still names this button then).
    if (eventData.pointerPress) {
        pressAt_.reset();
        firstClickPos = {};
    }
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
    dragThresholdY = screen.y + screen.height;
    // Left through the top edge while held: the player pulls a piece out of the shop. A press
    // that wandered far sideways is scrolling the shop instead.
    // The button's top edge belongs to the outside: a pointer reported there has left.
    bool outThroughTop = firstClickPos.y < dragThresholdY && dragThresholdY <= exitClickPos.y;
    GameModes* modes = FindGameModes(engine());
    bool dragging = modes && modes->GetDragging();
    if (!outThroughTop || !PressUnderWayHere(eventData) || !PointerHeld() || dragging ||
        std::abs(exitClickPos.x - firstClickPos.x) >= kSidewaysLimit)
        return;
    bool bought = bs && bs->SpawnMe(true);
    // Bought or not, this press no longer scrolls the shop.
    engine().Service<engine::EventSystem>().CancelDrag(eventData.pointerId);
    if (bought) {
        if (modes) modes->SetDragging(true);
        firstClickPos = {};
        pressAt_.reset();
    }
}

}  // namespace tumblewick
