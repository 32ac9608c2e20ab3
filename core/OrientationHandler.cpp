#include "core/OrientationHandler.h"

#include "core/GameScript.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace tumblewick {
namespace {

void SetAnchors(engine::RectTransform* rect, engine::Vec2 min, engine::Vec2 max) {
    if (!rect) return;
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
}

// Pins a fixed-size panel: its own size is kept so its contents stay laid out as made.
void Pin(engine::RectTransform* rect, engine::Vec2 anchor, engine::Vec2 pivot) {
    if (!rect) return;
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(pivot);
}

constexpr float kBottomPanelHeight = 210;

}  // namespace

void OrientationHandler::PinPopUps(engine::Vec2 centre) {
    if (!popupCanvas) return;
    // Windows keep their own size so their contents stay as laid out; the full-screen tutorial
    // (stretched anchors) stays full-screen.
    for (engine::GameObject* child : popupCanvas->children()) {
        auto* rect = child->GetComponent<engine::RectTransform>();
        if (rect && rect->anchorMin() == rect->anchorMax()) Pin(rect, centre, {0.5f, 0.5f});
    }
}

void OrientationHandler::PlaceSidePanels(float anchorY, float pivotY, engine::Vec2 trashMin,
                                         engine::Vec2 trashMax) {
    // Only the vertical placement changes: the panels' x is where they are slid to.
    Pin(leftPanel.Get(), {0, anchorY}, {0, pivotY});
    if (bottomPanel) bottomPanel->SetSizeDelta({bottomPanel->sizeDelta().x, kBottomPanelHeight});
    if (trashPanel) {
        trashPanel->SetAnchorMin(trashMin);
        trashPanel->SetAnchorMax(trashMax);
    }
    // The right panel is a line its body hangs from: the body takes the pivot.
    engine::GameObject* body =
        rightPanel ? rightPanel->gameObject().FindChild("RightDomPanel") : nullptr;
    if (auto* r = body ? body->GetComponent<engine::RectTransform>() : nullptr)
        r->SetPivot({0.5f, pivotY});
}

void OrientationHandler::Start() {
    if (!gameScript) gameScript = engine().FindObjectOfType<GameScript>();
    if (primaryCanvas) {
        thisRect_ = primaryCanvas->GetComponent<engine::RectTransform>();
        primaryCScale_ = primaryCanvas->GetComponent<engine::CanvasScaler>();
    }
    initialized = true;
    DelayedOrientationCheck();
}

void OrientationHandler::Update() {
    // The panel logic opens and closes pop-ups without telling us, so the nudge follows it here.
    bool open = gameScript && gameScript->GetPanelActive();
    if (open != nudged_) NudgeHelperPopup(open);
}

void OrientationHandler::DelayedOrientationCheck() {
    if (!thisRect_) return;
    engine::Rect r = thisRect_->rect();
    if (r.width > r.height)
        Wide();
    else
        Tall();
}

void OrientationHandler::EditorOrientationCheck() {
    if (initialized) DelayedOrientationCheck();
}

void OrientationHandler::Wide() {
    wide = true;
    if (primaryCScale_) primaryCScale_->matchWidthOrHeight = 0.5f;
    // Kept clear of the points panel on the left and the options column on the right.
    SetAnchors(helpLauncher.Get(), {0.21f, 0.7f}, {0.68f, 0.98f});
    Pin(rightPanel.Get(), {1, 0.6f}, {1, 0.5f});
    PlaceSidePanels(0.6f, 0.5f, {0.8f, 0.8f}, {1, 1});
    PinPopUps({0.4875f, 0.6f});
    SetAnchors(pointPanel.Get(), {0.01f, 0.9f}, {0.2f, 1});
}

void OrientationHandler::Tall() {
    wide = false;
    if (primaryCScale_) primaryCScale_->matchWidthOrHeight = 0.7f;
    nudged_ = !(gameScript && gameScript->GetPanelActive());
    NudgeHelperPopup(!nudged_);
    // Hung from its top edge so the column stays on screen down to a square window.
    Pin(rightPanel.Get(), {1, 0.75f}, {1, 1});
    PlaceSidePanels(0.75f, 1, {0.8f, 0.84f}, {1, 0.94f});
    PinPopUps({0.5f, 0.4625f});
    SetAnchors(pointPanel.Get(), {0.01f, 0.9f}, {0.2f, 1});
}

void OrientationHandler::NudgeOrientation() {
    if (wide)
        Wide();
    else
        Tall();
}

void OrientationHandler::NudgeHelperPopup(bool nudge) {
    nudged_ = nudge;
    if (wide) return;
    // Pop-up windows keep their own height, so the band sits above the tallest of them.
    if (nudge)
        SetAnchors(helpLauncher.Get(), {0.02f, 0.78f}, {0.98f, 0.88f});
    else
        SetAnchors(helpLauncher.Get(), {0.02f, 0.3f}, {0.98f, 0.4f});
}

}  // namespace tumblewick
