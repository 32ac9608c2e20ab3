// A race marble on real pieces: it rolls through boosters and loops like a normal marble, on its
// own layer, earns nothing, and is reported and gone as it drops into the goal.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameContent.h"
#include "core/GameScript.h"
#include "economy/Wallet.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Template.h"
#include "races/RaceBall.h"
#include "races/RaceIntegration.h"
#include "tests/marbles/MarbleScene.h"

namespace race_test {
namespace {

using engine::Vec2;

// Writes down the regions its marble enters, by name, into a list that outlives the marble.
class RegionLog final : public engine::Component {
public:
    // Owned by the test, not by this component. While it is null, entries are not recorded.
    std::vector<std::string>* entered = nullptr;
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        if (entered) entered->push_back(other.gameObject().name());
    }
};

// Makes the race controller by hand in a marble scene, without the race's pegs and buttons, so the
// tests read results straight from its finishers and finishedPlace.
class RaceMarble : public marble_test::MarbleSceneTest {
protected:
    void SetUp() override {
        MarbleSceneTest::SetUp();
        engine::GameObject& scripts = engine.CreateObject("Scripts");
        scripts.SetTag("scriptRepoTag");
        race = &scripts.AddComponent<tumblewick::RaceIntegration>();
    }
    // A failed load throws because GoogleTest's fatal assertions only work in functions that
    // return void. The name is given before the first step, so a marble is never simulated
    // unnamed.
    tumblewick::RaceBall& DropRacer(Vec2 at, const std::string& name) {
        auto tmpl = engine.Service<tumblewick::GameContent>().resources().Load("Races/RaceBall");
        if (!tmpl) throw std::runtime_error(tmpl.error());
        engine::GameObject& marble = engine::Instantiate(engine, **tmpl, {at.x, at.y, 0}, 0);
        auto& racer = *marble.GetComponent<tumblewick::RaceBall>();
        racer.RaceName(name);
        return racer;
    }
    // Half a unit above the entrance block, so a marble dropped here falls into the piece.
    Vec2 EntranceOf(engine::GameObject& piece) {
        const engine::Vec3 in = piece.FindChild("InBlock")->position();
        return {in.x, in.y + 0.5f};
    }
    tumblewick::RaceIntegration* race = nullptr;
};

TEST_F(RaceMarble, ARaceMarblePassesABoosterAndALoopAndFinishesWithoutEarning) {
    // Both pieces run under one controller, so places add up across the passes and finishedPlace
    // is 2 at the end.
    for (const char* code : {"ID005", "ID011"}) {
        SCOPED_TRACE(code);
        engine::GameObject& loop = Place(code, {0, 0});
        engine::GameObject& goal = Chain("ID001", loop);
        const double points = wallet().GetPoints();
        tumblewick::RaceBall& racer = DropRacer(EntranceOf(loop), "Zed");
        std::vector<std::string> entered;
        racer.gameObject().AddComponent<RegionLog>().entered = &entered;
        // The marble is destroyed inside the loop, so from there on only this Ref may be asked
        // about it; racer would then refer to a dead object.
        engine::Ref<engine::GameObject> marble = &racer.gameObject();
        int onRaceLayer = 0;
        int steps = 0;
        // At most 1000 steps, so a marble that gets stuck fails the check after the loop instead
        // of hanging the test.
        for (; marble && steps < 50 * 20; ++steps) {
            // The layer is read before the step, since the step may destroy the marble. More than
            // half of the steps is asked for, not all, which leaves room for time spent on another
            // layer.
            onRaceLayer += marble->layer() == tumblewick::RaceBall::kRaceLayer;
            Step(engine::kFixedStep);
        }
        ASSERT_FALSE(marble) << "the marble never reached the goal";
        EXPECT_NE(std::find(entered.begin(), entered.end(), "Booster"), entered.end());
        EXPECT_GT(onRaceLayer, steps / 2);
        EXPECT_EQ(race->finishers().back(), "Zed");
        EXPECT_EQ(wallet().GetPoints(), points);
        EXPECT_EQ(PopUpTexts().size(), 0u);
        // The pieces go before the next pass places its own at the same origin, and the step lets
        // their removal take effect.
        engine.Destroy(loop);
        engine.Destroy(goal);
        Step(engine::kFixedStep);
    }
    EXPECT_EQ(race->finishedPlace, 2);
}

TEST_F(RaceMarble, TheGoalReportsTheMarbleOnceAndItIsGoneInTheSameStep) {
    engine::GameObject& goal = Place("ID001", {0, 0});
    tumblewick::RaceBall& racer = DropRacer(EntranceOf(goal), "Ann");
    engine::Ref<engine::GameObject> marble = &racer.gameObject();
    while (marble && race->finishedPlace == 0) Step(engine::kFixedStep);
    EXPECT_EQ(race->finishedPlace, 1);
    // The loop ends with the step that raised finishedPlace, and no further step has run, so a
    // marble removed one step later would fail here.
    EXPECT_FALSE(marble) << "gone in the step it was reported";
    // Another half second gives a second report of the same marble time to show up in the list.
    Step(0.5f);
    EXPECT_EQ(race->finishers(), std::vector<std::string>{"Ann"});
}

TEST_F(RaceMarble, ClearingTheMarblesRemovesRaceMarblesUnlistedAndTheirTagsAFrameLater) {
    tumblewick::RaceBall& racer = DropRacer({0, 5}, "Bo");
    Step(engine::kFixedStep);
    // The tag is an object of its own that outlives its marble for a moment, so it is held apart
    // from racer, which is gone after the next step.
    engine::Ref<engine::GameObject> tag = racer.go;
    ASSERT_TRUE(tag);
    tumblewick::GameScript::KillAllBalls.Raise();
    Step(engine::kFixedStep);
    EXPECT_EQ(MarblesAlive(), 0u);
    // The tag needs this second step: the first one removes the marble, and the tag follows it.
    Step(engine::kFixedStep);
    EXPECT_FALSE(tag);
    EXPECT_EQ(race->finishedPlace, 0);
}

TEST_F(RaceMarble, AMarbleThatFallsClearOfTheFieldGoesUnlisted) {
    engine::GameObject& field = engine.CreateObject("OutOfBounds");
    field.SetLayer(10);
    auto& bounds = field.AddComponent<engine::BoxCollider2D>();
    bounds.SetIsTrigger(true);
    // The box reaches 10 units each way from its centre, so a marble dropped at height 8 starts
    // inside and has to fall out through the bottom.
    bounds.SetSize({20, 20});
    tumblewick::RaceBall& racer = DropRacer({0, 8}, "Cy");
    engine::Ref<engine::GameObject> marble = &racer.gameObject();
    Step(3);
    EXPECT_FALSE(marble);
    EXPECT_EQ(race->finishedPlace, 0);
}

TEST_F(RaceMarble, RaceMarblesTakeRandomBodiesAndTheHolidayHatAndEyes) {
    game->SetMarbleColors("xmas");
    tumblewick::RaceBall& a = DropRacer({0, 5}, "A");
    tumblewick::RaceBall& b = DropRacer({2, 5}, "B");
    Step(engine::kFixedStep);
    EXPECT_FALSE(a.marbleSR->color == b.marbleSR->color);
    for (tumblewick::RaceBall* racer : {&a, &b}) {
        EXPECT_TRUE(racer->gameObject().FindChild("Ornament Hat")->activeSelf());
        const engine::Color eye = racer->eyeSR->color;
        // Which of the three theme colours an eye gets is left open, so the check accepts any one
        // of them.
        bool themed = false;
        for (const char* hex : {"#C0C0C0DD", "#44DD44DD", "#FF3E3EDD"})
            themed = themed || eye == *engine::ParseHexColor(hex);
        EXPECT_TRUE(themed);
    }
}

}  // namespace
}  // namespace race_test
