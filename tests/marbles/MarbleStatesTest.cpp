// A marble's states on the real physics: phasing when it is stuck, the pass-through and
// secret-loop layers with their timers, and the pushes of boosters.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/GameScript.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Toggle.h"
#include "look/ColorScript.h"
#include "marbles/TheBall.h"
#include "pieces/BoosterScript.h"
#include "tests/marbles/MarbleScene.h"

namespace marble_test {
namespace {

using tumblewick::TheBall;

// Plain layer numbers, which have to agree with the layer file that SetUp loads.
constexpr int kSlideLayer = 9;
constexpr int kTriggerLayer = 10;
constexpr int kSecretTrackLayer = 12;

class MarbleStates : public MarbleSceneTest {
protected:
    // A static box on a track layer, far from the scene's own objects.
    engine::GameObject& Floor(Vec2 centre, int layer = kSlideLayer, float width = 6) {
        engine::GameObject& floor = engine.CreateObject("Floor");
        floor.SetLayer(layer);
        floor.SetPosition({centre.x, centre.y, 0});
        // The box is centred on the position, so its top lies 0.25 above centre.
        floor.AddComponent<engine::BoxCollider2D>().SetSize({width, 0.5f});
        return floor;
    }
    // A trigger region named name on a piece-like parent.
    engine::GameObject& RegionAt(const std::string& name, Vec2 centre, Vec2 size,
                                 float rotation = 0, bool mirroredPiece = false) {
        engine::GameObject& piece = engine.CreateObject("IDT00_TestPiece(Clone)");
        piece.SetPosition({centre.x, centre.y, 0});
        // The flip belongs to the piece and the rotation to the region, so a test can vary one
        // without the other.
        if (mirroredPiece) piece.SetLocalScale({-1, 1, 1});
        engine::GameObject& region = engine.CreateObject(name, &piece);
        region.SetLayer(kTriggerLayer);
        region.SetLocalPosition({0, 0, 0});
        region.SetRotation(rotation);
        auto& box = region.AddComponent<engine::BoxCollider2D>();
        box.SetIsTrigger(true);
        box.SetSize(size);
        return region;
    }
    // Runs physics steps until the marble is phased, at most limit seconds; the time it took.
    std::optional<float> UntilPhased(TheBall& ball, float limit) {
        // The check comes before the step, so the result is the time simulated so far, and a
        // marble that is already phased gives 0.
        for (float t = 0; t < limit; t += engine::kFixedStep) {
            if (ball.phased) return t;
            Step(engine::kFixedStep);
        }
        return std::nullopt;
    }
    // Marbles made from now on may get stuck.
    void StuckSettingOn() { game->BallsGetStuck->SetIsOnWithoutNotify(true); }
};

TEST_F(MarbleStates, AMarbleAtRestPhasesAfterOneSecondThenAfterThreeAndAHalf) {
    Floor({60, 0});
    Floor({60, -12}, kSlideLayer, 30);
    TheBall& ball = Drop({60, 0.5f});
    // The limit of 3 s lies between the two allowances, so a marble that waited the longer 3.5 s
    // already at its first rest would fail here.
    const std::optional<float> first = UntilPhased(ball, 3);
    ASSERT_TRUE(first);
    EXPECT_NEAR(*first, 1, 0.1f);
    EXPECT_EQ(ball.gameObject().layer(), TheBall::kPhasedLayer);
    EXPECT_FLOAT_EQ(ball.phasedSprite->color.a, 0.2f);

    // It falls free of the floor, lands on the one below, and ends its phase on the way.
    Step(1.5f);
    EXPECT_FALSE(ball.phased);
    EXPECT_EQ(ball.gameObject().layer(), TheBall::kMarbleLayer);
    EXPECT_FLOAT_EQ(ball.phasedSprite->color.a, 1);
    EXPECT_LT(ball.gameObject().position().y, -5);

    // Once it moved, resting on the lower floor allows 3.5 s.
    float still = 0;
    for (float t = 0; !ball.phased && t < 10; t += engine::kFixedStep) {
        Step(engine::kFixedStep);
        // Only unbroken rest counts: a single step in which the marble is not stopped sets the
        // time back to 0, so the fall and the landing do not add to it. The 10 s cap ends the loop
        // if the marble never phases.
        still = ball.ballStopped ? still + engine::kFixedStep : 0;
    }
    ASSERT_TRUE(ball.phased);
    EXPECT_NEAR(still, 3.5f, 0.15f);
}

TEST_F(MarbleStates, WithTheStuckSettingOnAMarbleNeverPhases) {
    StuckSettingOn();
    Floor({60, 0});
    TheBall& ball = Drop({60, 0.5f});
    // 8 s is well past both the 1 s and the 3.5 s after which a resting marble would otherwise
    // phase.
    EXPECT_FALSE(UntilPhased(ball, 8));
    EXPECT_EQ(ball.gameObject().layer(), TheBall::kMarbleLayer);
    EXPECT_GT(ball.gameObject().position().y, 0);
}

TEST_F(MarbleStates, AfterANoCollideRegionTheMarblePassesThroughMarblesForFortySeconds) {
    // Keeps the marble from phasing while it rests on the floor, which would change the layer this
    // test watches.
    StuckSettingOn();
    Floor({60, 0});
    RegionAt("NoBallCollideLayer", {60, 3}, {2, 1});
    TheBall& ball = Drop({60, 4});
    Step(1);
    ASSERT_EQ(ball.gameObject().layer(), TheBall::kPassThroughLayer);
    // The marble enters the region at some moment in the first second, so its forty seconds end
    // between 40 and 41 s after the drop. The checks fall on either side, at 39 s and 41 s.
    Step(38);
    EXPECT_EQ(ball.gameObject().layer(), TheBall::kPassThroughLayer);
    Step(2);
    EXPECT_EQ(ball.gameObject().layer(), TheBall::kMarbleLayer);
}

TEST_F(MarbleStates, InsideTheSecretLoopTheMarbleRollsOnItsOwnTrackForEightSeconds) {
    StuckSettingOn();
    Floor({60, 0}, kSecretTrackLayer);
    RegionAt("SecretLoopEntrance", {60, 2}, {2, 1});
    TheBall& ball = Drop({60, 3});
    Step(0.5f);
    ASSERT_EQ(ball.gameObject().layer(), TheBall::kSecretLoopLayer);
    EXPECT_EQ(ball.marbleSR->sortingLayerName(), "SecretLoopLayer");
    EXPECT_GT(ball.gameObject().position().y, 0) << "held by the secret loop's track";
    // Entry happens within the first 0.5 s, so the eight seconds end between 8 and 8.5 s after the
    // drop; the checks are at 7.5 s and 8.5 s.
    Step(7);
    EXPECT_EQ(ball.gameObject().layer(), TheBall::kSecretLoopLayer);
    Step(1);
    EXPECT_EQ(ball.gameObject().layer(), TheBall::kMarbleLayer);
}

TEST_F(MarbleStates, AMarbleWearsThePlayersColoursAndItsHatOnlyAtChristmas) {
    engine::GameObject& scripts = engine.CreateObject("Scripts");
    scripts.SetTag("scriptRepoTag");
    // The colours are set before the marble is dropped, so they are there for it to pick up by its
    // first step.
    auto& colours = scripts.AddComponent<tumblewick::ColorScript>();
    colours.SetBallCol({0.1f, 0.2f, 0.3f, 1});
    colours.SetEyeCol({0.9f, 0.8f, 0.7f, 1});
    TheBall& plain = Drop({60, 10});
    Step(engine::kFixedStep);
    EXPECT_EQ(plain.marbleSR->color, colours.GetBallCol());
    EXPECT_EQ(plain.eyeSR->color, colours.GetEyeCol());
    EXPECT_FALSE(plain.gameObject().FindChild("Ornament Hat")->activeSelf());
    EXPECT_FLOAT_EQ(plain.phasedColor.a, 0.2f);

    game->palette.marbleTheme = "xmas";
    TheBall& festive = Drop({62, 10});
    Step(engine::kFixedStep);
    const auto body = engine::ToHexColor(festive.marbleSR->color);
    // Any of the three festive colours will do, as the test does not fix which one a marble gets.
    EXPECT_TRUE(body == "#33CCFF" || body == "#FF3E3E" || body == "#44DD44") << body;
    EXPECT_TRUE(festive.gameObject().FindChild("Ornament Hat")->activeSelf());
}

// A marble sent through a region in a world without gravity, so its velocity changes only by
// the region's push.
class Pushes : public MarbleStates {
protected:
    void SetUp() override {
        MarbleStates::SetUp();
        // Comes after the base SetUp, so that the physics settings loaded there cannot bring
        // gravity back.
        engine.physics().SetGravity({0, 0});
    }
    // The marble's velocity right after the region changed it (or after 4 s).
    Vec2 Through(Vec2 start, Vec2 velocity, float spin = 0) {
        TheBall& ball = Drop(start);
        auto* body = ball.gameObject().GetComponent<engine::Rigidbody2D>();
        body->SetVelocity(velocity);
        body->SetAngularVelocity(spin);
        // Stops at the first step that changes the velocity by at least 0.001. If the region never
        // acts, the starting velocity is returned after 200 steps, and the caller's comparison
        // fails.
        for (int i = 0; i < 200 && (body->velocity() - velocity).Length() < 1e-3f; ++i)
            Step(engine::kFixedStep);
        spinAfter = body->angularVelocity();
        return body->velocity();
    }
    // Second result of Through: the spin at the moment the returned velocity was read, so it means
    // something only after that call.
    float spinAfter = 0;
};

TEST_F(Pushes, ASpeedPadSendsTheMarbleStraightUpWithoutSpin) {
    engine::GameObject& pad = RegionAt("Booster5", {60, 0}, {1, 1});
    pad.AddComponent<tumblewick::BoosterScript>();
    // At speed 6 the centre covers the 2.5 units to the pad's left edge in about 0.42 s and sinks
    // from 0.2 to about -0.22, still within the pad's half height of 0.5. The pad replaces the
    // velocity instead of adding to it: (6, -1) becomes (0, 11), and the spin of 300 becomes 0.
    const Vec2 v = Through({57, 0.2f}, {6, -1}, 300);
    EXPECT_FLOAT_EQ(v.x, 0);
    EXPECT_FLOAT_EQ(v.y, 11);
    EXPECT_FLOAT_EQ(spinAfter, 0);
}

struct PushCase {
    float rotation;
    bool mirrored;
    Vec2 push;
};

// Names the case in test names and failure messages.
void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.rotation << " degrees" << (c.mirrored ? ", mirrored" : "");
}

class TurnedBooster : public Pushes, public testing::WithParamInterface<PushCase> {};

TEST_P(TurnedBooster, PushesAlongTheRegionAndTheFlipOfItsPiece) {
    const PushCase c = GetParam();
    engine::GameObject& booster = RegionAt("Booster", {60, 0}, {1, 1}, c.rotation, c.mirrored);
    booster.AddComponent<tumblewick::BoosterScript>();
    Step(engine::kFixedStep);
    const Vec2 start{0, -1};
    // A booster adds its push to the motion the marble already has, so the start velocity is
    // subtracted before comparing: turned by 90 degrees, (0, -1) becomes (0, 4), a push of (0, 5).
    // From 2.5 at speed 1 the centre reaches the region's top edge at 0.5 in 2 s, inside the 4 s
    // that Through allows.
    const Vec2 v = Through({60, 2.5f}, start);
    EXPECT_NEAR(v.x - start.x, c.push.x, 1e-4f);
    EXPECT_NEAR(v.y - start.y, c.push.y, 1e-4f);
}

// The push is always 5 long and turns with the region, from right at 0 degrees to up at 90 and
// left at 180. Mirroring the piece reverses it, so an unturned region then pushes left.
INSTANTIATE_TEST_SUITE_P(Rotations, TurnedBooster,
                         testing::Values(PushCase{0, false, {5, 0}}, PushCase{90, false, {0, 5}},
                                         PushCase{180, false, {-5, 0}},
                                         PushCase{0, true, {-5, 0}}));

}  // namespace
}  // namespace marble_test
