#include <gtest/gtest.h>

#include <string>

#include "core/PanelScript.h"
#include "economy/Wallet.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "pieces/ButtonScript.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/core/InputSceneFixture.h"

namespace input_test {
namespace {

// The game's own controls as a player meets them: pressed where they read, saying what they do.
class ControlsLookTest : public InputSceneTest {
protected:
    using InputSceneTest::InputSceneTest;

    engine::Vec2 PointerOver(const std::string& path) {
        auto& events = engine.Service<engine::EventSystem>();
        return events.ToInputPixels(Get<engine::RectTransform>(path).ScreenCenter());
    }
    engine::Rect ScreenRect(const std::string& path) {
        return Get<engine::RectTransform>(path).ScreenRect();
    }
    std::string TextOf(const std::string& path) { return Get<engine::Text>(path).text; }
};

struct LabelCase {
    const char* toggle;
    const char* panel;  // the side panel to slide in first, or the pop-up to open
};

// Names the case in test names and failure messages.
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.toggle;
}

class ToggleLabels : public ControlsLookTest, public testing::WithParamInterface<LabelCase> {};

// A switch's label is part of the switch: a click on the word flips it, as on the box.
TEST_P(ToggleLabels, AClickOnTheLabelFlipsTheSwitch) {
    const std::string panel = GetParam().panel;
    if (panel == "LeftPanel")
        Get<tumblewick::PanelScript>("UI Canvas/LeftPanel").TogglePanel();
    else
        game->PopUpPanel(panel, true, "");
    Wait(0.5);
    const std::string toggle = GetParam().toggle;
    auto& control = Get<engine::Toggle>(toggle);
    const bool before = control.isOn();
    Click(PointerOver(toggle + "/Label"));
    Wait(0.1);
    EXPECT_NE(control.isOn(), before) << toggle;
}

INSTANTIATE_TEST_SUITE_P(
    Switches, ToggleLabels,
    testing::Values(LabelCase{"UI Canvas/LeftPanel/Options Panel/Music Toggle", "LeftPanel"},
                    LabelCase{"UI Canvas/LeftPanel/Options Panel/Tooltips Toggle", "LeftPanel"},
                    LabelCase{
                        "UI Canvas/Pop Up Panel Canvas/Advanced Options Panel/Holiday Theme Toggle",
                        "Advanced Options Panel"}));

// One convention for every switch: the label names the thing, the box says whether it is on.
SHARED_SCENE_TEST_F(ControlsLookTest, EverySwitchNamesItsThingAndIsCheckedWhileItIsOn) {
    const std::string options = "UI Canvas/Pop Up Panel Canvas/Advanced Options Panel/";
    auto& bonus = Get<engine::Toggle>(options + "Bonus Pieces Toggle");
    EXPECT_EQ(TextOf(options + "Bonus Pieces Toggle/Label"), "Bonus Pieces");
    EXPECT_TRUE(bonus.isOn()) << "the bonus pieces are on at start";
    EXPECT_FALSE(game->BonusPiecesSwitchedOff());
    const std::string sandbox = "UI Canvas/LeftPanel/Options Panel/Sandbox Toggle";
    EXPECT_EQ(TextOf(sandbox + "/Label"), "Sandbox Mode");
    EXPECT_FALSE(Get<engine::Toggle>(sandbox).isOn());
}

// In the sandbox every piece is free: the strips say so and keep the level.
SHARED_SCENE_TEST_F(ControlsLookTest, SandboxShopButtonsSayFreeAndKeepTheirLevel) {
    const std::string slide =
        "UI Canvas/BottomPanel/Build Scroll/Viewport/Content/"
        "ID003_TubeSlide7x4Spawner/Purchaser/";
    Get<engine::Toggle>("UI Canvas/LeftPanel/Options Panel/Sandbox Toggle").SetIsOn(true);
    Wait(0.2);
    ASSERT_TRUE(game->GetSandboxMode());
    EXPECT_TRUE(Object(slide + "PurchasePriceText").activeInHierarchy());
    EXPECT_EQ(TextOf(slide + "PurchasePriceText"), "Free");
    EXPECT_TRUE(Object(slide + "PieceLevelText").activeInHierarchy());
    EXPECT_EQ(TextOf(slide + "PieceLevelText"), "Level 1");

    Get<engine::Toggle>("UI Canvas/LeftPanel/Options Panel/Sandbox Toggle").SetIsOn(false);
    Wait(0.2);
    EXPECT_EQ(TextOf(slide + "PurchasePriceText").front(), '$');
}

// The shop's pages reach the panel's right edge; once the fun switch shows they make room.
SHARED_SCENE_TEST_F(ControlsLookTest, TheShopSpansThePanelAndMakesRoomForTheFunSwitch) {
    const engine::Rect panel = ScreenRect("UI Canvas/BottomPanel");
    const engine::Rect page = ScreenRect("UI Canvas/BottomPanel/Build Scroll");
    const float panelRight = panel.x + panel.width;
    EXPECT_LT(panelRight - (page.x + page.width), 0.05f * panel.width) << "no dead area";
    Get<tumblewick::PanelScript>("UI Canvas/BottomPanel").EnableFun();
    const engine::Rect narrowed = ScreenRect("UI Canvas/BottomPanel/Build Scroll");
    const engine::Rect fun = ScreenRect("UI Canvas/BottomPanel/Bottom Panel Fun Button");
    EXPECT_LE(narrowed.x + narrowed.width, fun.x + 0.5f) << "the pages end before the switch";
}

// The dispenser's rate upgrade says its level and price, as the marble-limit upgrade does.
SHARED_SCENE_TEST_F(ControlsLookTest, TheDispenserPanelPricesFasterReleaseAndSaysRandomDrop) {
    engine::GameObject* button = game->GetButton("ID000");
    ASSERT_NE(button, nullptr);
    button->GetComponent<tumblewick::ButtonScript>()->SpawnMe();  // bought and selected
    Wait(0.1);
    const std::string rate =
        "UI Canvas/RightPanel/RightDomPanel/Right Top Panel/Spawn Sub Panel/Rate Upgrade Button/";
    EXPECT_EQ(TextOf(rate + "Text"), "Faster Release");
    EXPECT_EQ(TextOf(rate + "Level"), "Level 1/5");
    EXPECT_EQ(TextOf(rate + "Price"), "$1");
    game->gameObject().GetComponent<tumblewick::Wallet>()->totalPoints = 1000;
    Get<engine::Button>(rate.substr(0, rate.size() - 1)).onClick.Raise();
    EXPECT_EQ(TextOf(rate + "Level"), "Level 2/5");
    EXPECT_EQ(TextOf(rate + "Price"), "$2");
    EXPECT_EQ(TextOf("UI Canvas/Spawn Randomizer/Label"), "Random drop");
}

}  // namespace
}  // namespace input_test
