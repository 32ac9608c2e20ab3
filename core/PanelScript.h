#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"
#include "services/GamePanels.h"

namespace engine {
class Button;
class RectTransform;
class Toggle;
}  // namespace engine

namespace tumblewick {

class GameScript;
class GlobalSoundManagerScript;
class OrientationHandler;

/// A side panel that slides in from the bottom ("BottomPanel", the shop), the left ("LeftPanel")
/// or the right ("RightPanel") edge and back out, leaving only its pull-out tab on screen. What
/// it does is chosen by the name of its object. The bottom panel also switches the shop between
/// its base page and its fun page. In the tall layout the left and right panels are never in
/// together: sliding one in slides its sibling out.
class PanelScript final : public SlidingPanel {
public:
    /// Gap, in layout units, that a panel keeps from the screen edge, and that a closed bottom
    /// panel leaves showing.
    static constexpr float kEdgeGap = 8;
    /// How far below its place in view the shop keeps the page it does not show.
    static constexpr float kPageOffset = 5000;

    /// The panel's rectangle; its own, at start.
    engine::Ref<engine::RectTransform> rect;
    /// The panel is slid in.
    bool isOpen = false;
    /// Found at start on the main camera.
    engine::Ref<GameScript> gameScript;
    /// Found at start on the main camera.
    engine::Ref<GlobalSoundManagerScript> gSound;
    /// Says which layout is in force (found at start).
    engine::Ref<OrientationHandler> orientationHandler;
    /// The trash area shown beside the open right panel.
    engine::Ref<engine::GameObject> trashPanel;
    /// The shop's base page (bottom panel only; the child "Build Scroll", found at start).
    engine::Ref<engine::GameObject> buildScroll;
    /// The shop's fun page (bottom panel only; the child "Fun Scroll", found at start).
    engine::Ref<engine::GameObject> funScroll;
    /// The switch between the pages (bottom panel only; the child "Bottom Panel Fun Button",
    /// found at start); hidden until the fun pieces unlock.
    engine::Ref<engine::GameObject> funButton;

    /// Control (pull-out tabs): slides the panel out when it is open, in when it is closed.
    void TogglePanel() override;
    /// Slides the panel out if open is true and the panel is open (it would cover tooltips).
    void TogglePanel(bool open);
    /// Control (the fun switch): brings the page the switch names into view, sliding a closed
    /// bottom panel in first. Other panels ignore it.
    void TogglePanelFun();
    /// Shows the fun switch (the fun pieces became available, or sandbox mode began), making
    /// room for it beside the shop's pages.
    void EnableFun() override;
    /// Whether the panel is slid in.
    bool GetPanelState() const override { return isOpen; }

    void Start() override;
    void OnDestroy() override;

private:
    void Move(float dx, float dy);
    void SlideBottom(bool wasOpen);
    void SlideLeft(bool wasOpen);
    void SlideRight(bool wasOpen);
    void CloseOtherSide();
    // The pages reach the panel's right edge unless the fun switch needs the room.
    void FitPagesToFunSwitch();
    void ShowChild(const char* name, bool shown);
    bool FunSwitchOn() const;

    std::vector<engine::Ref<engine::Button>> tabs_;
    engine::Ref<engine::Toggle> funToggle_;
    // Which page is in view, so a switch that says what is already shown moves nothing.
    bool funInView_ = false;
};

}  // namespace tumblewick
