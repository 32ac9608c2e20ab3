/*
 * Checks the beta switch and the marble-name cheat event on small hand-built scenes. The BetaTest
 * fixture wires a toggle, the script it drives and a help launcher; its tests flip the toggle and
 * read the script's flag, the launcher's text and the journal of switch events. The Cheats tests
 * need none of that wiring, so each builds its own engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Cheats.h"
#include "core/HelpTextLauncherScript.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"
#include "look/BetaTestScript.h"
#include "services/GameContent.h"
#include "tests/engine/platform/TestSupport.h"

namespace look_test {
namespace {

// A beta switch wired to a toggle and the help-message launcher, as the options hold it.
class BetaTest : public testing::Test {
protected:
    void SetUp() override {
        engine.Service<tumblewick::GameContent>();
        launcher = &engine.CreateObject("Help").AddComponent<tumblewick::HelpTextLauncherScript>();
        engine::GameObject& switchObject = engine.CreateObject("Beta Toggle");
        toggle = &switchObject.AddComponent<engine::Toggle>();
        beta = &switchObject.AddComponent<tumblewick::BetaTestScript>();
        beta->betaToggle = toggle;
        beta->selectionBoxSwitched.Subscribe([this](bool on) { heard.push_back(on); });
        // The toggle is assigned before this first frame, so no frame runs with the script
        // unwired.
        engine.RunFrame(0.1);
    }
    std::string Message() const {
        const std::string* text = launcher->shownText();
        return text ? *text : "";
    }

    // Declared before engine, so it is constructed first and destroyed after it, covering the
    // engine's whole life.
    platform_test::LogCapture log;
    engine::Engine engine;
    tumblewick::HelpTextLauncherScript* launcher = nullptr;
    engine::Toggle* toggle = nullptr;
    tumblewick::BetaTestScript* beta = nullptr;
    std::vector<bool> heard;
};

TEST_F(BetaTest, SwitchingOnShowsTheMessageAndEnablesTheSelectionBox) {
    toggle->SetIsOn(true);
    EXPECT_TRUE(beta->selectionBoxEnabled);
    EXPECT_EQ(Message(), tumblewick::BetaTestScript::kEnabledMessage);
    EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST_F(BetaTest, SwitchingOffDisablesTheBoxAndShowsNoText) {
    toggle->SetIsOn(true);
    // Another text replaces the enabling message, so the check below can tell "shows nothing" from
    // "shows or clears a message".
    launcher->TriggerHelp("something else");
    toggle->SetIsOn(false);
    EXPECT_FALSE(beta->selectionBoxEnabled);
    EXPECT_EQ(Message(), "something else");
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(Cheats, ToggleMarbleNameReachesEverySubscriberAndNothingRaisesItByItself) {
    engine::Engine e;
    e.CreateObject("Cheats").AddComponent<tumblewick::Cheats>();
    int heard = 0;
    auto token = tumblewick::Cheats::ToggleMarbleName().Subscribe([&heard] { ++heard; });
    for (int i = 0; i < 5; ++i) e.RunFrame(0.1);
    EXPECT_EQ(heard, 0);
    tumblewick::Cheats::ToggleMarbleName().Raise();
    EXPECT_EQ(heard, 1);
    // The event outlives this test, while the lambda refers to the local counter, so the
    // subscription must end here.
    tumblewick::Cheats::ToggleMarbleName().Unsubscribe(token);
}

TEST(Cheats, WithoutAMainCameraTheGameScriptStaysEmpty) {
    engine::Engine e;
    auto& cheats = e.CreateObject("Cheats").AddComponent<tumblewick::Cheats>();
    e.RunFrame(0.1);
    EXPECT_FALSE(cheats.gameScript);
}

}  // namespace
}  // namespace look_test
