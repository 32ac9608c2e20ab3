/*
 * Checks the wallet inside the full game scene: points, Jacks, average income and earnings for
 * time away, along with the texts, buttons and panels that show them. The tests drive the wallet
 * directly or through button clicks and then read the scene. Income tests put a piece on the field
 * and force the tick by making secondTimer negative before running a frame. Time-away tests set
 * the moment of leaving relative to the engine's clock, either as an argument of IdleTimeCalcs or
 * in epocCurrentTime ahead of a pause and resume.
 */
#include <gtest/gtest.h>

#include "app/GameState.h"
#include "economy/AdScript.h"
#include "economy/Wallet.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/core/GameSceneFixture.h"

namespace {

using tumblewick::Wallet;

constexpr const char* kStartupPanel = "UI Canvas/Pop Up Panel Canvas/Startup Panel";

class WalletSceneTest : public core_test::GameSceneTest {
protected:
    using GameSceneTest::GameSceneTest;

    void SetUp() override {
        Start();
        // The first run greets the player in the startup panel; these tests want it closed.
        game->CloseAllPanels();
        UseSetUpScene();
    }
    // The base version runs first because the wallet is then looked up through game. The pointer
    // belongs to the scene, so it is fetched anew on each call.
    void UseSetUpScene() {
        GameSceneTest::UseSetUpScene();
        wallet = game->gameObject().GetComponent<Wallet>();
        ASSERT_NE(wallet, nullptr);
    }

    std::string Shown() { return Get<engine::Text>("UI Canvas/Points Panel/Points Text").text; }
    bool StartupPanelShown() { return Object(kStartupPanel).activeSelf(); }
    std::string StartupPanelText() {
        return Get<engine::Text>(std::string(kStartupPanel) + "/Text").text;
    }
    int64_t Now() { return engine.EpochSeconds(); }

    Wallet* wallet = nullptr;
};

SHARED_SCENE_TEST_F(WalletSceneTest, AFreshGameShowsFifteenAndCreditsWithTheBoost) {
    EXPECT_EQ(Shown(), "$15");
    EXPECT_EQ(wallet->boostMP, 2);  // the boost controller set it at start-up
    wallet->addPoints(10);
    // 10 points times the boost of 2, counted twice, make 40 on top of the starting 15.
    EXPECT_EQ(wallet->GetPoints(), 15 + 10 * 2 * (1 + 1));
    EXPECT_EQ(Shown(), "$55");
    // Spending the exact balance is allowed, and the shown text follows without a frame in
    // between.
    ASSERT_TRUE(wallet->SpendPoints(55));
    EXPECT_EQ(Shown(), "$0");
}

SHARED_SCENE_TEST_F(WalletSceneTest, AHighIncomeOffersJacksThatTheJackButtonTakes) {
    engine::GameObject& cover = Object("UI Canvas/Points Panel/Jack Button/Jack Cover");
    engine::GameObject& counter = Object("UI Canvas/Points Panel/Jack Counter");
    ASSERT_TRUE(cover.activeSelf());
    ASSERT_FALSE(counter.activeSelf());
    wallet->SetPiecesOnField(true);
    Run(0.2);
    // 6.25e10 boosted to 1.25e11 pre-Jack points in one tick: 5e9 a second once smoothed.
    wallet->addPoints(6.25e10);
    // A negative timer makes the next frame run the income tick. The smoothing takes 0.2 of
    // 1.25e11, which is 2.5e10 per 5 s or 5e9 a second, and each billion offers one Jack: 5.
    wallet->secondTimer = -1;
    Run(0.1);
    EXPECT_EQ(Get<engine::Text>("UI Canvas/Points Panel/Jack Button/Jack Offer").text, "5");
    EXPECT_FALSE(cover.activeSelf());

    Get<engine::Button>("UI Canvas/Points Panel/Jack Button").onClick.Raise();
    EXPECT_EQ(Message(), "Added 5 Jacks! Earnings now boosted 25%");
    EXPECT_EQ(wallet->GetJacks(), 5);
    EXPECT_EQ(wallet->jackMP, 1.25);
    EXPECT_TRUE(counter.activeSelf());
    EXPECT_EQ(Get<engine::Text>("UI Canvas/Points Panel/Jack Counter/Jack Text").text, "5");
    EXPECT_EQ(Get<engine::Text>("UI Canvas/Points Panel/Jack Button/Jack Offer").text, "0");
    EXPECT_TRUE(cover.activeSelf());

    // Taking them again does nothing; a bigger entitlement adds the difference.
    wallet->BuyJacks();
    EXPECT_EQ(wallet->GetJacks(), 5);
    // tempJacks is the total entitlement, not the number still to take: with 5 owned, 1000 adds
    // 995. The factor is then 1 + 0.05 × 1000 = 51.
    wallet->tempJacks = 1000;
    wallet->BuyJacks();
    EXPECT_EQ(Message(), "Added 995 Jacks! Earnings now boosted 5,000%");
    EXPECT_EQ(wallet->jackMP, 51);
}

SHARED_SCENE_TEST_F(WalletSceneTest, TheIncomeLineOpensTheAverageDisplay) {
    engine::GameObject& display = Object("UI Canvas/Points Panel/Average Display");
    ASSERT_FALSE(display.activeSelf());
    Get<engine::Button>("UI Canvas/Points Panel/Income Button").onClick.Raise();
    ASSERT_TRUE(display.activeSelf());
    wallet->SetPiecesOnField(true);
    wallet->SetPoints(0);
    Run(0.2);
    wallet->addPoints(25);  // 100 points with the boost
    wallet->secondTimer = -1;
    Run(0.1);
    // Per minute and unabbreviated: 100 x 0.2f x 12.
    auto& average = Get<engine::Text>("UI Canvas/Points Panel/Average Display/Average Text");
    EXPECT_EQ(average.text, "$240.0000035762787 avg");
    // No frame runs before the next check, so taking the pieces off the field must itself clear
    // the average and rewrite the line.
    wallet->SetPiecesOnField(false);
    EXPECT_EQ(average.text, "$0 avg");
}

SHARED_SCENE_TEST_F(WalletSceneTest, TheFunPageUnlocksOnTheFirstFrameAboveFiftyThousand) {
    engine::GameObject& funSwitch = Object("UI Canvas/BottomPanel/Bottom Panel Fun Button");
    ASSERT_FALSE(funSwitch.activeSelf());
    wallet->SetPoints(50000);
    // The limit is strict: exactly 50000 keeps the page locked, and a cent more opens it.
    Run(0.1);
    EXPECT_FALSE(funSwitch.activeSelf());
    wallet->SetPoints(50000.01);
    Run(0.1);
    EXPECT_TRUE(funSwitch.activeSelf());
}

SHARED_SCENE_TEST_F(WalletSceneTest, TheStateSnapshotCarriesTheWallet) {
    wallet->SetPoints(1234.5);
    wallet->SetJacks(7);
    wallet->averagePoints = 42;
    std::string state = tumblewick::GameStateJson(engine);
    // These are searches in the raw text, so the number format counts too: the average is written
    // as 42.0, the Jacks as a bare 7.
    EXPECT_NE(state.find("\"points\":1234.5"), std::string::npos) << state;
    EXPECT_NE(state.find("\"jacks\":7"), std::string::npos) << state;
    EXPECT_NE(state.find("\"average\":42.0"), std::string::npos) << state;
}

SHARED_SCENE_TEST_F(WalletSceneTest, TenMinutesAwayAtOneHundredEarnTwentyFourThousand) {
    wallet->SetPoints(0);
    // 600 s, counted twice by the boost, makes 240 periods of 5 s.
    wallet->IdleTimeCalcs(Now() - 600, 100, 0);
    EXPECT_EQ(wallet->GetPoints(), 24000);
    EXPECT_EQ(wallet->GetAverage(), 100);
    // idleTime holds the seconds after doubling, not the real time away.
    EXPECT_EQ(wallet->idleTime, 1200);
    EXPECT_TRUE(StartupPanelShown());
    EXPECT_EQ(StartupPanelText(), "While Away, You Earned\n$24,000!");
    EXPECT_EQ(Shown(), "$24,000");
}

SHARED_SCENE_TEST_F(WalletSceneTest, OfflineEarningsAreNoIncomeOfTheNextTick) {
    wallet->SetPiecesOnField(true);
    Run(0.2);
    // This credits 24000 points just before the tick. Counted as income, they would add 4800 to
    // the smoothed 80.
    wallet->IdleTimeCalcs(Now() - 600, 100, 0);
    wallet->secondTimer = -1;
    Run(0.1);
    // Only the smoothing of the loaded average remains: 100 x 0.8, no 24000 x 0.2.
    EXPECT_DOUBLE_EQ(wallet->GetAverage(), 100 * static_cast<double>(0.8f));
}

SHARED_SCENE_TEST_F(WalletSceneTest, ThreeDaysAwayEarnOnlyFortyEightHours) {
    wallet->SetPoints(0);
    wallet->IdleTimeCalcs(Now() - 3 * 86400, 100, 0);
    // The cut to 48 hours comes before the doubling: 259200 s become 172800, then 345600. That is
    // 69120 periods at 100 each, or 6,912,000 points.
    EXPECT_EQ(wallet->idleTime, 172800 * 2);
    EXPECT_EQ(wallet->GetPoints(), 172800 * 2 / 5 * 100.0);
    EXPECT_EQ(StartupPanelText(), "While Away, You Earned\n$6.91 M!");
}

SHARED_SCENE_TEST_F(WalletSceneTest, LoadingRightAfterSavingStillTellsTheAmount) {
    // Zero seconds away still open the panel here; the five-minute limit applies to resumes only.
    wallet->IdleTimeCalcs(Now(), 100, 0);
    EXPECT_EQ(wallet->GetPoints(), 15);
    EXPECT_TRUE(StartupPanelShown());
    EXPECT_EQ(StartupPanelText(), "While Away, You Earned\n$0!");
}

SHARED_SCENE_TEST_F(WalletSceneTest, AClockSetBackEarnsNothing) {
    // A leaving time one hour ahead gives a negative absence, which must count as zero and take
    // nothing from the 15 points.
    wallet->IdleTimeCalcs(Now() + 3600, 100, 0);
    EXPECT_EQ(wallet->idleTime, 0);
    EXPECT_EQ(wallet->GetPoints(), 15);
    EXPECT_EQ(StartupPanelText(), "While Away, You Earned\n$0!");
}

struct Resume {
    int64_t away;
    bool panel;
};

SHARED_SCENE_TEST_F(WalletSceneTest, AResumeTellsTheAmountOnlyAfterFiveMinutesAway) {
    // The limit is strict and applies to real seconds: 300 stays silent although it doubles to
    // 600, while 301 opens the panel.
    const Resume resumes[] = {{120, false}, {300, false}, {301, true}, {360, true}};
    for (const Resume& resume : resumes) {
        SCOPED_TRACE(resume.away);
        // Closes what the row before may have opened, so the 360 s row has to open the panel by
        // itself.
        game->CloseAllPanels();
        wallet->SetPoints(0);
        wallet->averagePoints = 100;
        game->epocCurrentTime = Now() - resume.away;
        engine.NotifyPause(true);
        engine.NotifyPause(false);
        // Integer division pays whole periods only: 301 s double to 602, which is 120 periods and
        // 12000 points. Short absences are paid as well, just without the panel.
        EXPECT_EQ(wallet->GetPoints(), static_cast<double>(resume.away * 2 / 5 * 100));
        EXPECT_EQ(StartupPanelShown(), resume.panel);
        if (resume.panel) {
            EXPECT_EQ(StartupPanelText(), "While Away, You Earned\n$" +
                                              Wallet::shortNotation(resume.away * 2 / 5 * 100) +
                                              "!");
        }
    }
}

SHARED_SCENE_TEST_F(WalletSceneTest, OnlyAResumeAfterAPauseCountsTimeAway) {
    wallet->SetPoints(0);
    wallet->averagePoints = 100;
    game->epocCurrentTime = Now() - 120;
    engine.NotifyPause(false);  // never paused
    EXPECT_EQ(wallet->GetPoints(), 0);
    engine.NotifyPause(true);
    engine.NotifyPause(true);  // two pauses count as one
    engine.NotifyPause(false);
    engine.NotifyPause(false);
    // One absence of 120 s doubles to 240, or 48 periods at 100. Counting the second resume too
    // would pay more.
    EXPECT_EQ(wallet->GetPoints(), 4800);
}

SHARED_SCENE_TEST_F(WalletSceneTest, ResumingBeforeAnySaveTextCountsNothing) {
    // Zero means that no save time is known. Read as a real time it would be decades ago, and the
    // resume would pay the full 48 hours.
    game->epocCurrentTime = 0;
    wallet->averagePoints = 100;
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    EXPECT_EQ(wallet->GetPoints(), 15);
    EXPECT_FALSE(StartupPanelShown());
}

SHARED_SCENE_TEST_F(WalletSceneTest, TheBoostControllerKeepsNoTimedBoost) {
    // The pointer is checked first because the next lines dereference it. The boost of 2 set at
    // start-up is a standing one: no time runs down and the flag stays off.
    ASSERT_NE(tumblewick::AdScript::i(engine), nullptr);
    EXPECT_EQ(tumblewick::AdScript::i(engine)->GetBoostTime(), 0);
    EXPECT_FALSE(tumblewick::AdScript::i(engine)->GetBoost());
}

}  // namespace
