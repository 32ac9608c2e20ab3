/*
 * Starts the game scene at chosen window sizes and checks where the interface lands, by comparing
 * screen rectangles in pixels and the anchors behind them. The parameterised tests repeat the same
 * checks over wide, square and tall windows, while the others follow one behaviour through toggles
 * and resizes. The screen size is set before the scene starts, and later changes are followed by a
 * stretch of run time before anything is read. Panels are moved by calling their scripts directly,
 * not by clicks.
 */
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "core/MySafeArea.h"
#include "core/OrientationHandler.h"
#include "core/PanelScript.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/core/GameSceneFixture.h"

namespace core_test {
namespace {

using engine::Rect;

// The comparisons are strict, so rectangles that only touch do not overlap: spans 0 to 10 and 10
// to 20 fail on 10 < 10.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool Inside(const Rect& r, int width, int height) {
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= width + 0.5f &&
           r.y + r.height <= height + 0.5f;
}

class LayoutTest : public GameSceneTest {
protected:
    // The size has to be set before Start, so that the scene is laid out for this window from its
    // first frame. The handler can only be looked up once the scene exists.
    void StartAt(int width, int height) {
        engine.Service<engine::Graphics>().SetScreen({width, height}, 1);
        Start();
        handler = engine.FindObjectOfType<tumblewick::OrientationHandler>();
        ASSERT_NE(handler, nullptr);
    }
    // The run time after the change lets the orientation switch and the panels it slides settle
    // before a test reads them.
    void Resize(int width, int height) {
        engine.Service<engine::Graphics>().SetScreen({width, height}, 1);
        Run(1.2);
    }
    Rect Screen(std::string_view path) { return Get<engine::RectTransform>(path).ScreenRect(); }
    tumblewick::PanelScript& Side(const std::string& name) {
        return Get<tumblewick::PanelScript>("UI Canvas/" + name);
    }
    // Null until StartAt has run; the scene owns the object.
    tumblewick::OrientationHandler* handler = nullptr;
};

// A window size with the layout it must get. The 1000x1000 case expects false, so a square window
// counts as tall.
struct WindowCase {
    int width;
    int height;
    bool wide;
};

// Names the case in test names and failure messages.
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class LayoutForWindow : public LayoutTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(LayoutForWindow, KeepsPanelsOnScreenAndClearOfThePoints) {
    const WindowCase& c = GetParam();
    StartAt(c.width, c.height);
    EXPECT_EQ(handler->GetWideOrTall(), c.wide);

    Rect points = Screen("UI Canvas/Points Panel");
    EXPECT_TRUE(Inside(points, c.width, c.height));
    EXPECT_GT(points.height, 40) << "points must stay readable";
    Rect jacks = Screen("UI Canvas/Points Panel/Jack Button");
    EXPECT_TRUE(Inside(jacks, c.width, c.height));
    // These stay in place while the side panels slide. The order matters: entries 0 and 1 are the
    // shop and its tab, the one pair that the check below lets overlap.
    const char* fixed[] = {
        "UI Canvas/BottomPanel", "UI Canvas/BottomPanel/Bottom Panel Pullout Down",
        "UI Canvas/Snap Button", "UI Canvas/Marble Cam Toggle", "UI Canvas/Refund Mode Toggle"};
    for (const char* path :
         {"UI Canvas/HelpTextLauncher", fixed[0], fixed[1], fixed[2], fixed[3], fixed[4]}) {
        Rect r = Screen(path);
        EXPECT_TRUE(Inside(r, c.width, c.height)) << path;
        EXPECT_FALSE(Overlap(r, points)) << path;
    }
    // Starting b after a visits each pair once: five items make ten pairs, of which nine are
    // checked.
    for (size_t a = 0; a < std::size(fixed); ++a)
        for (size_t b = a + 1; b < std::size(fixed); ++b)
            if (a != 0 || b != 1) {  // the shop's own tab rests on it
                EXPECT_FALSE(Overlap(Screen(fixed[a]), Screen(fixed[b])))
                    << fixed[a] << " / " << fixed[b];
            }
    // Each side panel slid in (on a tall screen sliding one in slides the other out), with what
    // it shows: the options; the selection panel, its tabs and the trash area above it.
    const std::vector<std::vector<std::string>> sides = {
        {"LeftPanel", "UI Canvas/LeftPanel/Options Panel"},
        {"RightPanel", "UI Canvas/RightPanel/RightDomPanel",
         "UI Canvas/RightPanel/RightDomPanel/RightPanelTabs", "UI Canvas/Trash Panel"}};
    // Entry 0 of a side is the name of the panel to toggle; the entries from 1 on are the paths to
    // measure.
    for (const auto& side : sides) {
        // Toggling flips the state, so this counts on the panel being out beforehand; the
        // assertion after it stops the test if it was not.
        Side(side[0]).TogglePanel();
        ASSERT_TRUE(Side(side[0]).GetPanelState());
        for (size_t n = 1; n < side.size(); ++n) {
            Rect r = Screen(side[n]);
            EXPECT_TRUE(Inside(r, c.width, c.height)) << side[n];
            EXPECT_FALSE(Overlap(r, points)) << side[n];
            EXPECT_FALSE(Overlap(r, jacks)) << side[n] << " covers \"Take Jacks\"";
            for (const char* other : fixed) EXPECT_FALSE(Overlap(r, Screen(other))) << side[n];
            // Compares a part only with those listed before it. The three parts of the right panel
            // give three pairs, each checked once.
            for (size_t m = 1; m < n; ++m)
                EXPECT_FALSE(Overlap(r, Screen(side[m]))) << side[n] << " / " << side[m];
        }
    }
    // The left panel was slid in first, so on a tall screen the right one has pushed it out by
    // now.
    EXPECT_EQ(Side("LeftPanel").GetPanelState(), c.wide) << "both side panels in on a wide screen";
    if (c.wide) {
        EXPECT_FALSE(Overlap(Screen("UI Canvas/LeftPanel/Options Panel"),
                             Screen("UI Canvas/RightPanel/RightDomPanel")));
    }
    // The tooltips, switched on, stay on screen and clear of the points and the Jacks.
    Get<engine::Toggle>("UI Canvas/LeftPanel/Options Panel/Tooltips Toggle").SetIsOn(true);
    // Gives the scene some frames to act on the switch before the tooltips are expected to be
    // active.
    Run(0.1);
    for (const char* tip :
         {"UI Canvas/Points Panel/Points Tooltip",
          "UI Canvas/Points Panel/Jack Button/Jack Tooltip", "UI Canvas/Snap Button/Grid Tooltip",
          "UI Canvas/Marble Cam Toggle/Marble Cam Tooltip"}) {
        ASSERT_TRUE(Object(tip).activeInHierarchy()) << tip;
        Rect r = Screen(tip);
        EXPECT_TRUE(Inside(r, c.width, c.height)) << tip;
        EXPECT_FALSE(Overlap(r, points)) << tip;
        EXPECT_FALSE(Overlap(r, jacks)) << tip;
        EXPECT_GT(Get<engine::Text>(tip).backingColor.a, 0.5f) << tip << " needs a backing";
    }
    // Every pop-up window, opened, fits the screen and leaves the points visible.
    for (engine::GameObject* panel : Object("UI Canvas/Pop Up Panel Canvas").children()) {
        if (panel->name() == "Tutorial Panel") continue;
        // Nothing is activated here: the rectangle is read from the transform whether or not the
        // panel is showing.
        Rect r = panel->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_TRUE(Inside(r, c.width, c.height)) << panel->name();
        EXPECT_FALSE(Overlap(r, points)) << panel->name();
    }
}

// A first run starts framed: the view's shorter side shows the cells a first run needs, and a
// marble is drawn large enough for its eyes to read, on any screen shape.
TEST_P(LayoutForWindow, FramesTheStartingViewForAFirstRun) {
    const WindowCase& c = GetParam();
    StartAt(c.width, c.height);
    ASSERT_TRUE(game->firstTime);
    engine::Camera& camera = *game->cameraRig.Cam;
    const Rect view = camera.VisibleWorldRect();
    // The shorter side is the one that limits what can be seen, so it is the one held to the cell
    // count; the longer side shows more.
    EXPECT_NEAR(std::min(view.width, view.height), tumblewick::CameraRig::kStartingViewCells,
                0.01f);
    // The 720 pixel windows are the tightest. Half a cell must cover 24 pixels, so a cell needs
    // 48, and 720 / 48 allows at most 15 cells along the shorter side.
    const float pixelsPerCell =
        static_cast<float>(std::min(c.width, c.height)) / tumblewick::CameraRig::kStartingViewCells;
    const float marbleDiameter = 0.5f;
    EXPECT_GE(marbleDiameter * pixelsPerCell, 24) << "a marble's eyes need room";
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutForWindow,
                         testing::Values(WindowCase{1280, 720, true}, WindowCase{1920, 1080, true},
                                         WindowCase{1000, 1000, false},
                                         WindowCase{720, 1280, false}));

TEST_F(LayoutTest, TheSelectionPanelSlidesWithTheRightPanel) {
    StartAt(1280, 720);
    const std::string body = "UI Canvas/RightPanel/RightDomPanel";
    const std::string selection = body + "/Right Top Panel";
    // The path and the game's own reference must lead to the same object, or the checks below
    // would measure a panel that the game does not use.
    EXPECT_EQ(&Object(selection), game->selection.rightTopPanel.Get());
    // With the panel out, its left edge lies at or beyond the right edge of the window.
    EXPECT_GE(Screen(selection).x, 1280 - 0.5f) << "off screen with the panel out";
    Side("RightPanel").TogglePanel();
    Rect panel = Screen(body);
    Rect r = Screen(selection);
    EXPECT_TRUE(Inside(r, 1280, 720));
    EXPECT_TRUE(r.x >= panel.x && r.y >= panel.y && r.x + r.width <= panel.x + panel.width &&
                r.y + r.height <= panel.y + panel.height);
    // Every sub-panel and the piece preview stay within the panel.
    for (const char* part : {"/Piece Sub Panel", "/Spawn Sub Panel", "/Color Sub Panel",
                             "/Empty Sub Panel", "/Piece Window"}) {
        Rect p = Screen(selection + part);
        EXPECT_TRUE(p.x >= panel.x - 0.5f && p.y >= panel.y - 0.5f &&
                    p.x + p.width <= panel.x + panel.width + 0.5f &&
                    p.y + p.height <= panel.y + panel.height + 0.5f)
            << part;
    }
    // These two sub-panels share the panel with the preview window, so their button and number
    // must leave its area free.
    EXPECT_FALSE(Overlap(Screen(selection + "/Piece Sub Panel/Upgrade Button"),
                         Screen(selection + "/Piece Window")));
    EXPECT_FALSE(Overlap(Screen(selection + "/Spawn Sub Panel/Spawned Number"),
                         Screen(selection + "/Piece Window")));
}

// Toggles the sides in turn on a tall screen, then carries the resulting state through two
// resizes. The steps depend on each other: the left panel is in and the right one out when the
// window turns wide.
TEST_F(LayoutTest, TallScreensTakeOneSidePanelAtATime) {
    StartAt(720, 1280);
    tumblewick::PanelScript& left = Side("LeftPanel");
    tumblewick::PanelScript& right = Side("RightPanel");
    left.TogglePanel();
    right.TogglePanel();
    EXPECT_TRUE(right.GetPanelState());
    EXPECT_FALSE(left.GetPanelState());
    left.TogglePanel();
    EXPECT_TRUE(left.GetPanelState());
    EXPECT_FALSE(right.GetPanelState());
    EXPECT_FALSE(Object("UI Canvas/Trash Panel").activeSelf()) << "it goes with the right panel";
    // Wide screens take both; turning the screen tall slides the left one out.
    Resize(1280, 720);
    // The left panel is still in from the tall part, so this one toggle is enough to have both in.
    right.TogglePanel();
    EXPECT_TRUE(left.GetPanelState() && right.GetPanelState());
    Resize(720, 1280);
    // The right panel wins when only one can stay, although the left one was in first.
    EXPECT_FALSE(left.GetPanelState());
    EXPECT_TRUE(right.GetPanelState());
    EXPECT_TRUE(Inside(Screen("UI Canvas/RightPanel/RightDomPanel"), 720, 1280));
}

TEST_F(LayoutTest, ResizingSwitchesTheLayoutBothWays) {
    StartAt(1280, 720);
    ASSERT_TRUE(handler->GetWideOrTall());
    Resize(720, 1280);
    EXPECT_FALSE(handler->GetWideOrTall());
    // The help text's left anchor tells the layouts apart: 0.02 of its parent's width on tall
    // screens, 0.15 on wide ones.
    EXPECT_FLOAT_EQ(Get<engine::RectTransform>("UI Canvas/HelpTextLauncher").anchorMin().x, 0.02f);
    Resize(1280, 720);
    EXPECT_TRUE(handler->GetWideOrTall());
    EXPECT_FLOAT_EQ(Get<engine::RectTransform>("UI Canvas/HelpTextLauncher").anchorMin().x, 0.15f);
}

TEST_F(LayoutTest, TallHelpTextMovesAboveAnOpenPopUpAndBack) {
    StartAt(720, 1280);
    auto& launcher = Get<engine::RectTransform>("UI Canvas/HelpTextLauncher");
    // A pop-up that is open after the start would already have lifted the help text, so they are
    // closed to get the resting position first.
    for (engine::GameObject* panel : Object("UI Canvas/Pop Up Panel Canvas").children())
        panel->SetActive(false);
    Run(0.1);
    EXPECT_FLOAT_EQ(launcher.anchorMin().y, 0.3f);
    Object("UI Canvas/Pop Up Panel Canvas/Quit Panel").SetActive(true);
    Run(0.1);
    // The anchor moves from 0.3 to 0.78 of the parent's height while the pop-up is open, and has
    // to return once it closes.
    EXPECT_FLOAT_EQ(launcher.anchorMin().y, 0.78f);
    EXPECT_FALSE(
        Overlap(launcher.ScreenRect(), Screen("UI Canvas/Pop Up Panel Canvas/Help Panel")));
    Object("UI Canvas/Pop Up Panel Canvas/Quit Panel").SetActive(false);
    Run(0.1);
    EXPECT_FLOAT_EQ(launcher.anchorMin().y, 0.3f);
}

TEST_F(LayoutTest, WideHelpTextIgnoresPopUps) {
    StartAt(1280, 720);
    Object("UI Canvas/Pop Up Panel Canvas/Quit Panel").SetActive(true);
    Run(0.1);
    // On a wide screen the anchor is expected at 0.7 even with a pop-up open.
    EXPECT_FLOAT_EQ(Get<engine::RectTransform>("UI Canvas/HelpTextLauncher").anchorMin().y, 0.7f);
}

TEST_F(LayoutTest, SafeAreaIsAppliedOncePerChange) {
    StartAt(1280, 720);
    auto& safe = Get<tumblewick::MySafeArea>("UI Canvas/Pop Up Panel Canvas");
    EXPECT_EQ(safe.LastSafeArea, (Rect{0, 0, 1280, 720}));
    auto& rect = Get<engine::RectTransform>("UI Canvas/Pop Up Panel Canvas");
    EXPECT_EQ(rect.anchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rect.anchorMax(), (engine::Vec2{1, 1}));
    // A notch-like inset: the panel's anchors follow it, once.
    safe.ApplySafeArea({64, 0, 1152, 720});
    // The anchors are the inset as fractions of the window: 64 / 1280 is 0.05 on the left, and (64
    // + 1152) / 1280 is 0.95 on the right.
    EXPECT_FLOAT_EQ(rect.anchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(rect.anchorMax().x, 0.95f);
    Run(0.3);  // the desktop's safe area is the whole window again: re-applied, then left alone
    EXPECT_EQ(rect.anchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(safe.LastSafeArea, (Rect{0, 0, 1280, 720}));
}

// Writes the game scene at both shapes when TUMBLEWICK_LAYOUT_SHOTS names a folder.
TEST_F(LayoutTest, Screenshots) {
    const char* folder = std::getenv("TUMBLEWICK_LAYOUT_SHOTS");
    // Without the variable the test reports itself as skipped, so ordinary runs write no files.
    if (!folder) GTEST_SKIP() << "set TUMBLEWICK_LAYOUT_SHOTS to a folder to write them";
    StartAt(1280, 720);
    // A request is followed by a short run, so that frames are drawn before the scene changes for
    // the next picture.
    engine.Service<engine::Graphics>().RequestScreenshot(std::string(folder) + "/wide.png");
    Run(0.1);
    Resize(720, 1280);
    engine.Service<engine::Graphics>().RequestScreenshot(std::string(folder) + "/tall.png");
    Run(0.1);
    // The selection panel in, with the colours showing.
    game->CloseAllPanels();
    // Relies on the panels having just been closed: if the right one were still in, this toggle
    // would slide it out.
    Side("RightPanel").TogglePanel();
    game->ColorPanel();
    Run(0.1);
    engine.Service<engine::Graphics>().RequestScreenshot(std::string(folder) + "/tall-colours.png");
    Run(0.1);
    Get<engine::Button>(
        "UI Canvas/RightPanel/RightDomPanel/Right Top Panel/Color Sub Panel/Content/Edit Colors "
        "Button")
        .onClick.Raise();
    Run(0.1);
    engine.Service<engine::Graphics>().RequestScreenshot(std::string(folder) + "/tall-picker.png");
    Run(0.1);
    Resize(1280, 720);
    engine.Service<engine::Graphics>().RequestScreenshot(std::string(folder) + "/wide-colours.png");
    Run(0.1);
}

}  // namespace
}  // namespace core_test
