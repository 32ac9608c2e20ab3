/*
 * Checks how the shop and the left and right panels slide in and out, and which tabs, pages and
 * other objects change with them. Cases raise a tab's click event or call TogglePanel, then read
 * the panel's anchored position, its state flag and the active flags of the objects around it. The
 * shop starts open while the side panels start closed, so cases that measure a slide first note
 * the position they find and compare against that. Closing or reopening has to restore that
 * position exactly. The screenshot case checks nothing and is skipped unless its environment
 * variable is set.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/PanelScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/core/InputSceneFixture.h"

namespace input_test {
namespace {

using tumblewick::PanelScript;

// The helpers take paths below "UI Canvas/", so the cases can leave out that part. Object and Get,
// used directly, need the full path.
class SidePanelTest : public InputSceneTest {
protected:
    using InputSceneTest::InputSceneTest;

    PanelScript& Panel(const std::string& name) { return Get<PanelScript>("UI Canvas/" + name); }
    engine::Vec2 At(const std::string& path) {
        return Get<engine::RectTransform>("UI Canvas/" + path).anchoredPosition();
    }
    bool Shown(const std::string& path) { return Object("UI Canvas/" + path).activeSelf(); }
    // Raises the click event itself, without a pointer, so it does not show that the tab can be
    // hit on screen. Cases check the tab's screen position separately where that matters.
    void Press(const std::string& tab) { Get<engine::Button>("UI Canvas/" + tab).onClick.Raise(); }
};

SHARED_SCENE_TEST_F(SidePanelTest, TheShopSlidesItselfInAtStartAndOutAndBackByItsTabs) {
    PanelScript& shop = Panel("BottomPanel");
    ASSERT_TRUE(shop.GetPanelState());
    engine::Vec2 open = At("BottomPanel");
    float height = Get<engine::RectTransform>("UI Canvas/BottomPanel").rect().height;
    EXPECT_FLOAT_EQ(height, 210);
    // Only the tab for the move that is possible is shown: down while the shop is open, up while
    // it is closed.
    EXPECT_FALSE(Shown("BottomPanel/Bottom Panel Pullout Up"));
    EXPECT_TRUE(Shown("BottomPanel/Bottom Panel Pullout Down"));
    Press("BottomPanel/Bottom Panel Pullout Down");
    EXPECT_FALSE(shop.GetPanelState());
    // Eight units of the height are left out of the slide: a shop 210 high moves down by 202.
    EXPECT_FLOAT_EQ(At("BottomPanel").y, open.y - (height - 8));
    EXPECT_TRUE(Shown("BottomPanel/Bottom Panel Pullout Up"));
    EXPECT_FALSE(Shown("BottomPanel/Bottom Panel Pullout Down"));
    // Still reachable: the tab stays on screen when the panel is out.
    EXPECT_GT(
        Get<engine::RectTransform>("UI Canvas/BottomPanel/Bottom Panel Pullout Up").ScreenRect().y,
        0);
    Press("BottomPanel/Bottom Panel Pullout Up");
    EXPECT_TRUE(shop.GetPanelState());
    EXPECT_EQ(At("BottomPanel"), open);
}

SHARED_SCENE_TEST_F(SidePanelTest, TheLeftPanelSlidesItsWidthAndTurnsItsTab) {
    PanelScript& left = Panel("LeftPanel");
    ASSERT_FALSE(left.GetPanelState());
    engine::Vec2 closed = At("LeftPanel");
    auto& tab = Object("UI Canvas/LeftPanel/Left Panel Pullout");
    EXPECT_FLOAT_EQ(tab.localEulerAngles().z, 180);
    // Allows half a pixel for rounding at the left screen edge.
    EXPECT_GE(tab.GetComponent<engine::RectTransform>()->ScreenRect().x, -0.5f)
        << "the closed panel's tab is on screen";
    Press("LeftPanel/Left Panel Pullout");
    EXPECT_TRUE(left.GetPanelState());
    // The left panel travels its width of 560 plus 8, so x grows by 568.
    EXPECT_FLOAT_EQ(At("LeftPanel").x, closed.x + 560 + 8);
    EXPECT_FLOAT_EQ(tab.localEulerAngles().z, 0);
    // The pivot changes sides together with the half turn. Unturned about its right edge, or
    // turned by 180 degrees about its left edge, the tab reaches to the left of its anchor point,
    // so it keeps its side in both states.
    EXPECT_EQ(tab.GetComponent<engine::RectTransform>()->pivot(), (engine::Vec2{1, 0.5f}));
    EXPECT_GE(Get<engine::RectTransform>("UI Canvas/LeftPanel/Options Panel").ScreenRect().x, 0);
    Press("LeftPanel/Left Panel Pullout");
    EXPECT_EQ(At("LeftPanel"), closed);
    EXPECT_FLOAT_EQ(tab.localEulerAngles().z, 180);
    EXPECT_EQ(tab.GetComponent<engine::RectTransform>()->pivot(), (engine::Vec2{0, 0.5f}));
}

// Opening the right panel also brings up its settings and colours tabs and the trash. All of them
// have to go again on closing, which is why the case runs the full round.
SHARED_SCENE_TEST_F(SidePanelTest, TogglingTheRightPanelTwiceRestoresTabsPullOutAndTrash) {
    PanelScript& right = Panel("RightPanel");
    EXPECT_EQ(engine.FindWithTag("rightPanelTag"), &right.gameObject());
    engine::Vec2 closed = At("RightPanel");
    engine::Rect r = Get<engine::RectTransform>("UI Canvas/RightPanel").rect();
    const std::string tabs = "RightPanel/RightDomPanel/RightPanelTabs/";
    auto& pullout = Object("UI Canvas/RightPanel/Right Panel Pullout");
    Press("RightPanel/Right Panel Pullout");
    EXPECT_TRUE(right.GetPanelState());
    // This panel moves left by its width, half its height and 8 more. A panel 400 wide and 600
    // high, for example, would move by 400 + 300 + 8 = 708.
    EXPECT_FLOAT_EQ(At("RightPanel").x, closed.x - (r.width + r.height * 0.5f + 8));
    EXPECT_TRUE(Shown(tabs + "Right Panel Pullout Settings"));
    EXPECT_TRUE(Shown(tabs + "Right Panel Pullout Colors"));
    EXPECT_TRUE(Shown("Trash Panel"));
    // The pull-out is mirrored through its x scale here, where the left panel's tab is turned
    // instead.
    EXPECT_FLOAT_EQ(pullout.localScale().x, -1);
    Press("RightPanel/Right Panel Pullout");
    EXPECT_FALSE(right.GetPanelState());
    EXPECT_EQ(At("RightPanel"), closed);
    EXPECT_FALSE(Shown(tabs + "Right Panel Pullout Settings"));
    EXPECT_FALSE(Shown(tabs + "Right Panel Pullout Colors"));
    EXPECT_FALSE(Shown("Trash Panel"));
    EXPECT_FLOAT_EQ(pullout.localScale().x, 1);
    EXPECT_EQ(pullout.GetComponent<engine::RectTransform>()->pivot(), (engine::Vec2{1, 0.5f}));
}

// On a closed panel neither true nor false moves anything, while a call without an argument opens
// it. Passing false is therefore not the same as passing nothing. On an open panel, true closes
// it.
SHARED_SCENE_TEST_F(SidePanelTest, AskingToSlideOutOnlyClosesAnOpenPanel) {
    PanelScript& left = Panel("LeftPanel");
    engine::Vec2 closed = At("LeftPanel");
    left.TogglePanel(true);
    EXPECT_EQ(At("LeftPanel"), closed);
    left.TogglePanel(false);
    EXPECT_EQ(At("LeftPanel"), closed);
    left.TogglePanel();
    left.TogglePanel(true);
    EXPECT_FALSE(left.GetPanelState());
    EXPECT_EQ(At("LeftPanel"), closed);
}

// PanelScript decides how to slide by the object's name. A name it does not know must leave the
// position at (0, 0) and log an error.
SHARED_SCENE_TEST_F(SidePanelTest, APanelWithAnUnknownNameSaysSoAndStaysPut) {
    engine::GameObject& stray = engine.CreateObject("StrayPanel");
    auto& rect = stray.AddComponent<engine::RectTransform>();
    auto& panel = stray.AddComponent<PanelScript>();
    // Gives the new script a frame to start before it is toggled.
    Frame();
    panel.TogglePanel();
    EXPECT_EQ(rect.anchoredPosition(), (engine::Vec2{0, 0}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"Panel Script shouldn't have gotten here!"}));
}

SHARED_SCENE_TEST_F(SidePanelTest, TheFunSwitchAppearsWhenUnlockedAndSwapsThePages) {
    PanelScript& shop = Panel("BottomPanel");
    EXPECT_FALSE(Shown("BottomPanel/Bottom Panel Fun Button"));
    shop.EnableFun();
    EXPECT_TRUE(Shown("BottomPanel/Bottom Panel Fun Button"));
    engine::Vec2 base = At("BottomPanel/Build Scroll");
    engine::Vec2 fun = At("BottomPanel/Fun Scroll");
    auto& toggle = Get<engine::Toggle>("UI Canvas/BottomPanel/Bottom Panel Fun Button");
    toggle.SetIsOn(true);
    // The pages are moved, not switched off: the build page goes 5000 down and the fun page comes
    // 5000 up. Switching back has to undo both shifts exactly, or they would add up over repeated
    // switches.
    EXPECT_FLOAT_EQ(At("BottomPanel/Build Scroll").y, base.y - 5000);
    EXPECT_FLOAT_EQ(At("BottomPanel/Fun Scroll").y, fun.y + 5000);
    // From a closed shop: it slides in, then shows the base page again.
    Press("BottomPanel/Bottom Panel Pullout Down");
    toggle.SetIsOn(false);
    EXPECT_TRUE(shop.GetPanelState());
    EXPECT_EQ(At("BottomPanel/Build Scroll"), base);
    EXPECT_EQ(At("BottomPanel/Fun Scroll"), fun);
}

SHARED_SCENE_TEST_F(SidePanelTest, TheDesktopHidesTheMobileScreenSettingsAndShowsTheTwitchButton) {
    const std::string options = "UI Canvas/Pop Up Panel Canvas/Advanced Options Panel/";
    EXPECT_FALSE(Object(options + "MobileScreenOptionsPanel").activeSelf());
    EXPECT_TRUE(Object(options + "Twitch Button").activeSelf());
    EXPECT_TRUE(Object("UI Canvas/Pop Up Panel Canvas/News Panel/Body").activeSelf());
}

}  // namespace
}  // namespace input_test

namespace input_test {
namespace {

// Writes the field with every side panel in, at both shapes, when TUMBLEWICK_INPUT_SHOTS names a
// folder: for looking at, not for checking.
TEST_F(SidePanelTest, Screenshots) {
    const char* folder = std::getenv("TUMBLEWICK_INPUT_SHOTS");
    if (!folder) GTEST_SKIP() << "set TUMBLEWICK_INPUT_SHOTS to a folder to write them";
    SpawnPiece("ID002_TubeSlide4x2", {2, 1, 0});
    game->SnapState();
    // Both side panels are closed at the start, so toggling opens them.
    for (const char* side : {"LeftPanel", "RightPanel"}) Panel(side).TogglePanel();
    auto& graphics = engine.Service<engine::Graphics>();
    graphics.RequestScreenshot(std::string(folder) + "/open-wide.png");
    // The screenshot is only requested above, so frames have to run before the screen changes
    // shape.
    Wait(0.1);
    graphics.SetScreen({720, 1280}, 1);
    // The longer wait lets the layout settle at the new shape before the next picture.
    Wait(1.2);
    graphics.RequestScreenshot(std::string(folder) + "/open-tall.png");
    Wait(0.1);
    // The side panels are open by now and the shop has been since the start, so the same toggle
    // closes all three.
    for (const char* side : {"LeftPanel", "RightPanel", "BottomPanel"}) Panel(side).TogglePanel();
    graphics.SetScreen({1280, 720}, 1);
    Wait(1.2);
    graphics.RequestScreenshot(std::string(folder) + "/closed-wide.png");
    Wait(0.1);
}

}  // namespace
}  // namespace input_test

namespace input_test {
namespace {

// The options cover part of the field, and the tooltip checked here sits outside the left panel.
// The panel must be open first, or the closed state at the end would prove nothing.
SHARED_SCENE_TEST_F(SidePanelTest, ShowingTheTooltipsSlidesTheOptionsOut) {
    PanelScript& left = Panel("LeftPanel");
    left.TogglePanel();
    ASSERT_TRUE(left.GetPanelState());
    Get<engine::Toggle>("UI Canvas/LeftPanel/Options Panel/Tooltips Toggle").SetIsOn(true);
    EXPECT_FALSE(left.GetPanelState());
    EXPECT_TRUE(Shown("Marble Cam Toggle/Marble Cam Tooltip"));
}

}  // namespace
}  // namespace input_test
