#include <cstdlib>
#include <string>

#include "core/MySafeArea.h"
#include "core/OrientationHandler.h"
#include "core/PanelScript.h"
#include "engine/graphics/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/GameSceneFixture.h"

namespace core_test {
namespace {

using engine::Rect;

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
    void StartAt(int width, int height) {
        engine.Service<engine::Graphics>().SetScreen({width, height}, 1);
        Start();
        handler = engine.FindObjectOfType<tumblewick::OrientationHandler>();
        ASSERT_NE(handler, nullptr);
    }
    void Resize(int width, int height) {
        engine.Service<engine::Graphics>().SetScreen({width, height}, 1);
        Run(1.2);
    }
    Rect Screen(std::string_view path) { return Get<engine::RectTransform>(path).ScreenRect(); }
    tumblewick::OrientationHandler* handler = nullptr;
};

struct WindowCase {
    int width;
    int height;
    bool wide;
};

class LayoutForWindow : public LayoutTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(LayoutForWindow, KeepsPanelsOnScreenAndClearOfThePoints) {
    const WindowCase& c = GetParam();
    StartAt(c.width, c.height);
    EXPECT_EQ(handler->GetWideOrTall(), c.wide);

    Rect points = Screen("UI Canvas/Points Panel");
    EXPECT_TRUE(Inside(points, c.width, c.height));
    EXPECT_GT(points.height, 40) << "points must stay readable";
    // The side panels, slid in.
    for (const char* side : {"UI Canvas/LeftPanel", "UI Canvas/RightPanel"})
        Get<tumblewick::PanelScript>(side).TogglePanel();
    for (const char* path :
         {"UI Canvas/LeftPanel/Options Panel", "UI Canvas/RightPanel/RightDomPanel",
          "UI Canvas/BottomPanel", "UI Canvas/Snap Button", "UI Canvas/Marble Cam Toggle",
          "UI Canvas/HelpTextLauncher"}) {
        Rect r = Screen(path);
        EXPECT_TRUE(Inside(r, c.width, c.height)) << path;
        EXPECT_FALSE(Overlap(r, points)) << path;
    }
    // Every pop-up window, opened, fits the screen and leaves the points visible.
    for (engine::GameObject* panel : Object("UI Canvas/Pop Up Panel Canvas").children()) {
        if (panel->name() == "Tutorial Panel") continue;
        Rect r = panel->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_TRUE(Inside(r, c.width, c.height)) << panel->name();
        EXPECT_FALSE(Overlap(r, points)) << panel->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutForWindow,
                         testing::Values(WindowCase{1280, 720, true}, WindowCase{1920, 1080, true},
                                         WindowCase{1000, 1000, false},
                                         WindowCase{720, 1280, false}));

TEST_F(LayoutTest, ResizingSwitchesTheLayoutBothWays) {
    StartAt(1280, 720);
    ASSERT_TRUE(handler->GetWideOrTall());
    Resize(720, 1280);
    EXPECT_FALSE(handler->GetWideOrTall());
    EXPECT_FLOAT_EQ(Get<engine::RectTransform>("UI Canvas/HelpTextLauncher").anchorMin().x, 0.02f);
    Resize(1280, 720);
    EXPECT_TRUE(handler->GetWideOrTall());
    EXPECT_FLOAT_EQ(Get<engine::RectTransform>("UI Canvas/HelpTextLauncher").anchorMin().x, 0.21f);
}

TEST_F(LayoutTest, TallHelpTextMovesAboveAnOpenPopUpAndBack) {
    StartAt(720, 1280);
    auto& launcher = Get<engine::RectTransform>("UI Canvas/HelpTextLauncher");
    for (engine::GameObject* panel : Object("UI Canvas/Pop Up Panel Canvas").children())
        panel->SetActive(false);
    Run(0.1);
    EXPECT_FLOAT_EQ(launcher.anchorMin().y, 0.3f);
    Object("UI Canvas/Pop Up Panel Canvas/Quit Panel").SetActive(true);
    Run(0.1);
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
    EXPECT_FLOAT_EQ(rect.anchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(rect.anchorMax().x, 0.95f);
    Run(0.3);  // the desktop's safe area is the whole window again: re-applied, then left alone
    EXPECT_EQ(rect.anchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(safe.LastSafeArea, (Rect{0, 0, 1280, 720}));
}

// Writes the game scene at both shapes when TUMBLEWICK_LAYOUT_SHOTS names a folder.
TEST_F(LayoutTest, Screenshots) {
    const char* folder = std::getenv("TUMBLEWICK_LAYOUT_SHOTS");
    if (!folder) GTEST_SKIP() << "set TUMBLEWICK_LAYOUT_SHOTS to a folder to write them";
    StartAt(1280, 720);
    engine.Service<engine::Graphics>().RequestScreenshot(std::string(folder) + "/wide.png");
    Run(0.1);
    Resize(720, 1280);
    engine.Service<engine::Graphics>().RequestScreenshot(std::string(folder) + "/tall.png");
    Run(0.1);
}

}  // namespace
}  // namespace core_test
