// The local race through its controls on the real scene: names, the number of racers, starting,
// stopping, the finish list, the name tags, deleting the pegs, and a whole race to a goal.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/PanelScript.h"
#include "economy/Wallet.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/graphics/TextRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "pieces/PieceSpawner.h"
#include "races/MarbleName.h"
#include "races/RaceMarbleStarter.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/races/RaceFixture.h"

namespace race_test {
namespace {

using Names = std::vector<std::string>;

// Counting starts at 1, so a count of 2 gives "Player 1" and "Player 2".
Names PlayerNames(int count) {
    Names names;
    for (int i = 1; i <= count; ++i) names.push_back("Player " + std::to_string(i));
    return names;
}

// The two name helpers read from different places: FieldNamesShown from the state snapshot,
// TagTexts from the live marbles. A test that compares both with the same list notices when the
// snapshot and the scene disagree.
class RaceControls : public RaceTest {
protected:
    using RaceTest::RaceTest;

    // Races without the game's names file, as a game installed without one does.
    void WithoutNamesFile() {
        // The path has to change before LoadNames runs, so that the reload looks for the missing
        // file.
        race->contentNames = "Resources/no-such-names.txt";
        race->LoadNames();
    }
    Names FieldNamesShown() { return RaceState()["names"].get<Names>(); }
    // The name each live marble's tag shows, in the order of the field.
    Names TagTexts() {
        // A racer without a marble or a tag adds "<no tag>" instead of being skipped, so the list
        // keeps the length of the field and a failed comparison shows which place is wrong.
        Names texts;
        for (const std::string& name : race->fieldNames()) {
            tumblewick::RaceBall* marble = race->ownedBall[name].Get();
            auto* tag =
                marble && marble->go ? marble->go->GetComponent<engine::TextRenderer>() : nullptr;
            texts.push_back(tag ? tag->text : "<no tag>");
        }
        return texts;
    }
};

SHARED_SCENE_TEST_F(RaceControls, WithoutANamesFileTheRacersArePlayerOneToPlayerN) {
    WithoutNamesFile();
    MakePegs();
    // 2 and 100 are the two ends of the accepted range. The second pass also replaces a waiting
    // field: the scene must then hold 100 race marbles, not 102.
    for (int count : {2, 100}) {
        SCOPED_TRACE(count);
        Type("RaceNumberInput", std::to_string(count));
        EXPECT_EQ(FieldNamesShown(), PlayerNames(count));
        EXPECT_EQ(TagTexts(), PlayerNames(count));
        EXPECT_EQ(RaceState()["waiting"], count);
        EXPECT_EQ(State()["raceMarbles"], count);
    }
}

SHARED_SCENE_TEST_F(RaceControls, TheGamesNamesNameTheFieldInOrder) {
    MakePegs();
    Type("RaceNumberInput", "3");
    // The expected names are the first three of the game's own names file, so a change at the top
    // of that file changes this line too.
    EXPECT_EQ(FieldNamesShown(), (Names{"Ada", "Alba", "Alma"}));
}

SHARED_SCENE_TEST_F(RaceControls, ANumberOutsideTwoToAHundredKeepsTheWaitingField) {
    WithoutNamesFile();
    MakePegs();
    Type("RaceNumberInput", "5");
    // The marbles are kept by address, so the comparison below tells the same five marbles from
    // five new ones that merely match in number.
    const std::vector<tumblewick::RaceBall*> five = RaceMarbles();
    ASSERT_EQ(five.size(), 5u);
    // 1 and 101 lie just outside the range. Text that is no number, such as "abc" or an empty
    // field, has to be turned away in the same manner and leave the waiting field alone.
    for (const char* typed : {"1", "0", "101", "abc", "-4", ""}) {
        SCOPED_TRACE(typed);
        Type("RaceNumberInput", typed);
        EXPECT_EQ(RaceMarbles(), five);
        EXPECT_EQ(RaceState()["waiting"], 5);
    }
    Type("RaceNumberInput", "2");
    EXPECT_EQ(RaceState()["waiting"], 2);
    Type("RaceNumberInput", "100");
    EXPECT_EQ(RaceState()["waiting"], 100);
    EXPECT_EQ(State()["raceMarbles"], 100) << "the two are gone";
}

SHARED_SCENE_TEST_F(RaceControls, StartReleasesTheFieldAndStartingAgainReleasesAFreshOne) {
    MakePegs();
    Type("RaceNumberInput", "6");
    Press("StartRace");
    Wait(0.5);
    auto state = RaceState();
    EXPECT_TRUE(state["inRace"]);
    EXPECT_EQ(state["waiting"], 0);
    EXPECT_EQ(state["rolling"], 6);
    // These pointers are followed only until the restart. After that they serve as addresses to
    // compare with the second field, whose marbles must all be new.
    const std::vector<tumblewick::RaceBall*> first = RaceMarbles();
    for (tumblewick::RaceBall* marble : first)
        EXPECT_EQ(marble->gameObject().parent(), nullptr) << "released from the pegs";
    // Puts one entry on the finish list, so that the zeros after the restart show a list that was
    // emptied and not one that was never filled.
    race->Finished("Ada");

    Press("StartRace");
    state = RaceState();
    EXPECT_EQ(state["rolling"], 6);
    EXPECT_EQ(state["finished"], 0);
    EXPECT_EQ(state["finish"].size(), 0u);
    std::vector<tumblewick::RaceBall*> second = RaceMarbles();
    for (tumblewick::RaceBall* marble : second)
        EXPECT_EQ(std::count(first.begin(), first.end(), marble), 0) << "a fresh set";
}

SHARED_SCENE_TEST_F(RaceControls, TheFirstTenAreListedTheRestCountedAndStopStartsTheListAgain) {
    MakePegs();
    Type("RaceNumberInput", "12");
    Press("StartRace");
    // Finished is called directly, and the order of the calls alone decides the places. A reported
    // name need not belong to the field: "Runner 0" below is listed like any other.
    race->Finished("Player 7");
    race->Finished("Player 3");
    EXPECT_EQ(FinishText(), "1: Player 7\n2: Player 3\n");
    // Two finishers plus these nine make 11. Places 3 to 10 go to Runner 0 to Runner 7, so index 9
    // holds "Runner 7", while Runner 8 is counted but not listed.
    for (int i = 0; i < 9; ++i) race->Finished("Runner " + std::to_string(i));
    auto state = RaceState();
    EXPECT_EQ(state["finished"], 11);
    ASSERT_EQ(state["finish"].size(), 10u);
    EXPECT_EQ(state["finish"][9], "Runner 7");
    EXPECT_EQ(FinishText().find("Runner 8"), std::string::npos);

    Press("StopRace");
    state = RaceState();
    EXPECT_FALSE(state["inRace"]);
    EXPECT_EQ(state["waiting"], 12) << "a fresh field hangs on the pegs";
    EXPECT_EQ(FinishText(), "");
    // A finisher reported while no race is running is still listed, and the numbering has gone
    // back to 1.
    race->Finished("Ada");
    EXPECT_EQ(FinishText(), "1: Ada\n");
}

SHARED_SCENE_TEST_F(RaceControls,
                    MakingTheRaceTwiceMakesOnePairOfPegsAndAfterADeleteNewOnesAtTheOrigin) {
    engine::GameObject& pegs = MakePegs();
    EXPECT_EQ(State()["help"], "Race Pegs Created. Enter Number Of Marbles To Race!");
    EXPECT_EQ(RaceState()["pegs"], true);
    // Moving the pegs away from the origin lets the last check tell new pegs made at the origin
    // from ones that took over the old position.
    pegs.SetPosition({6, -3, 0});
    Press("MakeRace");
    EXPECT_EQ(race->raceStarterPegs.Get(), &pegs);
    // Counting the starters among the root objects finds a second pair that raceStarterPegs, which
    // refers to one object, could not reveal. Each comparison adds 0 or 1.
    size_t made = 0;
    for (engine::GameObject* root : engine.Roots())
        made += root->GetComponent<tumblewick::RaceMarbleStarter>() != nullptr;
    EXPECT_EQ(made, 1u);

    // The Ref turns false once its object is destroyed, which is what the test checks. The plain
    // reference pegs must not be used after the delete.
    engine::Ref<engine::GameObject> first = &pegs;
    Press("DeleteRacePiece");
    EXPECT_FALSE(first);
    EXPECT_EQ(RaceState()["pegs"], false);
    engine::GameObject& again = MakePegs();
    EXPECT_EQ(again.position(), (engine::Vec3{0, 0, 0}));
}

SHARED_SCENE_TEST_F(RaceControls, DeletingThePegsMidRaceEndsTheRace) {
    // Both ways of deleting run in the same scene, so the second pass also shows that pegs and a
    // race can be made again after the first deletion.
    for (const bool refundTool : {true, false}) {
        SCOPED_TRACE(refundTool ? "the refund tool" : "the delete button");
        engine::GameObject& pegs = MakePegs();
        Type("RaceNumberInput", "8");
        Press("StartRace");
        Wait(0.3);
        race->Finished("Player 1");
        // Read while the race is already under way, so the comparison at the end covers what the
        // deletion does to the points.
        const double points = State()["points"];
        if (refundTool) {
            // The click lands three units above the pegs' position, inside their grab area. The
            // tool is switched off again afterwards so that the next pass does not start in delete
            // mode.
            game->selection.DeleteModeButton->SetIsOn(true);
            Frame();
            Click(ScreenOf(pegs.position() + engine::Vec3{0, 3, 0}));
            game->selection.DeleteModeButton->SetIsOn(false);
            Frame();
        } else {
            Press("DeleteRacePiece");
        }
        Frame();
        const auto state = State();
        EXPECT_EQ(state["race"]["pegs"], false);
        EXPECT_EQ(state["race"]["inRace"], false);
        EXPECT_EQ(state["raceMarbles"], 0);
        EXPECT_EQ(state["race"]["finish"].size(), 0u);
        EXPECT_EQ(NumberText(), "");
        EXPECT_EQ(state["points"], points) << "pegs cost nothing and refund nothing";
    }
}

SHARED_SCENE_TEST_F(RaceControls, TagsMadeWhileNamesAreHiddenShowAndFlipOutOfStep) {
    MakePegs();
    Type("RaceNumberInput", "3");
    Press("ToggleMarbleNames");
    EXPECT_EQ(RaceState()["tagsShown"], false);
    // Counts the enabled tags of the live marbles; a marble whose tag object is gone adds nothing.
    auto shown = [this] {
        size_t count = 0;
        for (tumblewick::RaceBall* marble : RaceMarbles())
            if (auto* tag = marble->go ? marble->go->GetComponent<engine::TextRenderer>() : nullptr)
                count += tag->enabled();
        return count;
    };
    EXPECT_EQ(shown(), 0u);
    Press("StopRace");  // a fresh field
    // The fresh field's tags start out enabled although the names were hidden a moment ago.
    EXPECT_EQ(shown(), 3u);
    Press("ToggleMarbleNames");
    // The button flips what is there instead of showing everything, so this second press, which
    // would bring back the old tags, hides the new ones.
    EXPECT_EQ(shown(), 0u);
}

SHARED_SCENE_TEST_F(RaceControls,
                    PastedNamesAreStoredAndEveryMarbleOfAShortOrRepeatingListIsReleased) {
    MakePegs();
    Type("RaceNamesInput", "Ann, Bo, Ann");
    Press("UseRaceNames");
    EXPECT_EQ(State()["help"], "3 race names saved");
    const engine::DataFolder* data = engine.Service<tumblewick::SaveFolder>().folder();
    ASSERT_NE(data, nullptr);
    // The list is stored as typed, with Ann twice. Repeats are numbered only when a field is named
    // from it, as the next check shows.
    EXPECT_EQ(data->ReadText("Resources/names.txt"), "Ann\nBo\nAnn\n");

    Type("RaceNumberInput", "5");
    // The list fills places 1 to 3, with the second Ann numbered, and the places it does not reach
    // are called by their number, 4 and 5.
    EXPECT_EQ(FieldNamesShown(), (Names{"Ann", "Bo", "Ann (2)", "Player 4", "Player 5"}));
    Press("StartRace");
    // Marbles are looked up by name in ownedBall, so two racers sharing a name could hide one
    // another. All five rolling shows that none was left on the pegs.
    EXPECT_EQ(RaceState()["rolling"], 5);
    EXPECT_EQ(RaceState()["waiting"], 0);

    Press("ClearNames");
    EXPECT_EQ(FieldNamesShown(), Names{});
    // Stopping hangs a fresh field, which is named without the cleared list and so falls back to
    // the numbered players.
    Press("StopRace");
    EXPECT_EQ(FieldNamesShown(), PlayerNames(5)) << "cleared until the names are used again";
}

SHARED_SCENE_TEST_F(RaceControls, PastingNothingKeepsTheNamesFile) {
    Type("RaceNamesInput", " , ");
    // Commas and spaces alone hold no name, so the press must answer with the hint and write no
    // file.
    Press("UseRaceNames");
    EXPECT_EQ(State()["help"], "Type or paste names first:\none a line or separated by commas");
    EXPECT_FALSE(engine.Service<tumblewick::SaveFolder>().folder()->Exists("Resources/names.txt"));
}

SHARED_SCENE_TEST_F(RaceControls, PlayScriptsOpenTheClosedPanelOfTheControlTheyClickOrTypeInto) {
    auto script = engine::ParseScript(
        "click Right Panel Pullout Colors\nframes 2\n"
        "click MakeRace\nframes 2\ntype RaceNumberInput 3\nframes 2\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<engine::ScriptCommand>>(script));
    auto& right = Get<tumblewick::PanelScript>("UI Canvas/RightPanel");
    right.TogglePanel(true);
    Frame();
    // The panel has to be closed before the script starts, or the test would pass without any
    // panel being opened for a control.
    ASSERT_FALSE(right.GetPanelState());
    // The player gets the game's snapshot and its way of opening panels as functions.
    // RevealControl is what makes a control in a closed panel reachable for a click.
    engine::ScriptPlayer player(std::get<std::vector<engine::ScriptCommand>>(script),
                                tumblewick::GameStateJson, tumblewick::RevealControl);
    // As the game runs it: the input frame begins, the script plays into it, the frame runs.
    for (int frame = 0; frame < 40 && !player.finished(); ++frame)
        Frame([&](engine::InputState&) { player.BeforeFrame(engine); });
    Wait(0.1);
    // The loop gives up after 40 frames, so a script that gets stuck fails here instead of running
    // on.
    ASSERT_TRUE(player.finished());
    EXPECT_FALSE(player.failure().has_value());
    EXPECT_TRUE(right.GetPanelState());
    EXPECT_TRUE(game->selection.rightTopColorSubPanel->activeSelf())
        << "the colours tab was pressed";
    EXPECT_EQ(RaceState()["waiting"], 3);
}

// Watches the goal's entrance for race marbles, independently of the race controller.
class GoalWatcher final : public engine::Component {
public:
    std::vector<std::string> entered;
    // A name is kept only at its first entry, so a marble that touches the trigger again does not
    // shift the order that is compared with the finish list.
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        if (auto* marble = other.gameObject().GetComponent<tumblewick::RaceBall>())
            if (std::find(entered.begin(), entered.end(), marble->raceNameString) == entered.end())
                entered.push_back(marble->raceNameString);
    }
};

SHARED_SCENE_TEST_F(RaceControls,
                    AHundredMarblesRaceDownAChainedRunAndTheFirstTenIntoTheGoalAreListed) {
    auto* spawner = engine.FindWithTag("spawnerTag")->GetComponent<tumblewick::PieceSpawner>();
    // The scene's own pieces are cleared so that only the chained run steers the marbles.
    spawner->KillAllPieces(false);
    Frame();
    // A wide funnel under the pegs, a tube, a slide and the goal, each starting where the one
    // before ends.
    struct Step {
        const char* code;
        engine::Vec3 at;
    };
    const Step run[] = {{"ID024", {0, 0, 0}},
                        {"ID008", {0, -4.5f, 0}},
                        {"ID002", {1.5f, -7.5f, 0}},
                        {"ID001", {3, -9, 0}}};
    engine::GameObject* goal = nullptr;
    for (const Step& step : run) {
        // The new piece is fetched through selectedSlide, so it has to be read before the
        // deselection. Its position is then set once more, because the run only joins up if each
        // piece sits exactly at its step.
        spawner->SpawnPiece(step.code, false, step.at, {1, 1, 1}, 1, 1, 1, false, {}, {}, {},
                            false);
        tumblewick::SlideScript* piece = game->selectedSlide.Get();
        ASSERT_NE(piece, nullptr) << step.code;
        game->DeSelectSlide(false);
        piece->gameObject().SetPosition(step.at);
        goal = &piece->gameObject();
    }
    // The loop leaves goal at the last piece of the run. The watcher goes on its InBlock because
    // trigger callbacks reach the components of the object that holds the trigger.
    auto& watcher = goal->FindChild("InBlock")->AddComponent<GoalWatcher>();
    // Read after the pieces are spawned, so nothing that spawning does to the points enters the
    // comparison.
    const double points = State()["points"];

    engine::GameObject& pegs = MakePegs();
    pegs.SetPosition({0, 4, 0});
    Type("RaceNumberInput", "100");
    Press("StartRace");
    // Stops as soon as ten have finished, or after 7200 frames, which is two minutes at sixty
    // frames a second.
    for (int frame = 0; frame < 60 * 120 && RaceState()["finished"] < 10; ++frame) Frame();

    const auto state = State();
    // Several marbles can finish within one frame, so the count may already be past ten when the
    // loop ends.
    ASSERT_GE(state["race"]["finished"], 10);
    const Names listed = state["race"]["finish"].get<Names>();
    ASSERT_EQ(listed.size(), 10u);
    ASSERT_GE(watcher.entered.size(), 10u);
    EXPECT_EQ(listed, Names(watcher.entered.begin(), watcher.entered.begin() + 10));
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), 10u);
    // Each finisher leaves the scene: with 12 finished, 88 race marbles remain.
    EXPECT_EQ(state["raceMarbles"], 100 - state["race"]["finished"].get<int>());
    EXPECT_EQ(state["marbles"], 0);
    EXPECT_EQ(state["points"], points) << "race marbles earn nothing";
}

}  // namespace
}  // namespace race_test
