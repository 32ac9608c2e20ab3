/*
 * Tests the rules of a chat-driven race: who may join, when boosts count, how the countdown
 * releases marbles, and what a reset or a finish changes. Chat lines go in through GameInputs, and
 * the race answers by calling its field, here a recorder whose lists the tests compare with the
 * race's own state. No chat connection or real marbles are needed, and time passes just as
 * CountdownStep is told.
 */
#include "races/TwitchRace.h"

#include <gtest/gtest.h>

using namespace tumblewick;

namespace {

/// A field that records what the race asks of it.
struct RecordingField : TwitchRaceField {
    std::vector<std::string> spawned;
    std::vector<std::string> released;
    std::vector<std::string> boosted;
    std::vector<std::string> gone;  // players whose marble no longer exists
    int removals = 0;
    int forgets = 0;

    void SpawnMarble(const std::string& player) override { spawned.push_back(player); }
    void ReleaseMarbles(const std::vector<std::string>& players) override {
        released.insert(released.end(), players.begin(), players.end());
    }
    // Answers false for a marble that is gone and records just the boosts that took effect, so
    // boosted can be compared directly with what should have happened.
    bool BoostMarble(const std::string& player) override {
        if (std::find(gone.begin(), gone.end(), player) != gone.end()) return false;
        boosted.push_back(player);
        return true;
    }
    void RemoveAllMarbles() override { ++removals; }
    void ForgetOwners() override { ++forgets; }
};

class TwitchRaceRules : public testing::Test {
protected:
    // Declared before race, which is built from it.
    RecordingField field;
    TwitchRace race{field};
};

TEST_F(TwitchRaceRules, JoinsOnceEachUpToTheLimitWithTheCommandsAsWritten) {
    race.GameInputs("viewer1", "hello !join");
    // viewer1 is already in, so a second command adds nothing. Below, "!Join" is ignored because
    // the commands are matched with their case.
    race.GameInputs("viewer1", "!play");
    race.GameInputs("viewer2", "!Join");
    race.GameInputs("viewer3", "gg !play");
    EXPECT_EQ(race.Players(), (std::vector<std::string>{"viewer1", "viewer3"}));
    EXPECT_EQ(field.spawned, race.Players());

    // Two players are in already, so v0 to v97 fill the remaining 98 places and v98 is the first
    // turned away.
    for (int i = 0; i < 120; ++i) race.GameInputs("v" + std::to_string(i), "!join");
    EXPECT_EQ(race.Players().size(), 100u) << "the 101st viewer is not added";

    race.playerLimitText = "lots";
    race.GameInputs("late", "!join");
    EXPECT_EQ(race.Players().size(), 100u) << "a limit that is not a number lets nobody join";
}

TEST_F(TwitchRaceRules, BoostsAreUsedUpUnlessUnlimited) {
    // Boosts are still off and "a" has not joined, so this must leave no trace.
    race.GameInputs("a", "!boost");
    EXPECT_EQ(race.ToggleBoosts(), "Boosts Enabled\nType !boost to use");
    race.GameInputs("a", "!join !boost");  // joins, then boosts the hanging marble
    // The message before already used up the one boost "a" had, so this one is refused.
    race.GameInputs("a", "!boost");
    race.GameInputs("nobody", "!boost");
    EXPECT_EQ(field.boosted, (std::vector<std::string>{"a"}));

    EXPECT_EQ(race.ToggleSpam(), "Unlimited Boosts Enabled");
    race.GameInputs("b", "!join");
    for (int i = 0; i < 3; ++i) race.GameInputs("b", "!boost");
    EXPECT_EQ(field.boosted, (std::vector<std::string>{"a", "b", "b", "b"}));

    field.gone.push_back("b");
    race.GameInputs("b", "!boost");
    // Four is the one boost of "a" plus three of "b"; the last try added none.
    EXPECT_EQ(field.boosted.size(), 4u) << "a marble that is gone is not boosted";
    EXPECT_EQ(race.ToggleBoosts(), "Boosts Disabled");
    EXPECT_EQ(race.ToggleSpam(), "Unlimited Boosts Disabled");
}

TEST_F(TwitchRaceRules, TheCountdownShowsTenthsThenReleasesEveryMarbleAndShutsJoins) {
    race.countdownText = "3";
    race.TwitchRaceCountdown();
    race.ResetTwitchRace();  // shows the length with one decimal
    EXPECT_EQ(race.countdownText, "3.0");
    race.GameInputs("a", "!join");
    race.GameInputs("b", "!join");
    race.TwitchRaceCountdown();
    std::vector<std::string> shown;
    // Three seconds at 60 frames each take about 180 steps; the cap of 200 ends the loop even if
    // the countdown never finishes. Texts are kept just when they change, so shown lists each
    // value once in a row.
    for (int frame = 0; frame < 200 && race.CountingDown(); ++frame) {
        race.CountdownStep(1.0 / 60);
        if (shown.empty() || shown.back() != race.countdownText)
            shown.push_back(race.countdownText);
    }
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "3.0");  // 2.98 s left after the first frame
    EXPECT_EQ(shown[1], "2.9");
    EXPECT_EQ(shown.back(), "0");
    EXPECT_EQ(field.released, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(race.CanJoin());

    race.GameInputs("late", "!join");
    EXPECT_EQ(race.Players().size(), 3u) << "counted";
    EXPECT_EQ(field.spawned.size(), 2u) << "but no marble until the next reset";
    race.TwitchRaceCountdown();
    EXPECT_FALSE(race.CountingDown()) << "no countdown while joins are shut";
}

TEST_F(TwitchRaceRules, StartingDirectlyKeepsJoinsOpen) {
    race.GameInputs("a", "!join");
    race.StartTwitchRace();
    race.GameInputs("b", "!join");
    EXPECT_TRUE(race.CanJoin());
    EXPECT_EQ(field.spawned, (std::vector<std::string>{"a", "b"}));
    // "b" joined after the start, so it got a marble but was not among those released.
    EXPECT_EQ(field.released, (std::vector<std::string>{"a"}));
}

TEST_F(TwitchRaceRules, ResetRespawnsPlayersInJoinOrderOrClearsThem) {
    // The names are out of alphabetical order on purpose for the check below: a reset that sorted
    // them would give a, b, c.
    for (const char* name : {"c", "a", "b"}) race.GameInputs(name, "!join");
    for (const char* name : {"c", "a", "b"}) race.Finished(name);
    // Forgets the marbles spawned on joining, so the list shows what the reset alone spawned.
    field.spawned.clear();
    race.ResetTwitchRace();
    EXPECT_EQ(field.removals, 1);
    EXPECT_EQ(field.spawned, (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(race.FinishText(), "");
    EXPECT_EQ(race.FinishedPlace(), 0);

    race.clearPlayersEachRace = true;
    race.ResetTwitchRace();
    EXPECT_TRUE(race.Players().empty());
}

TEST_F(TwitchRaceRules, ListsTheFirstTenFinishersAndCountsTheRest) {
    for (int i = 1; i <= 11; ++i) race.Finished("p" + std::to_string(i));
    EXPECT_EQ(race.FinishedPlace(), 11);
    EXPECT_EQ(race.FinishNames().size(), 10u);
    // Each of the first two entries is six characters with its newline, so twelve cover exactly
    // both.
    EXPECT_EQ(race.FinishText().substr(0, 12), "1: p1\n2: p2\n");
    // Searching for "p1" would prove nothing, as it also matches p1 and p10; "p11" can come just
    // from the eleventh finisher.
    EXPECT_EQ(race.FinishText().find("p11"), std::string::npos);
}

TEST_F(TwitchRaceRules, ClearingNamesLeavesMarblesUnowned) {
    race.GameInputs("a", "!join");
    race.ClearTwitchNames();
    // With the player list emptied there is nobody to name for release, so starting must not
    // release the marble that "a" left behind.
    race.StartTwitchRace();
    EXPECT_TRUE(race.Players().empty());
    EXPECT_EQ(field.forgets, 1);
    EXPECT_TRUE(field.released.empty());
}

}  // namespace
