#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/PopUpButtonScript.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/core/GameSceneFixture.h"

namespace {

using core_test::GameSceneTest;
using testing::ElementsAre;
using testing::IsEmpty;
using Names = std::vector<std::string>;

// The windows are direct children of this canvas. Their order there is the order in which Open
// lists them, and it decides which one Escape or a press outside closes first.
constexpr const char* kCanvas = "UI Canvas/Pop Up Panel Canvas";

// The game scene after its first load, with the panels arranged by each test.
class PopUpPanelTest : public GameSceneTest {
protected:
    using GameSceneTest::GameSceneTest;

    void SetUp() override { Start(); }

    engine::GameObject& Panel(const std::string& name) {
        return Object(std::string(kCanvas) + "/" + name);
    }

    /// Shows exactly these panels, without any rule, and ends the sequence after start.
    void ShowOnly(const Names& names) {
        game->CloseAllPanels();
        game->popUps.fromStartup = false;
        for (const std::string& name : names) Panel(name).SetActive(true);
    }

    /// The showing panels, in canvas order.
    Names Open() {
        // Reads the panels' own active flags, so the list is right at once, without a frame in
        // between.
        Names open;
        for (engine::GameObject* panel : Object(kCanvas).children())
            if (panel->activeSelf()) open.push_back(panel->name());
        return open;
    }

    /// A full press and release at a screen point (logical pixels).
    void Tap(engine::Vec2 screen) {
        auto& input = engine.Service<engine::Input>().state();
        // Screen points and input pixels can differ in scale and direction, so the position is
        // converted before it is injected.
        engine::Vec2 pixels = engine.Service<engine::EventSystem>().ToInputPixels(screen);
        // The move and the press belong to one input frame, so the press is handled at the new
        // position. The release gets a frame of its own, which makes the next tap a new press.
        input.BeginFrame();
        input.InjectMouseMove(pixels.x, pixels.y);
        input.InjectMouseButton(0, true);
        engine.RunFrame(0.1);
        input.BeginFrame();
        input.InjectMouseButton(0, false);
        engine.RunFrame(0.1);
    }
    // Aims at the middle of the element's current rectangle, so the tests hold no coordinates that
    // a change of layout would break.
    void TapInside(const std::string& path) {
        Tap(Get<engine::RectTransform>(std::string(kCanvas) + "/" + path).ScreenCenter());
    }
    // The bottom-left corner: outside every window, which all sit in the middle.
    void TapOutside() { Tap({2, 2}); }

    // Press and release are separate frames. A second call is therefore seen as a new press and
    // not as a key still held down.
    void PressKey(const char* key) {
        auto& input = engine.Service<engine::Input>().state();
        input.BeginFrame();
        input.InjectKey(key, true);
        engine.RunFrame(0.1);
        input.BeginFrame();
        input.InjectKey(key, false);
        engine.RunFrame(0.1);
    }
    void PressEscape() { PressKey("Escape"); }

    /// Clicks a button of a panel (the panel must be showing, as for a player).
    void Click(const std::string& path) {
        // Raises the event directly, without a pointer or a hit test. What the button does is
        // tested here, not whether it can be reached.
        Get<engine::Button>(std::string(kCanvas) + "/" + path).onClick.Raise();
    }
};

// One call to PopUpPanel: the panels open before it, the name and flag passed, and the panels
// expected afterwards in canvas order. A true toggle asks to open and false asks to close.
struct RuleCase {
    const char* label;
    Names before;
    const char* panel;
    bool toggle;
    Names after;
};

// Names the case in test names and failure messages.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.label;
}

class PanelRuleTest : public core_test::CasesFromOneSetUp<PopUpPanelTest, RuleCase> {};

TEST_P(PanelRuleTest, OpeningOrClosingByNameLeavesTheRightPanelsOpen) {
    RunCase([this] {
        const RuleCase& c = GetParam();
        ShowOnly(c.before);
        game->PopUpPanel(c.panel, c.toggle);
        EXPECT_EQ(Open(), c.after);
    });
}

// The last argument turns the label into the test's name, so labels must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Rules, PanelRuleTest,
    testing::Values(
        // Credits closes, its rule reopens the options, the help rule closes those again.
        RuleCase{"HelpFromCredits", {"Cred Panel"}, "Help Panel", true, {"Help Panel"}},
        RuleCase{
            "ClosingHelpReturnsToCredits", {"Help Panel"}, "Help Panel", false, {"Cred Panel"}},
        RuleCase{"OpeningAnOpenPanelClosesIt", {"Help Panel"}, "Help Panel", true, {"Cred Panel"}},
        RuleCase{"NewsFromCredits", {"Cred Panel"}, "News Panel", true, {"News Panel"}},
        RuleCase{"ClosingNewsLaterReturnsToCredits",
                 {"News Panel"},
                 "News Panel",
                 false,
                 {"Cred Panel"}},
        RuleCase{"TipsFromOptions", {"Advanced Options Panel"}, "Tip Panel", true, {"Tip Panel"}},
        RuleCase{"ClosingTipsReopensOptions",
                 {"Tip Panel"},
                 "Tip Panel",
                 false,
                 {"Advanced Options Panel"}},
        RuleCase{"TwitchFromOptions",
                 {"Advanced Options Panel"},
                 "Twitch Panel",
                 true,
                 {"Twitch Panel"}},
        RuleCase{
            "CreditsFromOptions", {"Advanced Options Panel"}, "Cred Panel", true, {"Cred Panel"}},
        // A closed panel asked to close still runs its closing rule.
        RuleCase{"ClosingAClosedCreditsOpensOptions",
                 {},
                 "Cred Panel",
                 false,
                 {"Advanced Options Panel"}},
        RuleCase{"TheDeletePromptStandsAlone",
                 {"Advanced Options Panel", "Tip Panel"},
                 "Delete All Pieces Prompt Panel",
                 true,
                 {"Delete All Pieces Prompt Panel"}},
        RuleCase{"ClosingTheDeletePromptClosesEverything",
                 {"News Panel", "Delete All Pieces Prompt Panel"},
                 "Delete All Pieces Prompt Panel",
                 false,
                 {}},
        RuleCase{"PanelsWithoutARuleOpenBesideOthers",
                 {"Advanced Options Panel"},
                 "World Select Panel",
                 true,
                 {"Advanced Options Panel", "World Select Panel"}}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.label); });

// Collects every pop-up button below object, shown or hidden.
void CollectButtons(engine::GameObject& object, std::vector<tumblewick::PopUpButtonScript*>& out) {
    // The object comes before its children, and hidden branches are followed too, because the walk
    // does not look at the active flag.
    if (auto* button = object.GetComponent<tumblewick::PopUpButtonScript>()) out.push_back(button);
    for (engine::GameObject* child : object.children()) CollectButtons(*child, out);
}

SHARED_SCENE_TEST_F(PopUpPanelTest, EveryPanelButtonNamesAPanelOfTheCanvas) {
    std::set<std::string> panels;
    for (engine::GameObject* panel : Object(kCanvas).children()) panels.insert(panel->name());
    std::vector<tumblewick::PopUpButtonScript*> buttons;
    CollectButtons(Object("UI Canvas"), buttons);
    ASSERT_FALSE(buttons.empty());
    for (auto* button : buttons) {
        // Only the panel actions name a panel.
        using tumblewick::PopUpAction;
        if (button->action != PopUpAction::Open && button->action != PopUpAction::OpenAlone &&
            button->action != PopUpAction::Close)
            continue;
        EXPECT_TRUE(panels.contains(button->panelName))
            << button->gameObject().name() << " names " << button->panelName;
    }
}

SHARED_SCENE_TEST_F(PopUpPanelTest, AnUnknownNameIsReportedAndChangesNothing) {
    ShowOnly({"Cred Panel"});
    game->PopUpPanel("Shop Panel", true);
    EXPECT_EQ(Open(), Names{"Cred Panel"});
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"no pop-up panel named", "Shop Panel"}))
        << log.Dump();
}

SHARED_SCENE_TEST_F(PopUpPanelTest, TheCreditsButtonsWalkTheMenus) {
    ShowOnly({});
    Get<engine::Button>("UI Canvas/LeftPanel/Options Panel/More Options Button").onClick.Raise();
    engine.RunFrame(0.1);
    EXPECT_THAT(Open(), ElementsAre("Advanced Options Panel"));
    Click("Advanced Options Panel/Credits Button");
    engine.RunFrame(0.1);
    EXPECT_THAT(Open(), ElementsAre("Cred Panel"));
    Click("Cred Panel/Help Button");
    engine.RunFrame(0.1);
    EXPECT_THAT(Open(), ElementsAre("Help Panel"));
    Click("Help Panel/Back Button");
    engine.RunFrame(0.1);
    EXPECT_THAT(Open(), ElementsAre("Cred Panel"));
    Click("Cred Panel/Back Button");
    engine.RunFrame(0.1);
    EXPECT_THAT(Open(), ElementsAre("Advanced Options Panel"));
}

SHARED_SCENE_TEST_F(PopUpPanelTest, ControlsWhoseWorkComesLaterAreDisabled) {
    // A click that does nothing would look broken; a greyed control says "not yet".
    for (const char* path : {"World Select Panel/World 1 Button"})
        EXPECT_FALSE(Get<engine::Button>(std::string(kCanvas) + "/" + path).interactable) << path;
}

SHARED_SCENE_TEST_F(PopUpPanelTest, APressInsideAPanelClosesNothing) {
    ShowOnly({"Advanced Options Panel"});
    TapInside("Advanced Options Panel/Title");
    EXPECT_EQ(Open(), Names{"Advanced Options Panel"});
    // The screen options hang below the options window and count as part of it (on a phone;
    // the desktop hides them).
    Panel("Advanced Options Panel").FindChild("MobileScreenOptionsPanel")->SetActive(true);
    TapInside("Advanced Options Panel/MobileScreenOptionsPanel");
    EXPECT_EQ(Open(), Names{"Advanced Options Panel"});
}

SHARED_SCENE_TEST_F(PopUpPanelTest, APressOutsideClosesOnlyTheFirstOpenPanel) {
    ShowOnly({"World Select Panel", "Quit Panel"});
    TapOutside();
    EXPECT_THAT(Open(), ElementsAre("Quit Panel"));
    TapOutside();
    EXPECT_THAT(Open(), IsEmpty());
}

SHARED_SCENE_TEST_F(PopUpPanelTest, APressOutsideAppliesTheClosedPanelsRule) {
    ShowOnly({"Tip Panel"});
    TapOutside();
    EXPECT_THAT(Open(), ElementsAre("Advanced Options Panel"));
}

SHARED_SCENE_TEST_F(PopUpPanelTest, TheNewsShowsOncePerVersion) {
    // The first run of this version: the welcome, then the news.
    TapInside("Startup Panel");
    ASSERT_THAT(Open(), ElementsAre("News Panel"));
    TapOutside();
    game->SaveNow();
    FlushSaves();
    // The next launch loads that save: what came in while away, and no news again.
    Start();
    ASSERT_THAT(Open(), ElementsAre("Startup Panel"));
    TapInside("Startup Panel");
    EXPECT_THAT(Open(), IsEmpty());
    EXPECT_FALSE(game->popUps.fromStartup);
}

SHARED_SCENE_TEST_F(PopUpPanelTest, TheFirstRunShowsTheStartupPanelThenTheNews) {
    ASSERT_THAT(Open(), ElementsAre("Startup Panel"));
    ASSERT_TRUE(game->popUps.fromStartup);
    game->loadedVersion = "1.3";
    // A press anywhere closes the startup panel, even one inside it.
    TapInside("Startup Panel");
    EXPECT_THAT(Open(), ElementsAre("News Panel"));
    EXPECT_EQ(game->loadedVersion, game->currentVersion);
    EXPECT_TRUE(game->popUps.fromStartup);
    TapOutside();
    EXPECT_THAT(Open(), IsEmpty());  // the first news closes to the field, not to the credits
    EXPECT_FALSE(game->popUps.fromStartup);
    // Later startup messages (offline earnings) no longer lead to the news.
    game->PopUpPanel("Startup Panel", true);
    TapOutside();
    EXPECT_THAT(Open(), IsEmpty());
}

SHARED_SCENE_TEST_F(PopUpPanelTest, EscapeClosesTheCurrentPanelOrOffersToQuit) {
    ShowOnly({});
    PressEscape();
    EXPECT_THAT(Open(), ElementsAre("Quit Panel"));
    PressEscape();
    EXPECT_THAT(Open(), IsEmpty());
    ShowOnly({"Tip Panel", "Quit Panel"});
    PressEscape();  // closes the first in canvas order, by its rule
    EXPECT_THAT(Open(), ElementsAre("Advanced Options Panel", "Quit Panel"));
    EXPECT_FALSE(engine.quitRequested());
}

SHARED_SCENE_TEST_F(PopUpPanelTest, EscapeInATextFieldStaysWithTheField) {
    ShowOnly({"Twitch Panel"});
    engine.RunFrame(0.1);
    Panel("Twitch Panel")
        .FindDescendant("TwitchChannel")
        ->GetComponent<engine::InputField>()
        ->ActivateInputField();
    PressEscape();
    EXPECT_THAT(Open(), ElementsAre("Twitch Panel"));
}

SHARED_SCENE_TEST_F(PopUpPanelTest, TheQuitPromptsYesQuitsAndSavesOnTheWayOut) {
    ShowOnly({});
    PressEscape();
    Click("Quit Panel/No Button");
    EXPECT_THAT(Open(), IsEmpty());
    EXPECT_FALSE(engine.quitRequested());

    PressEscape();
    Click("Quit Panel/Yes Button");
    EXPECT_TRUE(engine.quitRequested());
    ASSERT_FALSE(SaveExists("ManualSave00"));
    engine.Shutdown();
    EXPECT_TRUE(SaveExists("ManualSave00"));
}

SHARED_SCENE_TEST_F(PopUpPanelTest, TheSandboxSwitchClosesThePopUpsBothWays) {
    auto& sandbox = Get<engine::Toggle>("UI Canvas/LeftPanel/Options Panel/Sandbox Toggle");
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "into sandbox mode" : "out of sandbox mode");
        ShowOnly({"Advanced Options Panel", "Quit Panel"});
        sandbox.SetIsOn(on);
        EXPECT_EQ(game->sandboxMode, on);
        // Back in the normal game, the startup panel reports the time away, as after any load.
        if (on)
            EXPECT_THAT(Open(), IsEmpty());
        else
            EXPECT_THAT(Open(), ElementsAre("Startup Panel"));
    }
}

SHARED_SCENE_TEST_F(PopUpPanelTest, PanelActiveFollowsAnyShowingPanel) {
    ShowOnly({});
    EXPECT_FALSE(game->GetPanelActive());
    ShowOnly({"World Select Panel"});
    EXPECT_TRUE(game->GetPanelActive());
}

SHARED_SCENE_TEST_F(PopUpPanelTest, PanelsOpenedAloneCloseWhatStandsBehindThem) {
    ShowOnly({"Advanced Options Panel"});
    engine.RunFrame(0.1);
    Click("Advanced Options Panel/Tutorial Button");
    EXPECT_THAT(Open(), ElementsAre("Tutorial Panel"));
}

SHARED_SCENE_TEST_F(PopUpPanelTest, F1HidesTheInterfaceAndShowsItAgain) {
    engine::GameObject& ui = Object("UI Canvas");
    PressKey("F1");
    EXPECT_FALSE(ui.activeSelf());
    PressKey("F1");
    EXPECT_TRUE(ui.activeSelf());
}

}  // namespace
