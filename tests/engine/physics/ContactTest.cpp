/*
 * Checks which contact messages objects receive, in what order and at which step. ContactLog
 * components write entries such as "zone.enter:Ball@12" into string vectors; the tests then
 * compare the sequence through Folded, which drops the step numbers and merges repeats, or read
 * single entries with StepOf and Count. Small components that destroy or disable objects from
 * inside a message test that the engine copes with such reactions. The journals are declared
 * before the Engine because the components write to them, and locals are destroyed in reverse
 * order, so a journal outlives its writers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/PhysicsScene.h"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Component;
using engine::EdgeCollider2D;
using engine::Engine;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;
using physicstest::ContactLog;
using physicstest::Folded;
using physicstest::MakeBall;
using physicstest::MakeBox;
using physicstest::MakeEdge;
using physicstest::RunSteps;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Takes the number after the first '@': "zone.enter:Ball@12" gives 12. An entry without '@' is
// parsed from its start and makes stoi throw, and an object name containing '@' would mislead it.
int StepOf(const std::string& entry) {
    return std::stoi(entry.substr(entry.find('@') + 1));
}

// Counts entries that begin with the prefix; rfind with position 0 can match only at the start.
// Leaving off the step number makes "ball.enter" match that message at any step.
int Count(const std::vector<std::string>& journal, const std::string& prefix) {
    return static_cast<int>(std::count_if(journal.begin(), journal.end(),
                                          [&](auto& e) { return e.rfind(prefix, 0) == 0; }));
}

TEST(Trigger, ReportsEnterThenAStayEveryLaterStepThenExit) {
    std::vector<std::string> zoneJournal, ballJournal;
    Engine e;
    MakeBox(e, {0, 0}, {4, 1}, "Zone", true).AddComponent<ContactLog>(zoneJournal, "zone");
    GameObject& ball = MakeBall(e, {0, 2});
    ball.AddComponent<ContactLog>(ballJournal, "ball");
    // Two seconds of falling take the ball right through the zone and far below it.
    RunSteps(e, 100);
    ASSERT_LT(ball.position().y, -2) << "a trigger does not hold the ball";

    EXPECT_THAT(Folded(zoneJournal),
                ElementsAre("zone.enter:Ball", "zone.stay:Ball", "zone.exit:Ball"));
    EXPECT_THAT(Folded(ballJournal),
                ElementsAre("ball.enter:Zone", "ball.stay:Zone", "ball.exit:Zone"));
    // Stays start with the step after the enter and run without a gap up to the exit.
    int enter = StepOf(zoneJournal.front());
    int exit = StepOf(zoneJournal.back());
    // Guarantees at least two stays, so the loop below has something to check.
    ASSERT_GT(exit - enter, 2);
    // Entry 0 is the enter, so entry i must carry step enter + i. With an enter at step 25 and an
    // exit at 37, entries 1 to 11 hold steps 26 to 36 and the journal has 13 entries.
    for (int i = 1; i < exit - enter; ++i) EXPECT_EQ(StepOf(zoneJournal[i]), enter + i);
    EXPECT_EQ(static_cast<int>(zoneJournal.size()), exit - enter + 1);
}

// One way of ending an overlap, with what the test needs to know to judge it. The act gets the
// engine as well, because destroying objects and changing the layer matrix go through it.
struct ExitCase {
    const char* name;
    bool actsOnZone;  // otherwise on the ball; the other side must hear the exit
    bool immediate;   // reported at once, not after the next step
    std::function<void(Engine&, GameObject& zone, GameObject& ball)> act;
};

TEST(Trigger, ReportsExitWhenEitherSideStopsTakingPart) {
    const ExitCase cases[] = {
        {"zone collider disabled", true, true,
         [](Engine&, GameObject& zone, GameObject&) {
             zone.GetComponent<BoxCollider2D>()->SetEnabled(false);
         }},
        {"zone object deactivated", true, true,
         [](Engine&, GameObject& zone, GameObject&) { zone.SetActive(false); }},
        {"zone destroyed", true, false,
         [](Engine& e, GameObject& zone, GameObject&) { e.Destroy(zone); }},
        {"ball collider disabled", false, true,
         [](Engine&, GameObject&, GameObject& ball) {
             ball.GetComponent<CircleCollider2D>()->SetEnabled(false);
         }},
        {"ball object deactivated", false, true,
         [](Engine&, GameObject&, GameObject& ball) { ball.SetActive(false); }},
        {"ball destroyed", false, false,
         [](Engine& e, GameObject&, GameObject& ball) { e.Destroy(ball); }},
        {"ball body no longer simulated", false, true,
         [](Engine&, GameObject&, GameObject& ball) {
             ball.GetComponent<Rigidbody2D>()->SetSimulated(false);
         }},
        {"ball moved to a layer that does not meet the zone's", false, false,
         [](Engine& e, GameObject&, GameObject& ball) {
             // The zone is on layer 0, so cutting 3 off from 0 and moving the ball to 3 ends the
             // pair although nothing has moved.
             e.physics().SetLayerCollision(3, 0, false);
             ball.SetLayer(3);
         }},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> zoneJournal, ballJournal;
        Engine e;
        GameObject& zone = MakeBox(e, {0, 0}, {2, 2}, "Zone", true);
        zone.AddComponent<ContactLog>(zoneJournal, "zone");
        GameObject& ball = MakeBall(e, {0, 0});
        // The ball hangs still in the middle of the zone, so only the act can end the overlap.
        ball.GetComponent<Rigidbody2D>()->SetGravityScale(0);
        ball.AddComponent<ContactLog>(ballJournal, "ball");
        RunSteps(e, 3);
        // The side that was not acted on is the witness, since the other may be disabled or
        // destroyed by then.
        std::vector<std::string>& witness = c.actsOnZone ? ballJournal : zoneJournal;
        const std::string other = c.actsOnZone ? "ball.exit:Zone" : "zone.exit:Ball";
        // Exactly one enter has to come first, otherwise an exit count of 1 would prove little.
        ASSERT_EQ(Count(witness, c.actsOnZone ? "ball.enter" : "zone.enter"), 1);

        c.act(e, zone, ball);
        // Cases not marked immediate are checked only after the steps; the test does not demand
        // that their exit is still outstanding here.
        if (c.immediate) {
            EXPECT_EQ(Count(witness, other), 1) << "reported before any step";
        }
        // Further steps would bring out a second exit or a stray stay.
        RunSteps(e, 3);
        EXPECT_EQ(Count(witness, other), 1);
        // Cuts off the step number, so "ball.exit:Zone@4" is compared as "ball.exit:Zone".
        EXPECT_EQ(witness.back().substr(0, witness.back().find('@')), other)
            << "nothing after the exit";
    }
}

TEST(Trigger, SwitchingTheZoneBackOnReportsAFreshEnter) {
    std::vector<std::string> journal;
    Engine e;
    GameObject& zone = MakeBox(e, {0, 0}, {2, 2}, "Zone", true);
    GameObject& ball = MakeBall(e, {0, 0});
    ball.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    ball.AddComponent<ContactLog>(journal, "ball");
    // Two steps are the least that show both messages: the first brings the enter, the second the
    // stay. The same holds after the zone is switched back on.
    RunSteps(e, 2);
    zone.SetActive(false);
    RunSteps(e, 2);
    zone.SetActive(true);
    RunSteps(e, 2);
    EXPECT_THAT(Folded(journal), ElementsAre("ball.enter:Zone", "ball.stay:Zone", "ball.exit:Zone",
                                             "ball.enter:Zone", "ball.stay:Zone"));
}

// Destroys the object of whatever enters its trigger.
class Shredder : public Component {
public:
    // Destroy is called while the message is still being delivered, so the collider and its object
    // must stay usable for listeners yet to be told.
    void OnTriggerEnter2D(Collider2D& other) override { engine().Destroy(other.gameObject()); }
};

TEST(Trigger, ReactionMayDestroyTheObjectThatEntered) {
    std::vector<std::string> journal;
    Engine e;
    GameObject& zone = MakeBox(e, {0, 0}, {4, 1}, "Zone", true);
    zone.AddComponent<ContactLog>(journal, "zone");
    zone.AddComponent<Shredder>();
    // The Ref turns false once the object is gone; a plain reference could not be asked after the
    // destruction.
    engine::Ref<GameObject> ball = MakeBall(e, {0, 1});
    RunSteps(e, 60);
    EXPECT_FALSE(ball);
    // There is no stay, because the ball is gone before a following step could report one, yet the
    // enter is still paired with an exit.
    EXPECT_THAT(Folded(journal), ElementsAre("zone.enter:Ball", "zone.exit:Ball"));
}

TEST(Trigger, ReactionMayDestroyTheTriggerItself) {
    std::vector<std::string> journal;
    Engine e;
    engine::Ref<GameObject> zone = MakeBox(e, {0, 0}, {4, 1}, "Zone", true);
    GameObject& ball = MakeBall(e, {0, 1});
    // Added before the ContactLog, the reverse of the test above: the log must get its enter even
    // though destruction of the zone may already have been asked for.
    ball.AddComponent<Shredder>();  // the ball destroys what it enters
    ball.AddComponent<ContactLog>(journal, "ball");
    RunSteps(e, 60);
    EXPECT_FALSE(zone);
    EXPECT_THAT(Folded(journal), ElementsAre("ball.enter:Zone", "ball.exit:Zone"));
}

// Destroys every other ball when one enters.
class OnlyOne : public Component {
public:
    // Keeps the ball that entered, compared by address, and spares the zone because its name does
    // not begin with "Ball". Destroy is called during the walk over the roots, so it must not
    // disturb the list being walked.
    void OnTriggerEnter2D(Collider2D& other) override {
        for (GameObject* root : engine().Roots())
            if (root->name().rfind("Ball", 0) == 0 && root != &other.gameObject())
                engine().Destroy(*root);
    }
};

TEST(Trigger, ObjectAlreadyBeingDestroyedGetsNoEnter) {
    std::vector<std::string> journal;
    Engine e;
    GameObject& zone = MakeBox(e, {0, 0}, {4, 2}, "Zone", true);
    zone.AddComponent<OnlyOne>();
    zone.AddComponent<ContactLog>(journal, "zone");
    // Both balls start inside the zone without gravity, so both enters fall due in the same step.
    // Whichever is handled first destroys the other ball before its own enter is delivered.
    for (float x : {-1.0f, 1.0f})
        MakeBall(e, {x, 0}, 0.25f, x < 0 ? "BallA" : "BallB")
            .GetComponent<Rigidbody2D>()
            ->SetGravityScale(0);
    RunSteps(e, 5);
    ASSERT_EQ(Count(journal, "zone.enter"), 1);
    EXPECT_EQ(Count(journal, "zone.exit"), 0) << "the other ball never entered, so never left";
    // "zone.enter:" is 11 characters long and the ball names have 5, so this yields "BallA" or
    // "BallB". The test leaves open which of them is handled first.
    std::string survivor = journal.front().substr(11, 5);
    EXPECT_THAT(Folded(journal), ElementsAre("zone.enter:" + survivor, "zone.stay:" + survivor));
    // The zone and the surviving ball.
    EXPECT_EQ(e.ObjectCount(), 2u);
}

// Switches the entering collider off from inside the message.
class Rejecter : public Component {
public:
    // Disabling the collider ends the contact during delivery of its own enter, so the exit is due
    // at once and no stay may follow.
    void OnTriggerEnter2D(Collider2D& other) override { other.SetEnabled(false); }
};

TEST(Trigger, ReactionMaySwitchTheOtherColliderOff) {
    std::vector<std::string> journal;
    Engine e;
    GameObject& zone = MakeBox(e, {0, 0}, {4, 1}, "Zone", true);
    zone.AddComponent<Rejecter>();
    GameObject& ball = MakeBall(e, {0, 1});
    ball.AddComponent<ContactLog>(journal, "ball");
    RunSteps(e, 40);
    EXPECT_THAT(Folded(journal), ElementsAre("ball.enter:Zone", "ball.exit:Zone"));
    EXPECT_EQ(StepOf(journal[0]), StepOf(journal[1])) << "the exit comes within the same step";
}

TEST(Trigger, RespectsTheLayerMatrix) {
    std::vector<std::string> journal;
    Engine e;
    // The pair is given as (24, 5) with the ball on 24 and the zone on 5. The ball falls through
    // the zone's area, yet its journal must stay empty.
    e.physics().SetLayerCollision(24, 5, false);
    MakeBox(e, {0, 0}, {4, 1}, "Zone", true).SetLayer(5);
    GameObject& ball = MakeBall(e, {0, 1});
    ball.SetLayer(24);
    ball.AddComponent<ContactLog>(journal, "ball");
    RunSteps(e, 60);
    EXPECT_THAT(journal, IsEmpty());
}

TEST(Trigger, ColliderOnAChildAlsoTellsTheRigidbodysObject) {
    std::vector<std::string> rootJournal, childJournal, zoneJournal;
    Engine e;
    MakeBox(e, {0, 0}, {4, 1}, "Zone", true).AddComponent<ContactLog>(zoneJournal, "zone");
    // The rigidbody sits on the parent and the only collider on the child. Both objects hear the
    // zone's messages, while the zone is told the name of the collider's own object, Sensor, and
    // gets one set of messages, not two.
    GameObject& marble = e.CreateObject("Marble");
    marble.SetPosition({0, 2, 0});
    marble.AddComponent<Rigidbody2D>();
    marble.AddComponent<ContactLog>(rootJournal, "root");
    GameObject& sensor = e.CreateObject("Sensor", &marble);
    sensor.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    sensor.AddComponent<ContactLog>(childJournal, "child");
    RunSteps(e, 100);
    EXPECT_THAT(Folded(zoneJournal),
                ElementsAre("zone.enter:Sensor", "zone.stay:Sensor", "zone.exit:Sensor"));
    EXPECT_THAT(Folded(childJournal),
                ElementsAre("child.enter:Zone", "child.stay:Zone", "child.exit:Zone"));
    EXPECT_THAT(Folded(rootJournal),
                ElementsAre("root.enter:Zone", "root.stay:Zone", "root.exit:Zone"));
}

TEST(Collision, BallLandingOnAChainReportsOneEnterWithTheImpact) {
    std::vector<std::string> ballJournal, floorJournal;
    Engine e;
    std::vector<Vec2> floor;
    // 21 points from x = -2 to x = 18 make 20 segments of length 1, so a rolling ball crosses a
    // joint at each whole x.
    for (int i = 0; i <= 20; ++i) floor.push_back({-2.0f + i, 0});
    GameObject& ground = MakeEdge(e, floor, "Floor");
    ground.AddComponent<ContactLog>(floorJournal, "floor");
    GameObject& ball = MakeBall(e, {0, 2});
    ball.AddComponent<ContactLog>(ballJournal, "ball");
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    rb.SetVelocity({3, 0});
    RunSteps(e, 150);
    ASSERT_GT(ball.position().x, 5) << "rolled across several segments";

    EXPECT_THAT(Folded(ballJournal), ElementsAre("ball.collide:Floor"));
    EXPECT_THAT(Folded(floorJournal), ElementsAre("floor.collide:Ball"));
    // Folded merges repeats, so the raw size is needed to show that crossing joints within one
    // collider brought no second enter.
    ASSERT_EQ(ballJournal.size(), 1u) << testing::PrintToString(ballJournal);
    ASSERT_EQ(floorJournal.size(), 1u);
    auto& byBall = ball.GetComponent<ContactLog>()->collisions[0];
    auto& byFloor = ground.GetComponent<ContactLog>()->collisions[0];
    // The centre falls from 2 to 0.25, so v = sqrt(2 * g * 1.75), about 5.86. The reported
    // velocity is the one before the solver stops the ball.
    float impact = std::sqrt(2 * 9.81f * 1.75f);
    EXPECT_NEAR(byBall.relativeVelocity.y, -impact, 0.3f);
    EXPECT_NEAR(byBall.relativeVelocity.x, 3, 0.1f);
    EXPECT_NEAR(byBall.normal.x, 0, 1e-3f);
    EXPECT_NEAR(byBall.normal.y, 1, 1e-3f) << "points from the floor towards the ball";
    EXPECT_EQ(byBall.rigidbody, nullptr) << "the floor is static";
    // In a report, otherCollider is the receiver's own collider, while collider and rigidbody
    // belong to the other party.
    EXPECT_EQ(byBall.otherCollider, ball.GetComponent<CircleCollider2D>());
    // Must hold before points[0] is read.
    ASSERT_GE(byBall.contactCount, 1);
    EXPECT_NEAR(byBall.points[0].y, 0, 0.05f);
    EXPECT_EQ(byFloor.collider, ball.GetComponent<CircleCollider2D>());
    EXPECT_EQ(byFloor.otherCollider, ground.GetComponent<EdgeCollider2D>());
    EXPECT_EQ(byFloor.rigidbody, &rb);
    // Both sides describe the same hit, so velocity and normal are exact negatives, not merely
    // close.
    EXPECT_EQ(byFloor.relativeVelocity, -byBall.relativeVelocity);
    EXPECT_EQ(byFloor.normal, -byBall.normal);
}

TEST(Collision, EveryBounceIsANewEnter) {
    std::vector<std::string> journal;
    Engine e;
    MakeEdge(e, {{-5, 0}, {5, 0}}, "Floor");
    GameObject& ball = MakeBall(e, {0, 3});
    // Each bounce keeps 0.8 of the speed, which puts the landings near steps 37, 97, 145 and 184.
    // They are far more than 5 steps apart, so closer entries would mean one landing was reported
    // twice.
    ball.GetComponent<CircleCollider2D>()->SetBounciness(0.8f);
    ball.AddComponent<ContactLog>(journal, "ball");
    RunSteps(e, 200);  // the third bounce lands about 150 steps in
    EXPECT_GE(journal.size(), 3u);
    for (size_t i = 1; i < journal.size(); ++i)
        EXPECT_GT(StepOf(journal[i]), StepOf(journal[i - 1]) + 5) << "bounces are apart in time";
}

TEST(Collision, TriggersDoNotPushAndSolidsDoNotReportTriggerMessages) {
    std::vector<std::string> journal;
    Engine e;
    MakeBox(e, {0, 0}, {4, 1}, "Wall", false).AddComponent<ContactLog>(journal, "wall");
    GameObject& ball = MakeBall(e, {0, 2});
    RunSteps(e, 100);
    // The box's top is at 0.5, so a held ball has its centre near 0.75.
    EXPECT_GT(ball.position().y, 0.5f) << "held by the solid box";
    EXPECT_THAT(Folded(journal), ElementsAre("wall.collide:Ball"));
}

}  // namespace
