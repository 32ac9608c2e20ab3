/*
 * Tests the search for two bonus spots and the life of the two pieces placed there. Table cases
 * feed SearchBonusSpots scripted candidates and count how many it draws. The ColourSceneTest cases
 * call Start first, then check the pieces' spots, looks, timer, switch and removal; they pass time
 * with clock.Advance and call Run when the game has to act on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/BonusPieces.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"
#include "services/GameContent.h"
#include "tests/look/ColourScene.h"

namespace {

using colours_test::ColourSceneTest;
using engine::Vec3;
using tumblewick::BonusSpots;
using tumblewick::PieceData;

// Cases differ only in where the pieces stand; z stays 0, so distances are those in the x-y plane.
PieceData PieceAt(float x, float y) {
    PieceData piece;
    piece.Name = "ID008_TubeSimple1x4(Clone)1";
    piece.Position = {x, y, 0};
    return piece;
}

struct SearchCase {
    const char* name;
    std::vector<PieceData> pieces;
    std::vector<Vec3> candidates;
    Vec3 first;
    Vec3 second;
    // True only when both spots were found; a search that finds just the first one still reports
    // false.
    bool found;
    size_t drawn;  // candidates the search asked for
};

// Names the case in test names and failure messages.
void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}

class BonusSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(BonusSearch, FindsTheSpotsItShould) {
    const SearchCase& c = GetParam();
    size_t next = 0;
    // The 5 is the least distance to keep. Once the script runs out, the lambda returns the first
    // piece's own position, which is at distance 0 and so is rejected, and still counts the draw.
    // Each case therefore needs at least one piece.
    BonusSpots spots = tumblewick::SearchBonusSpots(c.pieces, 5, [&] {
        // Past the scripted candidates the search only meets rejected spots.
        return next < c.candidates.size() ? c.candidates[next++] : (++next, c.pieces[0].Position);
    });
    EXPECT_EQ(spots.first, c.first);
    EXPECT_EQ(spots.second, c.second);
    EXPECT_EQ(spots.found, c.found);
    EXPECT_EQ(next, c.drawn);
}

// The two distance rules differ at the limit. From the piece at (10, 10), the candidate (13, 14)
// is 3 across and 4 up, exactly 5 away, and is accepted; from a first spot at (10, 10) the same
// candidate is refused as the second spot. The origin stands for "not set", so a candidate there
// is drawn but does not count as found. The 60 draws are shared by both spots: in the last case
// one draw finds the first spot and the other 59 look in vain for the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, BonusSearch,
    testing::Values(SearchCase{"ExactlyFiveFromAPieceIsAccepted",
                               {PieceAt(10, 10)},
                               {{13, 14, 0}, {30, 30, 0}},
                               {13, 14, 0},
                               {30, 30, 0},
                               true,
                               2},
                    SearchCase{"CloserThanFiveToAnyPieceIsPassedOver",
                               {PieceAt(40, 40), PieceAt(10, 0)},
                               {{14, 0, 0}, {10, 4, 0}, {16, 0, 0}, {-20, -20, 0}},
                               {16, 0, 0},
                               {-20, -20, 0},
                               true,
                               4},
                    SearchCase{"AnOriginCandidateLeavesTheFirstSpotUnset",
                               {PieceAt(80, 40)},
                               {{0, 0, 0}, {7, 7, 0}, {20, 20, 0}},
                               {7, 7, 0},
                               {20, 20, 0},
                               true,
                               3},
                    SearchCase{"TheSecondSpotMustBeFartherThanFiveFromTheFirst",
                               {PieceAt(80, 40)},
                               {{10, 10, 0}, {13, 14, 0}, {11, 11, 0}, {20, 20, 0}},
                               {10, 10, 0},
                               {20, 20, 0},
                               true,
                               4},
                    SearchCase{"ACrowdedFieldGivesUpAfterSixtyWithBothAtTheOrigin",
                               {PieceAt(3, 3)},
                               {},
                               {0, 0, 0},
                               {0, 0, 0},
                               false,
                               60},
                    SearchCase{"OneSpotOnlyLeavesTheSecondAtTheOrigin",
                               {PieceAt(3, 3)},
                               {{50, 20, 0}},
                               {50, 20, 0},
                               {0, 0, 0},
                               false,
                               60}),
    [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

// The exact comparison also works below zero: -3 passes, while -2.5 floors to -3 and fails.
bool IsWhole(float v) {
    return v == std::floor(v);
}

TEST_F(ColourSceneTest, SpotsOnAnEmptyFieldAreApartAndWithinTheirRanges) {
    Start();
    // With no pieces on the field, only the distance between the two spots can reject a candidate,
    // apart from the origin.
    ASSERT_TRUE(game->registry.pieceData.empty());
    // Many searches, so the random draws cover the ranges.
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        // Round 0 checks the pair that Start left; each later round removes the pair and spawns a
        // new one.
        if (round > 0) {
            game->DespawnBonuses();
            game->SpawnBonuses();
        }
        const auto& spots = game->GetBonusPoses();
        for (const Vec3& spot : spots) {
            EXPECT_TRUE(IsWhole(spot.x) && IsWhole(spot.y));
            // The upper limits are one below the round numbers: x takes whole values from -90 to
            // 89, y from -50 to 49.
            EXPECT_GE(spot.x, -90);
            EXPECT_LE(spot.x, 89);
            EXPECT_GE(spot.y, -50);
            EXPECT_LE(spot.y, 49);
            EXPECT_EQ(spot.z, 0);
        }
        // This also rules out a failed search, which would leave both spots at the origin, 0
        // apart.
        EXPECT_GT((spots[0] - spots[1]).Length(), 5);
        auto pieces = BonusPieces();
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_EQ(pieces[0]->position(), spots[0]);
        EXPECT_EQ(pieces[1]->position(), spots[1]);
    }
}

TEST_F(ColourSceneTest, BonusPiecesAreGoldenFrozenAndRecognisedByName) {
    Start();
    auto pieces = BonusPieces();
    ASSERT_EQ(pieces.size(), 2u);
    for (engine::GameObject* piece : pieces) {
        EXPECT_NE(piece->name().find("Bonus"), std::string::npos);
        auto* renderer = piece->GetComponentInChildren<engine::Renderer>();
        ASSERT_NE(renderer, nullptr);
        // Main and shade colour are both the same gold, so a bonus piece shows no separate shade
        // tone.
        EXPECT_EQ(renderer->activeMaterial().GetColor("_ColorMain"), tumblewick::kBonusGold);
        EXPECT_EQ(renderer->activeMaterial().GetColor("_ColorShade"), tumblewick::kBonusGold);
        engine::GameObject* grab = piece->FindChild("BonusDragCollider");
        ASSERT_NE(grab, nullptr);
        EXPECT_EQ(grab->tag(), "dragTag");
        // Both regions must exist and be triggers; the name streamed into each check tells which
        // one failed.
        for (const char* trigger : {"InBlock", "OutBlock"}) {
            engine::GameObject* region = piece->FindChild(trigger);
            ASSERT_NE(region, nullptr) << trigger;
            auto* collider = region->GetComponent<engine::Collider2D>();
            ASSERT_NE(collider, nullptr) << trigger;
            EXPECT_TRUE(collider->isTrigger()) << trigger;
        }
    }
}

// A move starts a period of 86400 seconds; 23 hours use up 82800 of them, which leaves 3600. The
// countdown follows the clock directly, so no frame is needed between Advance and the check.
TEST_F(ColourSceneTest, TheCountdownTwentyThreeHoursAfterAMoveIsOneHour) {
    Start();
    ASSERT_EQ(game->GetLastBonusEpoch(), kNow);
    clock.Advance(23 * 3600);
    EXPECT_EQ(game->GetBonusCountdown(), 3600);
}

// The countdown has to fall below zero before the pieces move. At exactly 86400 seconds it is 0
// and a frame changes nothing; five hours later it is -18000 and the next frame moves them. The
// new period counts from the moment of that move, not from when it was due, so the countdown
// returns to the full 86400.
TEST_F(ColourSceneTest, PiecesMoveOnlyOnceTheTimerIsOverdue) {
    Start();
    auto before = BonusPieces();
    ASSERT_EQ(before.size(), 2u);
    clock.Advance(86400);
    Run(0.1);
    EXPECT_EQ(BonusPieces(), before) << "exactly 24 hours is not yet overdue";
    EXPECT_EQ(game->GetBonusCountdown(), 0);

    clock.Advance(3600 * 5);  // the game was closed past the move
    EXPECT_EQ(game->GetBonusCountdown(), -3600 * 5);
    Run(0.1);
    auto after = BonusPieces();
    ASSERT_EQ(after.size(), 2u);
    // These compare object pointers, not positions: a move replaces both pieces with new objects.
    EXPECT_NE(after[0], before[0]);
    EXPECT_NE(after[1], before[1]);
    EXPECT_EQ(game->GetLastBonusEpoch(), kNow + 86400 + 3600 * 5);
    EXPECT_EQ(game->GetBonusCountdown(), 86400);
}

TEST_F(ColourSceneTest, SwitchingBonusPiecesOffAndOnBringsThemBackAtTheSameSpots) {
    Start();
    ASSERT_TRUE(game->bonus.toggleBonus) << "the options need the bonus switch";
    auto spots = game->GetBonusPoses();
    // "Bonus Pieces" is checked while they are on, like every other switch.
    EXPECT_TRUE(game->bonus.toggleBonus->isOn());
    game->bonus.toggleBonus->SetIsOn(false);
    EXPECT_TRUE(BonusPieces().empty());
    // The timer still moves the spots while the pieces are switched off, and keeps them away.
    clock.Advance(86401);
    // The frame lets the game notice the time: 86401 seconds is one past the period, the first
    // whole second that counts as overdue.
    Run(0.1);
    EXPECT_TRUE(BonusPieces().empty());
    // The spots are stored apart from the pieces, so they can change while no piece exists.
    auto moved = game->GetBonusPoses();
    EXPECT_NE(moved, spots);

    game->bonus.toggleBonus->SetIsOn(true);
    auto pieces = BonusPieces();
    ASSERT_EQ(pieces.size(), 2u);
    // The pieces return at the stored spots as they are now, not where they stood when switched
    // off.
    EXPECT_EQ(pieces[0]->position(), moved[0]);
    EXPECT_EQ(pieces[1]->position(), moved[1]);
}

TEST_F(ColourSceneTest, RemovingBonusPiecesThatAreGoneOnlyLogs) {
    Start();
    game->DespawnBonuses();
    EXPECT_TRUE(BonusPieces().empty());
    // The second removal finds nothing to remove and must only leave a log line.
    game->DespawnBonuses();
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, {"Tried to despawn bonus pieces that don't exist"}))
        << log.Dump();
    ASSERT_TRUE(game->bonus.toggleBonus);
    // Changing the switch without notifying keeps its listeners from running, so the direct call
    // below meets a switch that is off and pieces that are already gone.
    game->bonus.toggleBonus->SetIsOnWithoutNotify(false);
    game->ToggleBonusPieces();
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, {"Bad bonus piece code located"})) << log.Dump();
}

TEST_F(ColourSceneTest, SandboxModeTakesTheBonusPiecesAway) {
    Start();
    ASSERT_EQ(BonusPieces().size(), 2u);
    ASSERT_TRUE(game->sandboxButton);
    // No frame runs before the check: the pieces must be gone as soon as the switch has told its
    // listeners.
    game->sandboxButton->SetIsOn(true);
    EXPECT_TRUE(BonusPieces().empty());
}

}  // namespace
