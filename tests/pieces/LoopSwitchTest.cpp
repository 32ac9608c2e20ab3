// A loop's tube crosses itself, so its turn runs on a track layer of its own, switched to and
// from by regions along the tube. A marble too slow to climb the turn rolls back through the
// switch it has just passed and must stay in the tube, never dropping through the walls it
// rolls back onto, and come to rest there rather than be thrown back up the turn for ever; a
// marble fast enough still goes round and out.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "marbles/TheBall.h"
#include "pieces/Catalogue.h"
#include "tests/pieces/PieceField.h"

namespace piecetest {
namespace {

constexpr const char* kLoops[] = {"ID005", "ID011", "ID110", "ID120", "ID125"};

// Where the marble's forward roll is taken away, measured along the track from the switch onto
// the loop's layer: at the switch itself, and once the marble has rolled clear of it.
constexpr float kStopAtSwitch = 0;
constexpr float kStopPastSwitch = 0.6f;

// How long a marble that turned back may rock at the foot of the turn, and the speed it counts
// as at rest below.
constexpr int kSettleSeconds = 120;
constexpr float kSettledSpeed = 0.25f;

// Nothing of a loop lies this far below its exit, and a marble rolling out through the exit has
// left it by then.
constexpr float kBelowExit = 1;

struct LoopRun {
    PieceField field;
    engine::GameObject* loop = nullptr;
    engine::GameObject* marble = nullptr;
    Vec2 exit;

    LoopRun(const char* code, bool mirrored) {
        // Fed as in a player's run: from the starter slide, at the speed it gives.
        engine::GameObject& starter = field.Place(tumblewick::kStarterSlideCode, {0, 0}, mirrored);
        loop = &field.Chain(code, starter);
        field.Chain(tumblewick::kGoalCode, *loop);
        exit = loop->FindChild("OutBlock")->position().xy();
        marble = &field.Drop(starter.FindChild("InBlock")->position().xy() + Vec2{0, 0.5f});
    }
    bool OnLoopLayer() const { return marble->layer() == tumblewick::TheBall::kSecretLoopLayer; }
    bool RolledOut() const { return Passed(field.records.back(), loop->name()); }
    // A marble out of the tube: below the loop, not having rolled out through its exit. A phased
    // marble falls free on purpose, and is not counted.
    bool FellOut() const {
        const auto* ball = marble->GetComponent<tumblewick::TheBall>();
        return !RolledOut() && !ball->phased && marble->position().y < exit.y - kBelowExit;
    }
    // Runs until the marble has rolled `past` beyond the switch onto the loop's layer; false if
    // it never gets there or falls out first.
    bool RunPastSwitch(float past) {
        const engine::GameObject& entrance = *loop->FindChild("SecretLoopEntrance");
        for (int i = 0; i < 5 * 50; ++i) {
            field.Run(engine::kFixedStep);
            if (FellOut()) return false;
            if (OnLoopLayer() && (past == kStopAtSwitch ||
                                  entrance.InverseTransformPoint(marble->position()).x >= past))
                return true;
        }
        return false;
    }
};

class LoopSwitch : public testing::TestWithParam<std::tuple<const char*, bool>> {};

TEST_P(LoopSwitch, AMarbleDroppedInGoesRoundOnTheLoopsOwnTrackAndOut) {
    auto [code, mirrored] = GetParam();
    LoopRun run(code, mirrored);
    ASSERT_TRUE(run.RunPastSwitch(kStopAtSwitch));
    for (int i = 0; i < 6 * 50 && !run.field.records.back().reachedGoal; ++i) {
        run.field.Run(engine::kFixedStep);
        ASSERT_FALSE(run.FellOut())
            << "at " << run.marble->position().x << ", " << run.marble->position().y;
    }
    EXPECT_TRUE(run.RolledOut());
    EXPECT_TRUE(run.field.records.back().reachedGoal);
}

TEST_P(LoopSwitch, AMarbleThatCannotClimbTheLoopRollsBackInsideTheTube) {
    auto [code, mirrored] = GetParam();
    for (float stopAt : {kStopAtSwitch, kStopPastSwitch}) {
        SCOPED_TRACE("stopped " + std::to_string(stopAt) + " past the switch");
        LoopRun run(code, mirrored);
        ASSERT_TRUE(run.RunPastSwitch(stopAt));
        // With the stuck setting on, a marble at rest stays where it came to rest.
        run.marble->GetComponent<tumblewick::TheBall>()->BallGetsStuck(true);
        auto* body = run.marble->GetComponent<engine::Rigidbody2D>();
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        for (int i = 0; i < kSettleSeconds * 50 && !run.RolledOut(); ++i) {
            run.field.Run(engine::kFixedStep);
            ASSERT_FALSE(run.FellOut()) << "at " << run.marble->position().x << ", "
                                        << run.marble->position().y << " after " << i << " steps";
        }
        // Not thrown back up the turn for ever: it comes to rest in the tube or rolls on.
        EXPECT_TRUE(run.RolledOut() || body->velocity().Length() < kSettledSpeed)
            << "at " << run.marble->position().x << ", " << run.marble->position().y << " speed "
            << body->velocity().Length();
    }
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopSwitch,
                         testing::Combine(testing::ValuesIn(kLoops), testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "Mirrored" : "");
                         });

}  // namespace
}  // namespace piecetest
