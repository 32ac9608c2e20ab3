// Marble dispensers on the real scene: when they release, what their levels cost, and how they
// keep count of their marbles.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/GameScript.h"
#include "core/HelpTextLauncherScript.h"
#include "economy/Wallet.h"
#include "engine/ui/Toggle.h"
#include "marbles/BallSpawnerScript.h"
#include "marbles/SpawnRandomizerScript.h"
#include "marbles/TheBall.h"
#include "tests/marbles/MarbleScene.h"

namespace marble_test {
namespace {

using tumblewick::BallSpawnerScript;

// Time moves only through Step, so the tests can predict releases from the dispenser's interval of
// about two seconds at the first rate level.
class Dispenser : public MarbleSceneTest {
protected:
    // A dispenser high above an empty stretch of the field: its marbles fall and stay alive.
    BallSpawnerScript& PlaceDispenser() {
        engine::GameObject& piece = Place("ID000", {70, 50});
        auto* spawner = piece.FindChild("BallSpawningChild")->GetComponent<BallSpawnerScript>();
        if (!spawner) throw std::runtime_error("the dispenser has no BallSpawnerScript");
        // This step counts towards the first release, so a test that measures from placement must
        // note the time before calling this helper.
        Step(engine::kFixedStep);
        return *spawner;
    }
    // Game times of the releases in the coming seconds.
    std::vector<float> Releases(BallSpawnerScript& spawner, float seconds) {
        // A release is recognised by a change in the spawner's running number between two steps.
        // Times are absolute game times taken at the end of the step, so each can lag the real
        // release by up to one step, and two releases within one step would be listed once.
        std::vector<float> times;
        int32_t released = spawner.num;
        for (float t = 0; t < seconds; t += engine::kFixedStep) {
            Step(engine::kFixedStep);
            if (spawner.num != released) times.push_back(static_cast<float>(engine.time().time));
            released = spawner.num;
        }
        return times;
    }
};

TEST_F(Dispenser, ANewDispenserReleasesItsFirstMarbleAfterAboutTwoSeconds) {
    const double placed = engine.time().time;
    BallSpawnerScript& spawner = PlaceDispenser();
    const std::vector<float> times = Releases(spawner, 2.5f);
    ASSERT_EQ(times.size(), 1u);
    // The allowance covers the whole steps in which time advances.
    EXPECT_NEAR(times[0] - placed, 2, 0.06);
    EXPECT_EQ(spawner.spawnedBalls, 1);
    EXPECT_EQ(MarblesAlive(), 1u);
}

TEST_F(Dispenser, AFullDispenserReleasesInTheFrameAfterOneOfItsMarblesIsGone) {
    BallSpawnerScript& spawner = PlaceDispenser();
    // Releases fall due about every 2 seconds, so the fifth comes near 10 seconds. The one due
    // near 12 finds all five places taken and is left pending.
    Releases(spawner, 14);
    ASSERT_EQ(spawner.spawnedBalls, 5);
    EXPECT_TRUE(spawner.spawnNextFrame) << "a release waits for a free place";
    EXPECT_EQ(MarblesAlive(), 5u);

    // The count drops at once, before any step runs. The pending release then fills the place in
    // the next step without another countdown.
    spawner.theBalls[0]->KillTheBall();
    EXPECT_EQ(spawner.spawnedBalls, 4);
    Step(engine::kFixedStep);
    EXPECT_EQ(spawner.spawnedBalls, 5);
    EXPECT_EQ(MarblesAlive(), 5u);
    EXPECT_FALSE(spawner.spawnNextFrame);
}

// Three releases in 6.5 seconds make TheBall0 to TheBall2. After TheBall0 is destroyed the next
// one is TheBall3, because the number follows the releases so far and not the marbles alive.
TEST_F(Dispenser, MarbleNamesCountUpAndAreNeverReused) {
    BallSpawnerScript& spawner = PlaceDispenser();
    Releases(spawner, 6.5f);
    ASSERT_EQ(spawner.num, 3);
    spawner.theBalls[0]->KillTheBall();
    Releases(spawner, 2.5f);
    std::vector<std::string> names;
    for (engine::GameObject* marble : engine.FindGameObjectsWithTag("ballTag"))
        names.push_back(marble->name());
    EXPECT_EQ(names, (std::vector<std::string>{"TheBall1", "TheBall2", "TheBall3"}));
}

// Each upgrade costs the current level, so going from level 1 to 5 takes 1 + 2 + 3 + 4 = 10
// points. The fifth call finds the level at its top and charges nothing, although 90 points are
// left.
TEST_F(Dispenser, RateLevelsCostOneTwoThreeAndFour) {
    BallSpawnerScript& spawner = PlaceDispenser();
    wallet().SetPoints(100);
    std::vector<double> paid;
    for (int i = 0; i < 5; ++i) {
        const double before = wallet().GetPoints();
        spawner.UpgradeSpawnLevel();
        paid.push_back(before - wallet().GetPoints());
    }
    EXPECT_EQ(paid, (std::vector<double>{1, 2, 3, 4, 0}));
    EXPECT_EQ(spawner.GetMaxLevel(), 5);
}

// The nth upgrade costs 25 to the power n and adds one place, taking the limit from 5 to 10.
// GetUpgradeCosts keeps the running total, 25 then 25 + 625 = 650 and so on, and a refused upgrade
// leaves it alone.
TEST_F(Dispenser, MarbleLimitLevelsCostPowersOfTwentyFive) {
    BallSpawnerScript& spawner = PlaceDispenser();
    wallet().SetPoints(2e7);
    std::vector<double> paid;
    std::vector<int64_t> refunds;
    for (int i = 0; i < 6; ++i) {
        const double before = wallet().GetPoints();
        const bool bought = spawner.UpgradeMaxBalls();
        EXPECT_EQ(bought, i < 5) << i;
        paid.push_back(before - wallet().GetPoints());
        refunds.push_back(spawner.GetUpgradeCosts());
    }
    EXPECT_EQ(paid, (std::vector<double>{25, 625, 15625, 390625, 9765625, 0}));
    EXPECT_EQ(refunds, (std::vector<int64_t>{25, 650, 16275, 406900, 10172525, 10172525}));
    EXPECT_EQ(spawner.GetBallLimit(), 10);
}

TEST_F(Dispenser, AnUpgradeThePlayerCannotAffordChangesNothing) {
    BallSpawnerScript& spawner = PlaceDispenser();
    // One point short of the first limit upgrade, which costs 25. The half point set further down
    // is likewise too little for the first rate upgrade at 1.
    wallet().SetPoints(24);
    EXPECT_FALSE(spawner.UpgradeMaxBalls());
    EXPECT_EQ(spawner.GetBallLimit(), 5);
    EXPECT_EQ(spawner.GetUpgradeCosts(), 0);
    EXPECT_EQ(wallet().GetPoints(), 24);
    wallet().SetPoints(0.5);
    spawner.UpgradeSpawnLevel();
    EXPECT_EQ(spawner.GetMaxLevel(), 1);
}

// Near 25^6 = 244140625 neighbouring floats are 16 apart, and the closest is 244140624. 25^7 is
// about 6.1 billion, beyond the 32-bit range, and 25^40 is beyond float itself; both come out as
// the smallest 32-bit integer.
TEST(BallLimitPrice, FollowsTheSinglePrecisionPowerAndItsIntegerConversion) {
    EXPECT_EQ(BallSpawnerScript::BallLimitPrice(25, 1), 25);
    EXPECT_EQ(BallSpawnerScript::BallLimitPrice(25, 5), 9765625);
    // 25^6 has no exact single-precision form; the conversion truncates what float holds.
    EXPECT_EQ(BallSpawnerScript::BallLimitPrice(25, 6), 244140624);
    EXPECT_EQ(BallSpawnerScript::BallLimitPrice(25, 7), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(BallSpawnerScript::BallLimitPrice(25, 40), std::numeric_limits<int32_t>::min());
}

TEST_F(Dispenser, ALoadedDispenserRunsAtItsSavedRateLevel) {
    BallSpawnerScript& spawner = PlaceDispenser();
    spawner.SetUpgrades(3, 3, 1, false);
    EXPECT_FLOAT_EQ(spawner.GetBallSpawnRate(), 2);
    std::vector<float> times = Releases(spawner, 4.5f);
    ASSERT_GE(times.size(), 3u);
    // At level 3 the interval of 2 seconds is divided by three. The gap is taken between later
    // releases because a countdown was already running when the level was set.
    EXPECT_NEAR(times[2] - times[1], 2.0f / 3, 0.05);
}

TEST_F(Dispenser, ClearingAllMarblesEmptiesEveryDispenserAndRestartsItsCountdown) {
    BallSpawnerScript& spawner = PlaceDispenser();
    Releases(spawner, 5);
    ASSERT_EQ(spawner.spawnedBalls, 2);
    // Two signals do the work: the first removes the marbles and the second restarts the
    // countdowns. After 5 seconds the next release was only about a second away, so a countdown
    // near its full length shows that the restart took effect.
    tumblewick::GameScript::KillAllBalls.Raise();
    tumblewick::GameScript::BallRestart.Raise();
    Step(engine::kFixedStep);
    EXPECT_EQ(MarblesAlive(), 0u);
    EXPECT_EQ(spawner.spawnedBalls, 0);
    EXPECT_NEAR(spawner.countdownSpawn, spawner.spawnTimer, 0.03);
}

TEST_F(Dispenser, TheMarbleCamFollowsTheNextReleaseAndTheOneAfterWhenItGoes) {
    BallSpawnerScript& spawner = PlaceDispenser();
    // Armed before anything is released, so the camera has no marble until the first one appears
    // at about two seconds.
    spawner.BallCamOn();
    Releases(spawner, 2.5f);
    ASSERT_TRUE(spawner.followBall);
    EXPECT_EQ(spawner.followBall->name(), "TheBall0");
    Step(0.5f);
    const engine::Vec3 cam = game->gameObject().position();
    const engine::Vec3 marble = spawner.followBall->position();
    EXPECT_NEAR(cam.y, marble.y, 0.5f) << "the camera keeps up with a falling marble";
    // Depth stays fixed while the camera follows, so the view keeps its distance from the field.
    EXPECT_FLOAT_EQ(cam.z, -10);

    spawner.followBall->GetComponent<tumblewick::TheBall>()->KillTheBall();
    // Losing the followed marble does not end the mode: one step later the camera waits for the
    // next release and picks up TheBall1.
    Step(engine::kFixedStep);
    EXPECT_TRUE(spawner.ballCam) << "armed again";
    Releases(spawner, 2);
    ASSERT_TRUE(spawner.followBall);
    EXPECT_EQ(spawner.followBall->name(), "TheBall1");

    // Switching off drops the current marble and the armed state together; otherwise the next
    // release would be followed again.
    spawner.DisableBallCam();
    EXPECT_FALSE(spawner.followBall);
    EXPECT_FALSE(spawner.ballCam);
}

TEST_F(Dispenser, TheRandomDispensingToggleSaysWhatItNowDoes) {
    engine::GameObject& launcher = engine.CreateObject("HelpTextLauncher");
    launcher.SetTag("helpTextTag");
    auto& help = launcher.AddComponent<tumblewick::HelpTextLauncherScript>();
    engine::GameObject& control = engine.CreateObject("Spawn Randomizer");
    // Components start up as they are added to an active object, so this one stays inactive until
    // the script has been given its toggle.
    control.SetActive(false);
    auto& toggle = control.AddComponent<engine::Toggle>();
    control.AddComponent<tumblewick::SpawnRandomizerScript>().spawnRandomizer = &toggle;
    control.SetActive(true);
    Step(engine::kFixedStep);
    toggle.SetIsOn(true);
    ASSERT_NE(help.shownText(), nullptr);
    EXPECT_EQ(*help.shownText(), "Marbles dispense randomly");
    toggle.SetIsOn(false);
    EXPECT_EQ(*help.shownText(), "Marbles dispense normally");
}

TEST_F(Dispenser, DeletingTheDispenserRemovesItsMarbles) {
    BallSpawnerScript& spawner = PlaceDispenser();
    Releases(spawner, 5);
    ASSERT_EQ(MarblesAlive(), 2u);
    // Calls the spawner's own method, not the game-wide signal of the same name. The piece itself
    // stays, so its marble count can still be read afterwards.
    spawner.KillAllBalls();
    Step(engine::kFixedStep);
    EXPECT_EQ(MarblesAlive(), 0u);
    EXPECT_EQ(spawner.spawnedBalls, 0);
}

}  // namespace
}  // namespace marble_test
