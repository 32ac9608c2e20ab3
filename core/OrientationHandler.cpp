#include "core/OrientationHandler.h"

#include "core/GameScript.h"
#include "core/PanelScript.h"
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
// How far the open shop's pull-out tab stands above it.
constexpr float kShopTabHeight = 48;
// Gap between neighbouring blocks of the interface.
constexpr float kSpacing = 12;
// The switches keep this far from the screen's left and right edges.
constexpr float kRowMargin = 24;
constexpr float kTrashHeight = 120;
// The right panel hangs below the trash area, both kept kEdgeGap from the edges.
constexpr float kRightPanelTop = PanelScript::kEdgeGap + kTrashHeight + kSpacing;

PanelScript* PanelOf(engine::RectTransform* rect) {
    return rect ? rect->gameObject().GetComponent<PanelScript>() : nullptr;
}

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

void OrientationHandler::PlaceSidePanels(float leftAnchorY, float leftPivotY) {
    // Only the vertical placement changes: the panels' x is where they are slid to.
    Pin(leftPanel.Get(), {0, leftAnchorY}, {0, leftPivotY});
    if (bottomPanel) bottomPanel->SetSizeDelta({bottomPanel->sizeDelta().x, kBottomPanelHeight});
    if (!rightPanel) return;
    // The right panel is a line its body hangs from, below the trash area and as wide as it.
    Pin(rightPanel.Get(), {1, 1}, {1, 1});
    rightPanel->SetAnchoredPosition({rightPanel->anchoredPosition().x, -kRightPanelTop});
    engine::GameObject* body = rightPanel->gameObject().FindChild("RightDomPanel");
    auto* bodyRect = body ? body->GetComponent<engine::RectTransform>() : nullptr;
    if (bodyRect) bodyRect->SetPivot({0.5f, 1});
    // The tab sits halfway down the body.
    engine::GameObject* tab = rightPanel->gameObject().FindChild("Right Panel Pullout");
    auto* tabRect = tab ? tab->GetComponent<engine::RectTransform>() : nullptr;
    if (tabRect && bodyRect)
        tabRect->SetAnchoredPosition({tabRect->anchoredPosition().x, -bodyRect->rect().height / 2});
    if (trashPanel) {
        Pin(trashPanel.Get(), {1, 1}, {1, 1});
        trashPanel->SetAnchoredPosition({-PanelScript::kEdgeGap, -PanelScript::kEdgeGap});
        trashPanel->SetSizeDelta({rightPanel->sizeDelta().x, kTrashHeight});
    }
}

void OrientationHandler::PlaceBottomRow(float y) {
    float width = thisRect_ ? thisRect_->rect().width : 0;
    float x = kRowMargin;
    for (const auto& rect : bottomRow) {
        if (!rect) continue;
        engine::Vec2 size = rect->sizeDelta();
        if (x > kRowMargin && x + size.x > width - kRowMargin) {
            x = kRowMargin;
            y += size.y + kSpacing;
        }
        Pin(rect.Get(), {0, 0}, {0, 0});
        rect->SetAnchoredPosition({x, y});
        x += size.x + kSpacing;
    }
}

void OrientationHandler::CloseLeftIfBothOpen() {
    PanelScript* left = PanelOf(leftPanel.Get());
    PanelScript* right = PanelOf(rightPanel.Get());
    if (left && right && left->GetPanelState() && right->GetPanelState()) left->TogglePanel();
}

void OrientationHandler::TurnTutorial() {
    if (!tutorialPanel) return;
    engine::GameObject& panel = tutorialPanel->gameObject();
    const float angle = wide ? 0.0f : 90.0f;
    if (panel.localEulerAngles().z != angle) panel.SetLocalEulerAngles({0, 0, angle});
    // Turned, it swaps its sides so that it still covers the whole screen and catches every tap.
    engine::Vec2 swap{0, 0};
    auto* parent = panel.parent() ? panel.parent()->GetComponent<engine::RectTransform>() : nullptr;
    if (!wide && parent) {
        engine::Rect r = parent->rect();
        swap = {r.height - r.width, r.width - r.height};
    }
    if (!(tutorialPanel->sizeDelta() == swap)) tutorialPanel->SetSizeDelta(swap);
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
    // The screen may change size without changing shape.
    TurnTutorial();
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
    // Centred, just below the band of the points and the Jacks: the message is a toast sized
    // to its text at the top of this area, so it covers no more of the field than it needs.
    SetAnchors(helpLauncher.Get(), {0.15f, 0.7f}, {0.85f, 0.88f});
    PlaceSidePanels(0.6f, 0.5f);
    PlaceBottomRow(kBottomPanelHeight + kSpacing);
    PinPopUps({0.4875f, 0.6f});
    TurnTutorial();
    SetAnchors(pointPanel.Get(), {0.01f, 0.9f}, {0.2f, 1});
}

void OrientationHandler::Tall() {
    wide = false;
    if (primaryCScale_) primaryCScale_->matchWidthOrHeight = 0.7f;
    nudged_ = !(gameScript && gameScript->GetPanelActive());
    NudgeHelperPopup(!nudged_);
    // Hung from its top edge so the column stays clear of the switches down to a square window.
    PlaceSidePanels(0.78f, 1);
    // The row crosses the middle of the screen, where the shop's tab stands up.
    PlaceBottomRow(kBottomPanelHeight + kShopTabHeight + kSpacing);
    // Side by side they would not fit: one side panel at a time.
    CloseLeftIfBothOpen();
    PinPopUps({0.5f, 0.4625f});
    TurnTutorial();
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
