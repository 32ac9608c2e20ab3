/*
 * Checks the texts that explain the game: passing help messages, the numbered tips, the tutorial
 * pages and the tooltips. The help and tip fixtures split their preparation: SetUp brings the
 * scene into the wanted state, and UseSetUpScene fetches borrowed pointers into it. Tests then
 * call the scripts directly or inject input and run frames, and read the result from active flags,
 * the text on screen or the child objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/TipPanelScript.h"
#include "core/ToolTipScript.h"
#include "core/TutorialPageScript.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/core/GameSceneFixture.h"

namespace {

using core_test::GameSceneTest;
using tumblewick::HelpTextLauncherScript;

class HelpTextTest : public GameSceneTest {
protected:
    using GameSceneTest::GameSceneTest;

    void SetUp() override {
        Start();
        UseSetUpScene();
        Run(6);  // the welcome message has gone
        ASSERT_EQ(Message(), "");
    }
    void UseSetUpScene() {
        GameSceneTest::UseSetUpScene();
        launcher = game->helpText.Get();
        ASSERT_NE(launcher, nullptr);
    }
    // Counts the launcher's children, one per message. After a replacement, tests run a frame
    // first, which gives the old object time to go.
    size_t MessageObjects() const { return launcher->gameObject().children().size(); }

    HelpTextLauncherScript* launcher = nullptr;
};

// A message never repeats what an open window already says; once the window is closed it shows.
SHARED_SCENE_TEST_F(HelpTextTest, AMessageAnOpenPanelAlreadySaysIsNotShownOverIt) {
    if (!Object("UI Canvas/Pop Up Panel Canvas/Startup Panel").activeSelf())
        game->PopUpPanel("Startup Panel", true, "");
    ASSERT_TRUE(Object("UI Canvas/Pop Up Panel Canvas/Startup Panel").activeSelf());
    // The message is only the first line of the panel's text, so the launcher has to look for it
    // inside the text rather than compare the two as a whole.
    Get<engine::Text>("UI Canvas/Pop Up Panel Canvas/Startup Panel/Text").text =
        "Welcome to Tumblewick!\n\nTap the buttons below.";
    launcher->TriggerHelp("Welcome to Tumblewick!");
    EXPECT_EQ(Message(), "");
    launcher->TriggerHelp("Snap + Grid");
    EXPECT_EQ(Message(), "Snap + Grid") << "other messages still show";
    game->CloseAllPanels();
    launcher->TriggerHelp("Welcome to Tumblewick!");
    EXPECT_EQ(Message(), "Welcome to Tumblewick!");
}

// The message is a compact toast: a backing as large as the text, centred near the top of the
// screen, with the field showing beside it.
SHARED_SCENE_TEST_F(HelpTextTest, TheMessageIsACompactCentredToast) {
    launcher->TriggerHelp("Snap + Grid");
    engine::GameObject& message = *launcher->poppedHelp.Get();
    EXPECT_EQ(message.GetComponent<engine::UiImage>(), nullptr) << "no box filling the launcher";
    auto* text = message.GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_GT(text->backingColor.a, 0.4f);
    EXPECT_LT(text->backingColor.a, 0.85f) << "the field shows through";
    EXPECT_EQ(text->alignment, engine::TextAlign::Center);
    const engine::Rect area =
        text->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    // The centre is x + width / 2, so a toast 200 wide has to start at about 540 on a screen 1280
    // wide.
    const float screenWidth = 1280;
    EXPECT_NEAR(area.x + area.width / 2, screenWidth / 2, 1) << "centred on the screen";
}

SHARED_SCENE_TEST_F(HelpTextTest, TheNewestMessageReplacesTheShownOne) {
    launcher->TriggerHelp("first");
    launcher->TriggerHelp("second\nline");
    EXPECT_EQ(Message(), "second\nline");
    engine.RunFrame(0.1);
    EXPECT_EQ(MessageObjects(), 1u);
}

SHARED_SCENE_TEST_F(HelpTextTest, AMessageLivesFiveSecondsFromItsCreation) {
    // Timeline: old appears at 0 and new at 2. At 6.9 old's five seconds are over, yet new, aged
    // 4.9, must still show; at 7.1 it is aged 5.1 and gone. Old's expiry must therefore not remove
    // its successor.
    launcher->TriggerHelp("old");
    Run(2);
    launcher->TriggerHelp("new");
    Run(4.9);
    EXPECT_EQ(Message(), "new");
    Run(0.2);
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(MessageObjects(), 0u);
}

SHARED_SCENE_TEST_F(HelpTextTest, SwitchedOffMessagesStillClearTheShownOne) {
    launcher->TriggerHelp("shown");
    // With messages off, hidden is not displayed, but the call still removes shown, so no outdated
    // message stays up.
    launcher->ToggleHelp();
    launcher->TriggerHelp("hidden");
    EXPECT_EQ(Message(), "");
    engine.RunFrame(0.1);
    EXPECT_EQ(MessageObjects(), 0u);
}

SHARED_SCENE_TEST_F(HelpTextTest, TheNKeyFlipsMessages) {
    auto& input = engine.Service<engine::Input>().state();
    input.BeginFrame();
    input.InjectKey("n", true);
    engine.RunFrame(0.1);
    EXPECT_FALSE(launcher->helpToggle);
    // The release makes the next press a new one. It must not flip the setting itself: off, on,
    // off would fail the final check.
    input.BeginFrame();
    input.InjectKey("n", false);
    engine.RunFrame(0.1);
    input.BeginFrame();
    input.InjectKey("n", true);
    engine.RunFrame(0.1);
    EXPECT_TRUE(launcher->helpToggle);
}

class TipsTest : public GameSceneTest {
protected:
    using GameSceneTest::GameSceneTest;

    void SetUp() override {
        Start();
        Object("UI Canvas/Pop Up Panel Canvas/Tip Panel").SetActive(true);
        engine.RunFrame(0.1);
        UseSetUpScene();
    }
    void UseSetUpScene() {
        GameSceneTest::UseSetUpScene();
        tips = &Get<tumblewick::TipPanelScript>("UI Canvas/Pop Up Panel Canvas/Tip Panel");
        text = &Get<engine::Text>("UI Canvas/Pop Up Panel Canvas/Tip Panel/Tip Text");
    }
    tumblewick::TipPanelScript* tips = nullptr;
    engine::Text* text = nullptr;
};

SHARED_SCENE_TEST_F(TipsTest, ElevenTipsEachNumbered) {
    ASSERT_EQ(tips->tips.size(), 11u);
    // Indexes start at 0 and the printed numbers at 1, so tips[0] ends with "Tip 1/11" and
    // tips[10] with "Tip 11/11".
    for (size_t i = 0; i < tips->tips.size(); ++i)
        EXPECT_THAT(tips->tips[i], testing::EndsWith("\nTip " + std::to_string(i + 1) + "/11"));
    EXPECT_THAT(tips->tips[10], testing::StartsWith("Head to https://"));
}

SHARED_SCENE_TEST_F(TipsTest, NextFirstShowsTheFirstTipAndWrapsAfterTheLast) {
    // At -1 no tip has been shown, so the first NextTip reaches 0. Ten more reach 10, and one more
    // wraps to 0.
    EXPECT_EQ(tips->tipNum, -1);
    tips->NextTip();
    EXPECT_EQ(text->text, tips->tips[0]);
    for (int i = 0; i < 10; ++i) tips->NextTip();
    EXPECT_EQ(text->text, tips->tips[10]);
    tips->NextTip();
    EXPECT_EQ(text->text, tips->tips[0]);
}

SHARED_SCENE_TEST_F(TipsTest, PreviousFirstShowsTheLastTipAndWrapsBeforeTheFirst) {
    // From -1 this goes to 10, not -2. Ten steps back then reach 0, and one more wraps to 10.
    tips->PreviousTip();
    EXPECT_EQ(text->text, tips->tips[10]);
    for (int i = 0; i < 10; ++i) tips->PreviousTip();
    EXPECT_EQ(text->text, tips->tips[0]);
    tips->PreviousTip();
    EXPECT_EQ(text->text, tips->tips[10]);
}

SHARED_SCENE_TEST_F(TipsTest, TheArrowButtonsPage) {
    Get<engine::Button>("UI Canvas/Pop Up Panel Canvas/Tip Panel/Previous Tip").onClick.Raise();
    EXPECT_EQ(tips->tipNum, 10);
    Get<engine::Button>("UI Canvas/Pop Up Panel Canvas/Tip Panel/Next Tip").onClick.Raise();
    EXPECT_EQ(tips->tipNum, 0);
}

SHARED_SCENE_TEST_F(TipsTest, AProTipIsNeverTheLastTip) {
    // The pick may differ between calls, so it is repeated. If all eleven tips were equally
    // likely, 200 draws would miss the last with chance (10/11)^200, about five in a billion.
    for (int i = 0; i < 200; ++i) EXPECT_NE(tips->GetProTip(), tips->tips[10]);
}

class TutorialTest : public GameSceneTest {
protected:
    static constexpr const char* kPanel = "UI Canvas/Pop Up Panel Canvas/Tutorial Panel";

    void SetUp() override { Start(); }
    // Button down and button up each get their own frame, so one call is one press and the next
    // call starts from a released button.
    void Press() {
        auto& input = engine.Service<engine::Input>().state();
        input.BeginFrame();
        input.InjectMouseButton(0, true);
        engine.RunFrame(0.1);
        input.BeginFrame();
        input.InjectMouseButton(0, false);
        engine.RunFrame(0.1);
    }
    // The number of the one page showing, or 0 when none or several show.
    int ShownPage() {
        // A second active page turns shown to -1, which further pages keep: with pages 2 and 5
        // active it goes 2, then -1, and the result is 0.
        int shown = 0;
        for (int i = 1; i <= 9; ++i)
            if (Object(std::string(kPanel) + "/Page " + std::to_string(i)).activeSelf())
                shown = shown ? -1 : i;
        return shown > 0 ? shown : 0;
    }
};

TEST_F(TutorialTest, EachPressAdvancesOnePageAndTheLastClosesIt) {
    engine::GameObject& tutorial = Object(kPanel);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round ? "opened again" : "first time");
        tutorial.SetActive(true);
        for (int page = 1; page <= 9; ++page) {
            ASSERT_EQ(ShownPage(), page);
            ASSERT_TRUE(tutorial.activeSelf());
            Press();
        }
        EXPECT_FALSE(tutorial.activeSelf());
        // activeSelf is the page's own flag, so page 1 can already read as active while the closed
        // panel hides it.
        EXPECT_EQ(ShownPage(), 1);
    }
}

TEST_F(TutorialTest, PressesWhileClosedDoNothing) {
    Press();
    Press();
    // Had the two presses been counted, the tutorial would open at page 3.
    Object(kPanel).SetActive(true);
    EXPECT_EQ(ShownPage(), 1);
}

class ToolTipTest : public GameSceneTest {
protected:
    void SetUp() override {
        Start();
        script = &Get<tumblewick::ToolTipScript>("UI Canvas/LeftPanel/Options Panel");
        toggle = &Get<engine::Toggle>("UI Canvas/LeftPanel/Options Panel/Tooltips Toggle");
        tips = {&Object("UI Canvas/Points Panel/Points Tooltip"),
                &Object("UI Canvas/Points Panel/Jack Button/Jack Tooltip"),
                &Object("UI Canvas/Snap Button/Grid Tooltip"),
                &Object("UI Canvas/Marble Cam Toggle/Marble Cam Tooltip")};
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (auto* tip : tips) shown.push_back(tip->activeSelf());
        return shown;
    }
    tumblewick::ToolTipScript* script = nullptr;
    engine::Toggle* toggle = nullptr;
    std::vector<engine::GameObject*> tips;
};

TEST_F(ToolTipTest, TooltipsStartHiddenOnTheInterfaceLayer) {
    EXPECT_EQ(script->toolTips.size(), tips.size());
    EXPECT_THAT(Shown(), testing::Each(false));
    for (auto* tip : tips) EXPECT_EQ(tip->layer(), tumblewick::ToolTipScript::kUiLayer);
}

TEST_F(ToolTipTest, TheSwitchShowsAndHidesThem) {
    toggle->SetIsOn(true);
    EXPECT_THAT(Shown(), testing::Each(true));
    toggle->SetIsOn(false);
    EXPECT_THAT(Shown(), testing::Each(false));
}

TEST_F(ToolTipTest, HidingByRequestAlsoSwitchesTheSwitchOff) {
    script->ToggleToolTips(false);  // nothing asked
    toggle->SetIsOn(true);
    // False asks for nothing, so shown tooltips stay. True hides them, and it also turns the
    // switch off so that control and tooltips agree.
    script->ToggleToolTips(false);
    EXPECT_THAT(Shown(), testing::Each(true));
    script->ToggleToolTips(true);
    EXPECT_THAT(Shown(), testing::Each(false));
    EXPECT_FALSE(toggle->isOn());
}

}  // namespace
