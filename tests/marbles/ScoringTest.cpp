// What a marble earns: points for every piece it properly passes, the goal payout with its laps
// factor, the point cooldown, the golden bonus, and nothing in sandbox mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameScript.h"
#include "economy/Wallet.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "marbles/TheBall.h"
#include "tests/marbles/MarbleScene.h"

namespace marble_test {
namespace {

using tumblewick::TheBall;

// The field size that the expected goal payouts are worked out from; changing it changes each
// payout in the laps cases and the 3.6 in the chained test.
constexpr int kFieldPieces = 10;

// Finds a trigger region by child name. A missing region throws with the piece's name, which fails
// the test with a readable message instead of dereferencing null.
engine::Collider2D& Region(engine::GameObject& piece, const char* name) {
    engine::GameObject* region = piece.FindChild(name);
    auto* collider = region ? region->GetComponent<engine::Collider2D>() : nullptr;
    if (!collider) throw std::runtime_error(piece.name() + " has no " + name);
    return *collider;
}

// Entries are compared by object name, so two pieces with equal names could not be told apart
// here.
bool Listed(const TheBall& ball, const std::string& piece) {
    for (const std::string& entry : ball.bList)
        if (entry == piece) return true;
    return false;
}

class Scoring : public MarbleSceneTest {
protected:
    // A marble held in place far from every piece, whose regions the test crosses by hand.
    TheBall& HeldMarble() {
        TheBall& ball = Drop({80, 50});
        // Simulation is switched off before the first step, so gravity cannot move the marble and
        // no region is crossed except those the test reports itself.
        ball.gameObject().GetComponent<engine::Rigidbody2D>()->SetSimulated(false);
        Step(engine::kFixedStep);
        return ball;
    }
    // Leaves the piece's entrance and then its exit, the way a marble passes it.
    void Pass(TheBall& ball, engine::GameObject& piece) {
        // The order matters: an exit counts only after its own entrance, as the test that drops a
        // marble at an exit shows.
        ball.OnTriggerExit2D(Region(piece, "InBlock"));
        ball.OnTriggerExit2D(Region(piece, "OutBlock"));
    }
};

class ChainedToTheGoal : public Scoring, public testing::WithParamInterface<bool> {};

// Plays a whole run with real physics instead of hand-made trigger calls. The parameter mirrors
// the first slide, and the others are chained from it.
TEST_P(ChainedToTheGoal, ThreePiecesAndTheGoalOnAFieldOfTenPayAsTheExampleSays) {
    // The goal joined straight onto the last slide, as buying places it.
    engine::GameObject& first = Place("ID002", {-30, 20}, GetParam());
    engine::GameObject& second = Chain("ID002", first);
    engine::GameObject& third = Chain("ID002", second);
    Chain("ID001", third);
    Worth(first, 1);
    Worth(second, 2);
    Worth(third, 3);
    FillRegistry(kFieldPieces);
    const double before = wallet().GetPoints();

    TheBall& ball = Drop(first.FindChild("InBlock")->position().xy() + Vec2{0, 0.6f});
    // The marble is destroyed at the goal, so the loop watches a Ref, which turns false at that
    // point and ends the stepping early; 1000 steps is only the upper limit.
    const engine::Ref<engine::GameObject> marble = &ball.gameObject();
    for (int i = 0; i < 1000 && marble; ++i) Step(engine::kFixedStep);

    EXPECT_FALSE(marble) << "drained at the goal";
    // 6 × 2 × (1 − 7/10) = 3.6, shown rounded.
    EXPECT_EQ(PopUpTexts(), (std::vector<std::string>{"$1", "$2", "$3", "$4"}));
    // The last pop-up reads $4, but the wallet is expected to receive credit for the unrounded
    // 3.6.
    EXPECT_NEAR(wallet().GetPoints() - before,
                Credited(1) + Credited(2) + Credited(3) + Credited(3.6), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Slides, ChainedToTheGoal, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Mirrored" : "Normal";
                         });

struct LapsCase {
    int passed;
    double payout;
    double counted;
};

class LapsFactor : public Scoring, public testing::WithParamInterface<LapsCase> {};

// Pays the goal after a chosen number of passes while the points stay at 6, so that only the laps
// factor differs between cases.
TEST_P(LapsFactor, TheGoalPaysByHowManyPiecesThePassesMatchTheField) {
    const LapsCase c = GetParam();
    std::vector<engine::GameObject*> worth;
    for (int i = 0; i < 4; ++i) worth.push_back(&Place("ID002", {-40 + 12.0f * i, -30}));
    engine::GameObject& goal = Place("ID001", {20, -30});
    // Gives the four pieces the values 1, 2, 3 and 0.
    for (int i = 0; i < 4; ++i) Worth(*worth[i], i < 3 ? i + 1 : 0);
    FillRegistry(kFieldPieces);
    TheBall& ball = HeldMarble();
    // Pieces worth 1, 2 and 3 and then pieces worth nothing: 6 points in every case.
    for (int i = 0; i < c.passed; ++i) {
        // No time passes between these calls, so the cooldown has to be cleared by hand or the
        // following entrance could be ignored.
        ball.pointCooldown = 0;
        // From the fourth pass on, the index stays at 3, the worthless piece, so further passes
        // raise piecesPassed without adding points.
        Pass(ball, *worth[std::min(i, 3)]);
    }
    EXPECT_DOUBLE_EQ(ball.accumulatedPoints, 6);
    EXPECT_DOUBLE_EQ(ball.piecesPassed, c.counted);

    const double before = wallet().GetPoints();
    ball.OnTriggerEnter2D(Region(goal, "InBlock"));
    EXPECT_NEAR(wallet().GetPoints() - before, Credited(c.payout), 1e-9);
    // The second entry is measured against the same starting balance, so a repeated payout would
    // show up as twice the expected amount.
    ball.OnTriggerEnter2D(Region(goal, "InBlock"));
    EXPECT_NEAR(wallet().GetPoints() - before, Credited(c.payout), 1e-9) << "the goal pays once";
}

// The payout is 6 × 2 × (1 − distance/10), where distance is how far the counted passes are from
// the ten pieces on the field. 3 passes give 12 × 0.3 = 3.6, 10 give the full 12, and 19 give 12 ×
// 0.1 = 1.2. Counting stops at 19, so 25 passes also pay 1.2 rather than dropping to zero or
// below.
INSTANTIATE_TEST_SUITE_P(FieldOfTen, LapsFactor,
                         testing::Values(LapsCase{3, 3.6, 3}, LapsCase{10, 12, 10},
                                         LapsCase{19, 1.2, 19}, LapsCase{25, 1.2, 19}));

struct CooldownCase {
    const char* first;
    const char* second;
    // Seconds stepped between leaving the two entrances.
    float gap;
    bool registered;
};

class Cooldown : public Scoring, public testing::WithParamInterface<CooldownCase> {};

// Only the entrances are left here, so the test looks at whether a piece gets listed and not at
// what it pays.
TEST_P(Cooldown, AnEntranceSoonAfterAnotherIsRegisteredOnlyWhenItMayBe) {
    const CooldownCase c = GetParam();
    engine::GameObject& first = Place(c.first, {-40, -20});
    engine::GameObject& second =
        std::string(c.second) == "Bonus" ? Bonus({0, -20}) : Place(c.second, {0, -20});
    TheBall& ball = HeldMarble();
    ball.OnTriggerExit2D(Region(first, "InBlock"));
    // If the first entrance were not listed, no cooldown would have been started by it and the
    // second result would prove nothing.
    ASSERT_TRUE(Listed(ball, first.name()));
    Step(c.gap);
    ball.OnTriggerExit2D(Region(second, "InBlock"));
    EXPECT_EQ(Listed(ball, second.name()), c.registered);
}

INSTANTIATE_TEST_SUITE_P(Pieces, Cooldown,
                         testing::Values(CooldownCase{"ID002", "ID016", 0.1f, false},
                                         CooldownCase{"ID002", "ID016", 0.3f, true},
                                         CooldownCase{"ID002", "ID001", 0.02f, true},
                                         CooldownCase{"ID002", "Bonus", 0.02f, true},
                                         CooldownCase{"ID023", "ID016", 0.1f, true},
                                         CooldownCase{"ID023", "ID016", 0.02f, false}));

TEST_F(Scoring, AMarbleFromADispenserEarnsOnTheStarterSlideBelowIt) {
    // The dispenser's entrance and the slide's are passed in quick succession; the point
    // cooldown between them must not swallow the slide.
    engine::GameObject& dispenser = Place("ID000", {-30, 20});
    engine::GameObject& slide = Chain("ID002", dispenser);
    Worth(dispenser, 1);
    Worth(slide, 2);
    const Vec2 outlet = dispenser.FindChild("BallSpawningChild")->position().xy();
    dispenser.FindChild("BallSpawningChild")->SetActive(false);  // one marble, dropped by hand
    TheBall& ball = Drop(outlet);
    const engine::Ref<engine::GameObject> marble = &ball.gameObject();
    // The loop also stops if the marble is destroyed, because the Ref then tests false and ball
    // must no longer be used.
    for (int i = 0; i < 150 && marble; ++i) Step(engine::kFixedStep);

    EXPECT_EQ(PopUpTexts(), (std::vector<std::string>{"$1", "$2"}));
}

// Opens eleven entrances without leaving any exit. The first ten fill slots 0 to 9; the eleventh
// goes into slot 0 and blanks slots 1 to 7, while slots 8 and 9 keep the ninth and tenth pieces.
TEST_F(Scoring, TheListStartsOverWhenTenEntrancesAreOpen) {
    std::vector<engine::GameObject*> pieces;
    for (int i = 0; i < 11; ++i) pieces.push_back(&Place("ID002", {-60 + 8.0f * i, -40}));
    TheBall& ball = HeldMarble();
    for (engine::GameObject* piece : pieces) {
        ball.pointCooldown = 0;
        ball.OnTriggerExit2D(Region(*piece, "InBlock"));
    }
    EXPECT_EQ(ball.bList[0], pieces[10]->name());
    for (int i = 1; i < 8; ++i) EXPECT_EQ(ball.bList[i], "") << i;
    EXPECT_EQ(ball.bList[8], pieces[8]->name());
    EXPECT_EQ(ball.bList[9], pieces[9]->name());
}

TEST_F(Scoring, LeavingAnExitWithoutItsEntranceEarnsNothing) {
    engine::GameObject& slide = Place("ID002", {0, 0});
    Worth(slide, 5);
    const double before = wallet().GetPoints();
    // Starting at the exit region means the marble leaves it without having left the entrance, and
    // the slide's worth of 5 would be visible if it were paid.
    Drop(slide.FindChild("OutBlock")->position().xy());
    Step(2);
    EXPECT_EQ(wallet().GetPoints(), before);
    EXPECT_TRUE(PopUpTexts().empty());
}

// The same bonus piece is passed twice, so the stages follow the number of passes: the first
// colours only the eye and starts the particles, the second colours the body, turns on trails and
// doubles later earnings.
TEST_F(Scoring, BothBonusPiecesMakeTheMarbleGoldenAndDoubleItsLaterPieces) {
    engine::GameObject& slide = Place("ID002", {-20, -20});
    Worth(slide, 2);
    engine::GameObject& bonus = Bonus({20, -20});
    TheBall& ball = HeldMarble();
    auto* particles = ball.gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_NE(particles, nullptr);
    EXPECT_FALSE(particles->isPlaying());
    // Remembered so that the first pass can be shown to leave the body colour alone.
    const engine::Color body = ball.marbleSR->color;

    Pass(ball, bonus);
    EXPECT_TRUE(ball.bonusHit);
    EXPECT_EQ(ball.eyeSR->color, TheBall::kGold);
    EXPECT_EQ(ball.marbleSR->color, body);
    EXPECT_TRUE(particles->isPlaying());
    double before = wallet().GetPoints();
    ball.pointCooldown = 0;
    Pass(ball, slide);
    EXPECT_NEAR(wallet().GetPoints() - before, Credited(2), 1e-9) << "one bonus earns normally";

    ball.pointCooldown = 0;
    Pass(ball, bonus);
    EXPECT_TRUE(ball.fullBonus);
    EXPECT_EQ(ball.marbleSR->color, TheBall::kGold);
    EXPECT_TRUE(particles->trails);
    // The balance is read again after the second bonus pass, so the difference covers the slide
    // alone: 2 doubled to 4.
    before = wallet().GetPoints();
    ball.pointCooldown = 0;
    Pass(ball, slide);
    EXPECT_NEAR(wallet().GetPoints() - before, Credited(4), 1e-9);
    // The two slide passes add 2 + 4; the bonus passes themselves contribute nothing to the total.
    EXPECT_DOUBLE_EQ(ball.accumulatedPoints, 6);
}

TEST_F(Scoring, InSandboxModeMarblesEarnNothingAndShowNoPopUps) {
    engine::GameObject& slide = Place("ID002", {-20, -20});
    engine::GameObject& goal = Place("ID001", {20, -20});
    Worth(slide, 3);
    // Both the slide and the goal would otherwise pay, so the unchanged balance covers the two
    // ways of earning.
    game->sandboxMode = true;
    const double before = wallet().GetPoints();
    TheBall& ball = HeldMarble();
    Pass(ball, slide);
    ball.OnTriggerEnter2D(Region(goal, "InBlock"));
    EXPECT_EQ(wallet().GetPoints(), before);
    EXPECT_TRUE(PopUpTexts().empty());
}

TEST_F(Scoring, LeavingTheFieldsBoundsRemovesTheMarbleAtOnce) {
    engine::GameObject& bounds = engine.CreateObject("Bounds");
    engine::GameObject& region = engine.CreateObject("OutOfBounds", &bounds);
    region.SetLayer(10);
    TheBall& ball = HeldMarble();
    auto& box = region.AddComponent<engine::BoxCollider2D>();
    box.SetIsTrigger(true);
    const engine::Ref<engine::GameObject> marble = &ball.gameObject();
    ball.OnTriggerExit2D(box);
    // Removal is checked after one fixed step, not straight after the call, so the object may
    // still exist until that step has run.
    Step(engine::kFixedStep);
    EXPECT_FALSE(marble);
}

}  // namespace
}  // namespace marble_test
