/*
 * Drives the game scene through the calls and switches a player's actions reach, then checks the
 * help message, the active objects, the sounds, the save slots and the announced events. Tests
 * start the scene first, because game, Object, Get and Message look into the running scene; the
 * scene-name cases load a named scene instead. The events are static members that outlive a test,
 * so a handler subscribed here has to be removed before the things it writes to are destroyed.
 * Listeners attach after Start and hear only what the test itself sets off.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/SaveLoadManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/core/GameSceneFixture.h"

namespace {

using core_test::GameSceneTest;
using testing::ElementsAre;

// Collects what an event of the bus announced while the test runs.
template <class... Args>
class Recorder {
public:
    // The handler captures this, so a Recorder has to stay at the address it was built at and must
    // not be copied. Members are built in declaration order, so calls already exists when the
    // subscription is made.
    explicit Recorder(engine::Event<Args...>& event)
        : event_(event),
          token_(event.Subscribe([this](Args... args) { calls.push_back({args...}); })) {}
    // Without this the static event would keep a handler that writes into a destroyed calls
    // vector.
    ~Recorder() { event_.Unsubscribe(token_); }
    std::vector<std::tuple<Args...>> calls;

private:
    engine::Event<Args...>& event_;
    typename engine::Event<Args...>::Token token_;
};

TEST_F(GameSceneTest, FiveSnapStepsWalkTheCycleWithTheirMessages) {
    Start();
    Recorder<bool> snaps(tumblewick::GameScript::SnapSwapper);
    engine::GameObject& grid = Object("Main Camera/Quad");
    // Every start snaps with the grid shown, as the lit Grid button and its eye say.
    EXPECT_TRUE(grid.activeSelf());
    EXPECT_TRUE(game->GetSnap());
    EXPECT_TRUE(Object("UI Canvas/Snap Button/Snap Eye").activeSelf());
    EXPECT_TRUE(Object("UI Canvas/Snap Button/Snap Yes").activeSelf());
    EXPECT_FALSE(Object("UI Canvas/Snap Button/Snap No").activeSelf());

    struct Expected {
        const char* message;
        bool grid, snap, eye, no, yes;
    };
    const Expected steps[] = {
        {"No Snap + Grid", true, false, true, true, false},
        {"No Snap + No Grid", false, false, false, true, false},
        {"Snap + No Grid", false, true, false, false, true},
        {"Snap + Grid", true, true, true, false, true},
        {"No Snap + Grid", true, false, true, true, false},
    };
    for (const Expected& step : steps) {
        SCOPED_TRACE(step.message);
        game->SnapState();
        EXPECT_EQ(Message(), step.message);
        EXPECT_EQ(grid.activeSelf(), step.grid);
        EXPECT_EQ(game->GetSnap(), step.snap);
        EXPECT_EQ(Object("UI Canvas/Snap Button/Snap Eye").activeSelf(), step.eye);
        EXPECT_EQ(Object("UI Canvas/Snap Button/Snap No").activeSelf(), step.no);
        EXPECT_EQ(Object("UI Canvas/Snap Button/Snap Yes").activeSelf(), step.yes);
        // Stops here when nothing was announced, because back() on an empty vector is undefined.
        ASSERT_FALSE(snaps.calls.empty());
        EXPECT_EQ(std::get<0>(snaps.calls.back()), step.snap);
    }
    // State 0 is "Snap + No Grid", as the next test shows; two steps further along the cycle, past
    // "Snap + Grid", lies "No Snap + Grid" with state 2.
    EXPECT_EQ(game->snapState, 2);
    EXPECT_EQ(snaps.calls.size(), 5u);
}

TEST_F(GameSceneTest, AnOutOfRangeSnapStateCountsAsTheLastStep) {
    Start();
    // 7 lies outside the cycle. The step from it wraps to 0, just as a step from "No Snap + No
    // Grid", the state before 0, would.
    game->snapState = 7;
    game->SnapState();
    EXPECT_EQ(game->snapState, 0);
    EXPECT_EQ(Message(), "Snap + No Grid");
}

TEST_F(GameSceneTest, SwitchingSoundEffectsOffIsSilentAndOnClicks) {
    Start();
    Recorder<bool> muter(tumblewick::GameScript::SFXMuter);
    auto& click = Get<engine::AudioSource>("Main Camera/UI Sound");
    auto& toggle = Get<engine::Toggle>("UI Canvas/LeftPanel/Options Panel/Sound Effects Toggle");
    ASSERT_FALSE(click.isPlaying());

    toggle.SetIsOn(false);  // the control calls MuteSFX
    EXPECT_EQ(Message(), "Sound Effects Off");
    EXPECT_FALSE(click.isPlaying());
    EXPECT_FALSE(game->GetSFXMute());

    toggle.SetIsOn(true);
    EXPECT_EQ(Message(), "Sound Effects On");
    // The switch to on has to take effect before its click, or the click would be suppressed like
    // the others.
    EXPECT_TRUE(click.isPlaying());
    EXPECT_THAT(muter.calls, ElementsAre(std::tuple{false}, std::tuple{true}));
}

TEST_F(GameSceneTest, WithSoundEffectsOffNoButtonClicks) {
    Start();
    Get<engine::Toggle>("UI Canvas/LeftPanel/Options Panel/Sound Effects Toggle").SetIsOn(false);
    game->SnapState();
    game->ButtonKillAllBalls();
    game->AudioCall("refund");
    EXPECT_FALSE(Get<engine::AudioSource>("Main Camera/UI Sound").isPlaying());
    EXPECT_FALSE(Get<engine::AudioSource>("Main Camera/SFX Source").isPlaying());
}

TEST_F(GameSceneTest, ShortEffectsPlayOnlyTheirOwnNames) {
    Start();
    auto& sfx = Get<engine::AudioSource>("Main Camera/SFX Source");
    // The blip afterwards shows that this source can play, so the silence after whistle comes from
    // the name.
    game->AudioCall("whistle");
    EXPECT_FALSE(sfx.isPlaying());
    game->AudioCall("blip");
    EXPECT_TRUE(sfx.isPlaying());
}

TEST_F(GameSceneTest, EarningPopUpsInAndOutOfSandboxMode) {
    Start();
    Recorder<bool> popUps(tumblewick::GameScript::PopUpToggler);
    auto& click = Get<engine::AudioSource>("Main Camera/UI Sound");

    // Set directly rather than with the switch, so no saving, swapping or mode message gets in the
    // way.
    game->sandboxMode = true;
    game->PopUpToggleButton();
    EXPECT_FALSE(game->GetPopUpToggle());  // the flag flips
    EXPECT_EQ(Message(), "Pop-Ups are disabled in Sandbox mode");
    EXPECT_TRUE(popUps.calls.empty());
    EXPECT_FALSE(click.isPlaying());

    game->sandboxMode = false;
    // The press in sandbox mode already turned the flag to false without announcing it, so this
    // press turns it on and the next one off.
    game->PopUpToggleButton();
    EXPECT_EQ(Message(), "Earning Pop-Ups On");
    EXPECT_TRUE(click.isPlaying());
    game->PopUpToggleButton();
    EXPECT_EQ(Message(), "Earning Pop-Ups Off");
    EXPECT_THAT(popUps.calls, ElementsAre(std::tuple{true}, std::tuple{false}));
}

TEST_F(GameSceneTest, TheSandboxSwitchSwapsModeMessagesPointsAndPopUps) {
    Start();
    Recorder<bool> popUps(tumblewick::GameScript::PopUpToggler);
    auto& sandbox = Get<engine::Toggle>("UI Canvas/LeftPanel/Options Panel/Sandbox Toggle");
    auto& label = Get<engine::Text>("UI Canvas/LeftPanel/Options Panel/Sandbox Toggle/Label");

    sandbox.SetIsOn(true);
    EXPECT_TRUE(game->GetSandboxMode());
    EXPECT_EQ(Message(), "Initializing New Sandbox");  // there is no sandbox game yet
    // The label names the mode and the box says whether it is on, as on every switch.
    EXPECT_EQ(label.text, "Sandbox Mode");
    EXPECT_TRUE(sandbox.isOn());
    // Every piece is free in the sandbox, the fun ones too, so their page can be reached.
    EXPECT_TRUE(Object("UI Canvas/BottomPanel/Bottom Panel Fun Button").activeSelf());
    EXPECT_FALSE(Object("UI Canvas/Points Panel").activeSelf());
    EXPECT_FALSE(game->GetPopUpToggle());
    EXPECT_TRUE(SaveExists("ManualSave00"));  // the normal game is kept before the swap

    sandbox.SetIsOn(false);
    EXPECT_FALSE(game->GetSandboxMode());
    EXPECT_EQ(Message(), "Sandbox Mode Off");
    EXPECT_EQ(label.text, "Sandbox Mode");
    EXPECT_TRUE(Object("UI Canvas/Points Panel").activeSelf());
    EXPECT_TRUE(game->GetPopUpToggle());
    // Leaving keeps the sandbox game in its own slot, so it does not overwrite the normal game's
    // manual save.
    EXPECT_TRUE(SaveExists("ManualSandboxSave00"));
    // Only leaving announces, and the normal game's pop-up setting comes back with it.
    EXPECT_THAT(popUps.calls, ElementsAre(std::tuple{true}));
}

TEST_F(GameSceneTest, ClearingMarblesKillsThenRestarts) {
    Start();
    // Both handlers write to one list, since two separate recorders could not tell which event
    // came first.
    std::vector<std::string> order;
    auto kill = tumblewick::GameScript::KillAllBalls.Subscribe([&] { order.push_back("kill"); });
    auto restart =
        tumblewick::GameScript::BallRestart.Subscribe([&] { order.push_back("restart"); });
    game->ButtonKillAllBalls();
    // The handlers hold a reference to order, so they have to go before it leaves scope.
    tumblewick::GameScript::KillAllBalls.Unsubscribe(kill);
    tumblewick::GameScript::BallRestart.Unsubscribe(restart);
    EXPECT_THAT(order, ElementsAre("kill", "restart"));
    EXPECT_EQ(Message(), "All Marbles Cleared");
}

TEST_F(GameSceneTest, TheDelegateCatcherHoldsEveryEventWhileActive) {
    Start();
    using tumblewick::GameScript;
    auto counts = [] {
        return std::vector<size_t>{GameScript::SnapSwapper.SubscriberCount(),
                                   GameScript::PopUpToggler.SubscriberCount(),
                                   GameScript::SFXMuter.SubscriberCount(),
                                   GameScript::KillAllBalls.SubscriberCount(),
                                   GameScript::BallRestart.SubscriberCount(),
                                   GameScript::DeleteToggler.SubscriberCount(),
                                   GameScript::BallsCanStuck.SubscriberCount(),
                                   tumblewick::SaveLoadManager::KillAllBalls.SubscriberCount()};
    };
    EXPECT_THAT(counts(), testing::Each(1u));
    // Deactivating the object must remove the handlers, not merely ignore the events, hence a
    // count of 0 rather than a check that nothing reacts.
    engine.Find("Game/Scripts")->SetActive(false);
    EXPECT_THAT(counts(), testing::Each(0u));
}

// A scene name with the manual slot names expected for normal and sandbox games.
struct VariantCase {
    const char* scene;
    const char* manual;
    const char* sandbox;
};

// Names the case in test names and failure messages.
void PrintTo(const VariantCase& c, std::ostream* os) {
    *os << '"' << c.scene << '"';
}

class SceneVariantTest : public GameSceneTest, public testing::WithParamInterface<VariantCase> {};

TEST_P(SceneVariantTest, ManualSlotsFollowTheSceneName) {
    Load(GetParam().scene);
    Run(0.1);
    EXPECT_EQ(game->saveSlots.saveGameName, GetParam().manual);
    EXPECT_EQ(game->saveSlots.loadGameName, GetParam().manual);
    EXPECT_EQ(game->saveSlots.sandboxSaveName, GetParam().sandbox);
    EXPECT_EQ(game->saveSlots.sandboxLoadName, GetParam().sandbox);
    // The autosave names take no suffix: "Demo" gives "ManualSave00Demo" but still "AutoSave".
    EXPECT_EQ(game->saveSlots.autoSaveGameName, "AutoSave");
    EXPECT_EQ(game->saveSlots.autoSaveSandboxGameName, "SandboxAutoSave");
}

// The suffix comes from words found anywhere in the scene name: "Final Scene Beta" contains
// "Beta", so "ManualSave00" becomes "ManualSave00Beta", while "Final Scene" has neither word and
// adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Names, SceneVariantTest,
    testing::Values(VariantCase{"Final Scene", "ManualSave00", "ManualSandboxSave00"},
                    VariantCase{"Final Scene Beta", "ManualSave00Beta", "ManualSandboxSave00Beta"},
                    VariantCase{"Demo", "ManualSave00Demo", "ManualSandboxSave00Demo"},
                    // Both words: "Beta" first, whatever their order in the name.
                    VariantCase{"Demo of the Beta", "ManualSave00BetaDemo",
                                "ManualSandboxSave00BetaDemo"},
                    // The test is case-sensitive.
                    VariantCase{"beta demo", "ManualSave00", "ManualSandboxSave00"}));

TEST_F(GameSceneTest, EventBoostsByName) {
    Start();
    // Only an exact name doubles. "GoldBoost" differs from "goldBoost" by one capital and
    // "adTimeBoost" is a different name, so both fall back to 1, as does an empty name.
    const std::pair<const char*, int> cases[] = {
        {"adBoost", 2}, {"goldBoost", 2}, {"adTimeBoost", 1}, {"", 1}, {"GoldBoost", 1}};
    for (auto [name, boost] : cases) EXPECT_EQ(game->GetEventBoost(name), boost) << name;
}

TEST_F(GameSceneTest, CanSpawnUntilFiveDispensers) {
    Start();
    // The limit itself is refused: with 4 a fifth may be placed, with 5 no sixth.
    game->registry.numSpawners = 4;
    EXPECT_TRUE(game->CanSpawn());
    game->registry.numSpawners = 5;
    EXPECT_FALSE(game->CanSpawn());
}

TEST_F(GameSceneTest, PauseAndResumeAreCountedOnce) {
    Start();
    engine.NotifyPause(false);  // a resume without a pause changes nothing
    EXPECT_FALSE(game->paused);
    engine.NotifyPause(true);
    // Two pauses in a row need only one resume, so paused is a flag and not a depth.
    engine.NotifyPause(true);
    EXPECT_TRUE(game->paused);
    engine.NotifyPause(false);
    EXPECT_FALSE(game->paused);
    engine.NotifyPause(false);
    EXPECT_FALSE(game->paused);
}

}  // namespace
