/*
 * Slides a panel in and out of view, picking the movement by the name of its object. TogglePanel
 * flips isOpen and moves the panel relative to where it stands, so opening and closing must
 * alternate and cover the same distance. The bottom panel also carries a build page and a fun page
 * that trade places with the fun switch. In the tall layout, opening one side panel closes the
 * other.
 */
#include "core/PanelScript.h"

#include "core/GameScript.h"
#include "core/GlobalSoundManagerScript.h"
#include "core/OrientationHandler.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace tumblewick {
namespace {

// These must match the object names in the scene: they choose the slide and find the opposite side
// panel.
constexpr const char* kBottom = "BottomPanel";
constexpr const char* kLeft = "LeftPanel";
constexpr const char* kRight = "RightPanel";
// The pull-out tabs that slide their panel; whichever of them the panel has.
constexpr const char* kTabs[] = {"Bottom Panel Pullout Up", "Bottom Panel Pullout Down",
                                 "Left Panel Pullout", "Right Panel Pullout"};

// The shop's pages span the panel, less an edge gap on the left and, while the fun switch is
// shown, the switch's room on the right.
constexpr float kPageEdge = 20;
constexpr float kFunSwitchRoom = 180;

// Assumes a page stretched across its parent with a centred pivot. Insets of 20 and 180 give a
// width 200 less than the parent's and a centre moved by -80, which leaves 20 on the left and 180
// on the right. Values are set, not added, so repeated calls give the same result.
void SetPageInsets(engine::GameObject* page, float left, float right) {
    auto* r = page ? page->GetComponent<engine::RectTransform>() : nullptr;
    if (!r) return;
    r->SetSizeDelta({-(left + right), r->sizeDelta().y});
    r->SetAnchoredPosition({(left - right) / 2, r->anchoredPosition().y});
}

// Adds to the present position, so each shift needs an opposite one to bring the object back.
void Shift(engine::GameObject* object, float dy) {
    if (!object) return;
    if (auto* r = object->GetComponent<engine::RectTransform>())
        r->SetAnchoredPosition(r->anchoredPosition() + engine::Vec2{0, dy});
}

}  // namespace

void PanelScript::Start() {
    engine::GameObject& self = gameObject();
    if (!rect) rect = self.GetComponent<engine::RectTransform>();
    if (!gameScript) gameScript = engine().FindObjectOfType<GameScript>();
    // The sound manager is sought on the controller's object, so the controller is looked up
    // first.
    if (!gSound && gameScript)
        gSound = gameScript->gameObject().GetComponent<GlobalSoundManagerScript>();
    if (!orientationHandler) orientationHandler = engine().FindObjectOfType<OrientationHandler>();
    for (const char* name : kTabs) {
        engine::GameObject* tab = self.FindChild(name);
        if (engine::Button* button = tab ? tab->GetComponent<engine::Button>() : nullptr) {
            // Passing this as the key lets OnDestroy remove exactly these handlers.
            button->onClick.Subscribe([this] { TogglePanel(); }, this);
            tabs_.push_back(button);
        }
    }
    // The rest concerns only the bottom panel, which ends its start with one toggle and so begins
    // in the opposite state to the one it was set up with.
    if (self.name() != kBottom) return;
    buildScroll = self.FindChild("Build Scroll");
    funScroll = self.FindChild("Fun Scroll");
    funButton = self.FindChild("Bottom Panel Fun Button");
    if (funButton) {
        funToggle_ = funButton->GetComponent<engine::Toggle>();
        if (funToggle_)
            funToggle_->onValueChanged.Subscribe([this](bool) { TogglePanelFun(); }, this);
    }
    FitPagesToFunSwitch();
    TogglePanel();
}

// The handlers capture this, so they must be gone before the component is; a tab or switch that no
// longer exists is skipped.
void PanelScript::OnDestroy() {
    for (const auto& tab : tabs_)
        if (tab) tab->onClick.Unsubscribe(this);
    if (funToggle_) funToggle_->onValueChanged.Unsubscribe(this);
}

void PanelScript::TogglePanel() {
    // The slide functions receive the state before the flip: wasOpen true means the panel is
    // closing now.
    bool wasOpen = isOpen;
    isOpen = !isOpen;
    const std::string& name = gameObject().name();
    if (name == kBottom)
        SlideBottom(wasOpen);
    else if (name == kLeft)
        SlideLeft(wasOpen);
    else if (name == kRight)
        SlideRight(wasOpen);
    else
        engine::Log::Error("Panel Script shouldn't have gotten here! (object \"" + name + "\")");
    if (gSound) gSound->PlayButtonPush();
    // Runs only after an opening. The other panel is then closing, so its own call does not come
    // back here and the chain ends after one step.
    if (!wasOpen && orientationHandler && !orientationHandler->GetWideOrTall()) CloseOtherSide();
}

void PanelScript::CloseOtherSide() {
    // A tall screen is too narrow for both side panels.
    const std::string& name = gameObject().name();
    const char* other = name == kLeft ? kRight : (name == kRight ? kLeft : nullptr);
    // The other panel is found only when both share a parent.
    engine::GameObject* parent = gameObject().parent();
    engine::GameObject* sibling = other && parent ? parent->FindChild(other) : nullptr;
    if (auto* panel = sibling ? sibling->GetComponent<PanelScript>() : nullptr)
        panel->TogglePanel(true);
}

// The argument is not the wanted state: true closes an open panel, while false, or a panel already
// closed, changes nothing.
void PanelScript::TogglePanel(bool open) {
    if (open && isOpen) TogglePanel();
}

void PanelScript::Move(float dx, float dy) {
    if (rect) rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vec2{dx, dy});
}

void PanelScript::ShowChild(const char* name, bool shown) {
    if (engine::GameObject* child = gameObject().FindChild(name)) child->SetActive(shown);
}

// Opening raises the panel by its height less kEdgeGap, and closing lowers it by the same sum. The
// height is measured on each call, so it must not change in between if the panel is to return to
// its place.
void PanelScript::SlideBottom(bool wasOpen) {
    float height = rect ? rect->rect().height : 0;
    Move(0, wasOpen ? -(height - kEdgeGap) : height - kEdgeGap);
    ShowChild("Bottom Panel Pullout Up", wasOpen);
    ShowChild("Bottom Panel Pullout Down", !wasOpen);
}

void PanelScript::SlideLeft(bool wasOpen) {
    float width = rect ? rect->rect().width : 0;
    Move(wasOpen ? -(width + kEdgeGap) : width + kEdgeGap, 0);
    // The tab's arrow turns to point the way the panel will go next.
    if (engine::GameObject* tab = gameObject().FindChild("Left Panel Pullout")) {
        engine::Vec3 angles = tab->localEulerAngles();
        // The half turns cancel out: -180 on opening, +180 on closing.
        tab->SetLocalEulerAngles({angles.x, angles.y, angles.z + (wasOpen ? 180.0f : -180.0f)});
        if (auto* r = tab->GetComponent<engine::RectTransform>())
            r->SetPivot(wasOpen ? engine::Vec2{0, 0.5f} : engine::Vec2{1, 0.5f});
    }
}

void PanelScript::SlideRight(bool wasOpen) {
    engine::Rect r = rect ? rect->rect() : engine::Rect{};
    // Half the height is added to the width: a rectangle 300 wide and 40 high moves 320 plus
    // kEdgeGap, to the left on opening.
    float distance = r.width + r.height * 0.5f + kEdgeGap;
    Move(wasOpen ? distance : -distance, 0);
    // Searched from the root, since these tabs need not be children of this panel.
    if (engine::GameObject* tabs = gameObject().root().FindDescendant("RightPanelTabs")) {
        for (const char* tab : {"Right Panel Pullout Settings", "Right Panel Pullout Colors"})
            if (engine::GameObject* button = tabs->FindChild(tab)) button->SetActive(!wasOpen);
    }
    if (engine::GameObject* pullout = gameObject().FindChild("Right Panel Pullout")) {
        // A scale of -1 mirrors the tab while the panel is open.
        pullout->SetLocalScale({wasOpen ? 1.0f : -1.0f, 1, 1});
        if (auto* pr = pullout->GetComponent<engine::RectTransform>())
            pr->SetPivot(wasOpen ? engine::Vec2{1, 0.5f} : engine::Vec2{0, 0.5f});
        if (wasOpen)
            if (engine::GameObject* symbol = pullout->FindChild("Symbol"))
                symbol->SetLocalScale({1, 1, 1});
    }
    if (trashPanel) trashPanel->SetActive(!wasOpen);
}

bool PanelScript::FunSwitchOn() const {
    return funToggle_ && funToggle_->isOn();
}

// Reads the switch itself instead of taking its value. A closed panel is opened first so that the
// chosen page can be seen.
void PanelScript::TogglePanelFun() {
    if (gameObject().name() != kBottom) return;
    if (!isOpen) TogglePanel();
    bool wantFun = FunSwitchOn();
    // The shifts are relative, so a second one in the same direction would push both pages too
    // far; funInView_ lets each change through once.
    if (wantFun == funInView_) return;
    funInView_ = wantFun;
    float toFun = wantFun ? 1.0f : -1.0f;
    Shift(buildScroll.Get(), -kPageOffset * toFun);
    Shift(funScroll.Get(), kPageOffset * toFun);
}

void PanelScript::EnableFun() {
    // The switch is activated first because the fitting below reads whether it is active.
    if (funButton) funButton->SetActive(true);
    FitPagesToFunSwitch();
}

void PanelScript::FitPagesToFunSwitch() {
    // Without an active switch both insets are 20, so the pages stay centred and 40 narrower than
    // the panel.
    float right = funButton && funButton->activeSelf() ? kFunSwitchRoom : kPageEdge;
    SetPageInsets(buildScroll.Get(), kPageEdge, right);
    SetPageInsets(funScroll.Get(), kPageEdge, right);
}

}  // namespace tumblewick
