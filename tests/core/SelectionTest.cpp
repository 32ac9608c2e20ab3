// Selecting, deselecting, box selection, refund mode and the sub-panels the selection shows.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameState.h"
#include "core/SelectionRectScript.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "pieces/MotorToggleScript.h"
#include "pieces/PieceSpawner.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/core/EditingFixture.h"

namespace editing_test {
namespace {

using engine::Vec2;
using engine::Vec3;
using tumblewick::SlideScript;

// Fixture for the cases that select pieces, built on the editing scene with an emptied field. A
// fixture object reaches the scene by one of two ways, SetUp or UseSetUpScene. Both end up in
// UseSpawner, because `spawner` is a plain member that starts out null in a new fixture object.
class SelectionTest : public EditingTest {
protected:
    using EditingTest::EditingTest;

    // The base set-up comes first, since it provides the scene that UseSpawner searches. Clearing
    // only asks for the pieces to go, so a frame follows to let them leave before a case counts
    // records or looks for objects.
    void SetUp() override {
        EditingTest::SetUp();
        UseSpawner();
        spawner->KillAllPieces(false);
        Frame();
    }
    // Takes over a scene that is already set up. The field is not cleared here; only the pointer
    // is looked up again.
    void UseSetUpScene() {
        EditingTest::UseSetUpScene();
        UseSpawner();
    }
    // Needs a scene that holds an object tagged spawnerTag with the spawner on it.
    void UseSpawner() {
        spawner = engine.FindWithTag("spawnerTag")->GetComponent<tumblewick::PieceSpawner>();
    }
    // A bought piece, registered, placed at a world point and not selected.
    SlideScript& Bought(const std::string& code, Vec3 at) {
        // SpawnPiece hands back a running number, not the piece, but it leaves the new piece
        // selected. That selection is the way to reach it, so it has to be read before
        // DeSelectSlide lets go of it.
        spawner->SpawnPiece(code, false, at, {1, 1, 1}, 1, 1, 1, false, {}, {}, {}, false);
        SlideScript* piece = game->selectedSlide.Get();
        game->DeSelectSlide(false);
        // Buying may chain the piece or snap it to the grid, and selecting it lifts it to z 25.
        // The wanted place is therefore set after deselecting, and PieceChanged gets the same
        // place and scale under the piece's name so that the game's record agrees with the object.
        piece->gameObject().SetPosition(at);
        game->PieceChanged(piece->gameObject().name(), at, {1, 1, 1});
        Frame();
        return *piece;
    }
    // Looks at the object's own active flag, so a hidden parent does not count. An empty reference
    // reads as not shown, which is why the first case checks that the references are set.
    bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeSelf();
    }
    tumblewick::PieceSpawner* spawner = nullptr;
};

// Later cases follow these references without checking them, so a renamed or missing scene object
// is meant to show up here first. With nothing selected, the empty sub-panel is the one on view.
SHARED_SCENE_TEST_F(SelectionTest, ThePiecesOfTheSelectionPanelAreInTheScene) {
    for (auto* ref :
         {&game->selection.rightTopPanel, &game->selection.rightTopSpawnSubPanel,
          &game->selection.rightTopPieceSubPanel, &game->selection.rightTopColorSubPanel,
          &game->selection.rightTopEmptySubPanel, &game->selection.rightTopTwitchStarterSubPanel,
          &game->selection.rightTopRaceStarterSubPanel, &game->selection.pieceWindow,
          &game->dispenserPanel.theSpawnRandomizer, &game->selection.gearRotateToggle})
        EXPECT_TRUE(*ref);
    EXPECT_TRUE(game->dispenserPanel.theSpawnSlider);
    EXPECT_TRUE(game->dispenserPanel.theMaxBallUpgrader);
    EXPECT_TRUE(game->dispenserPanel.theBallsSpawnedNumberText);
    EXPECT_TRUE(game->selection.DeleteModeButton);
    EXPECT_TRUE(Shown(game->selection.rightTopEmptySubPanel));
}

// Follows one piece through selecting and deselecting: z goes from 0 to 25 and back, the highlight
// from 0 to 1 and back, and the piece and empty sub-panels trade places.
SHARED_SCENE_TEST_F(SelectionTest, SelectingRaisesAndOutlinesThePieceAndShowsItsSubPanel) {
    SlideScript& piece = Bought("ID003", {0, 0, 0});
    game->SelectSlide(piece);
    EXPECT_EQ(game->GetSelectedSlide(), &piece);
    EXPECT_EQ(piece.gameObject().position().z, 25);
    EXPECT_EQ(piece.thisMat->GetFloat(engine::Material::kHighlightVisibility), 1);
    EXPECT_EQ(piece.thisMat->GetColor(engine::Material::kSelectionHighlightColor),
              SlideScript::kSelectionColor);
    EXPECT_TRUE(Shown(game->selection.rightTopPieceSubPanel));
    EXPECT_FALSE(Shown(game->selection.rightTopEmptySubPanel));
    EXPECT_TRUE(Shown(game->selection.pieceWindow));
    EXPECT_FALSE(Shown(game->selection.gearRotateToggle));
    EXPECT_EQ(game->selection.shady.Get(),
              piece.gameObject().GetComponentInChildren<engine::Renderer>(true));

    // The state written for scripts has to tell the same story: the piece's name while it is
    // selected, and null, not an empty string, once it is not.
    auto state = nlohmann::json::parse(tumblewick::GameStateJson(engine));
    EXPECT_EQ(state["selected"], piece.gameObject().name());

    game->DeSelectSlide(false);
    EXPECT_EQ(piece.gameObject().position().z, 0);
    EXPECT_EQ(piece.thisMat->GetFloat(engine::Material::kHighlightVisibility), 0);
    EXPECT_FALSE(Shown(game->selection.rightTopPieceSubPanel));
    EXPECT_TRUE(Shown(game->selection.rightTopEmptySubPanel));
    EXPECT_FALSE(Shown(game->selection.pieceWindow));
    // Plain deselecting leaves no last selected piece behind, unlike replacing one selection with
    // another.
    EXPECT_FALSE(game->selection.lastSelectedSlide);
    state = nlohmann::json::parse(tumblewick::GameStateJson(engine));
    EXPECT_TRUE(state["selected"].is_null());
}

// Selecting b while a is still selected has to put a down as well, so a is back at z 0 without a
// call to DeSelectSlide.
SHARED_SCENE_TEST_F(SelectionTest, AReplacedSelectionBecomesTheLastSelected) {
    SlideScript& a = Bought("ID003", {-5, 0, 0});
    SlideScript& b = Bought("ID004", {5, 0, 0});
    game->SelectSlide(a);
    game->SelectSlide(b);
    EXPECT_EQ(game->selection.lastSelectedSlide.Get(), &a);
    EXPECT_EQ(a.gameObject().position().z, 0);
}

// The wheel is the single piece on the field, so the last record in the registry is its own.
SHARED_SCENE_TEST_F(SelectionTest, AWheelPieceShowsItsMotorToggleWhichRecordsTheState) {
    SlideScript& wheel = Bought("ID015", {0, 0, 0});
    game->SelectSlide(wheel);
    EXPECT_TRUE(Shown(game->selection.gearRotateToggle));
    auto* toggle = game->selection.gearRotateToggle->GetComponent<tumblewick::MotorToggleScript>();
    ASSERT_NE(toggle, nullptr);
    toggle->MotorToggleButton();
    // The motor state is kept in Upgrade1 as 1 for off and 2 for on. The piece was bought with 1,
    // so the first press gives 2 and the second returns to 1.
    EXPECT_EQ(game->registry.pieceData.back().Upgrade1, 2);
    toggle->MotorToggleButton();
    EXPECT_EQ(game->registry.pieceData.back().Upgrade1, 1);
    game->DeSelectSlide(false);
    EXPECT_FALSE(Shown(game->selection.gearRotateToggle));
}

// The panels are set by hand to what an open colour tab looks like. Selecting must not pull the
// user off that tab, so the piece sub-panel stays hidden.
SHARED_SCENE_TEST_F(SelectionTest, TheColourSubPanelStaysWhenAnotherPieceIsSelected) {
    SlideScript& piece = Bought("ID003", {0, 0, 0});
    game->selection.rightTopColorSubPanel->SetActive(true);
    game->selection.rightTopEmptySubPanel->SetActive(false);
    game->SelectSlide(piece);
    EXPECT_TRUE(Shown(game->selection.rightTopColorSubPanel));
    EXPECT_FALSE(Shown(game->selection.rightTopPieceSubPanel));
}

// PiecePanel chooses by the current selection: the piece sub-panel while something is selected,
// the empty one after deselecting.
SHARED_SCENE_TEST_F(SelectionTest, ThePieceTabShowsTheSelectionsSubPanel) {
    SlideScript& piece = Bought("ID003", {0, 0, 0});
    game->SelectSlide(piece);
    game->selection.rightTopColorSubPanel->SetActive(true);
    game->selection.rightTopPieceSubPanel->SetActive(false);
    game->PiecePanel();
    EXPECT_TRUE(Shown(game->selection.rightTopPieceSubPanel));
    EXPECT_FALSE(Shown(game->selection.rightTopColorSubPanel));
    game->DeSelectSlide(false);
    game->PiecePanel();
    EXPECT_TRUE(Shown(game->selection.rightTopEmptySubPanel));
    EXPECT_FALSE(Shown(game->selection.pieceWindow));
}

// The left side of the box runs exactly through the first piece's position, and the other limits
// have 100 pixels to spare, so the comparison on x alone decides. It has to be strict. One piece
// inside is enough to start a group move.
SHARED_SCENE_TEST_F(SelectionTest, TheBoxLeavesOutAPieceExactlyOnItsEdge) {
    SlideScript& onEdge = Bought("ID003", {-4, 0, 0});
    SlideScript& inside = Bought("ID004", {4, 2, 0});
    const Vec2 edge = ScreenOf(onEdge.gameObject().position());
    const Vec2 in = ScreenOf(inside.gameObject().position());
    game->MultiSelectPieces({edge.x, edge.y - 100}, {in.x + 100, in.y + 100});
    EXPECT_FALSE(onEdge.following);
    EXPECT_TRUE(inside.following);
    EXPECT_TRUE(game->multiSlideMoving);
}

SHARED_SCENE_TEST_F(SelectionTest, RefundModeDeletesThePieceUnderThePointer) {
    SlideScript& piece = Bought("ID003", {0, 0, 0});
    const std::string name = piece.gameObject().name();
    // A Ref reads false once its object is destroyed. The plain reference `piece` must not be used
    // after the click below.
    engine::Ref<engine::GameObject> object = &piece.gameObject();
    game->selection.DeleteModeButton->SetIsOn(true);
    EXPECT_TRUE(game->GetDeleteMode());
    EXPECT_EQ(Message(), "Refund Mode");
    Click(ScreenOf({0, 0, 0}));
    EXPECT_FALSE(object);
    EXPECT_EQ(game->GetPieceDataCount(), 0);

    game->selection.DeleteModeButton->SetIsOn(false);
    EXPECT_FALSE(game->GetDeleteMode());
    EXPECT_EQ(Message(), "Build Mode");
}

// Bought has already deselected the piece, so a null selection at the end means that SelectSlide
// did nothing.
SHARED_SCENE_TEST_F(SelectionTest, NothingIsSelectedInRefundMode) {
    SlideScript& piece = Bought("ID003", {0, 0, 0});
    game->selection.DeleteModeButton->SetIsOn(true);
    game->SelectSlide(piece);
    EXPECT_EQ(game->GetSelectedSlide(), nullptr);
}

// Only placed pieces (and race pegs) are refunded; anything else that can be picked up, such as
// a Twitch starting peg or a bonus piece, stays.
SHARED_SCENE_TEST_F(SelectionTest, APickUpColliderThatIsNoPlacedPieceIsNeverRefunded) {
    // The peg has the drag tag and a trigger collider, so the pointer can find it, but it has no
    // SlideScript and no record in the registry.
    engine::GameObject& peg = engine.CreateObject("TwitchMarbleStarter");
    peg.SetTag("dragTag");
    auto& box = peg.AddComponent<engine::BoxCollider2D>();
    box.SetIsTrigger(true);
    Frame();
    MouseMove(ScreenOf({0, 0, 0}));
    EXPECT_FALSE(game->CastRayForDeletion());
    // Removal takes effect with a frame, so the peg is looked for only after one has passed;
    // checked earlier, a peg queued for deletion could still be found.
    Frame();
    EXPECT_NE(engine.Find("TwitchMarbleStarter"), nullptr);
}

SHARED_SCENE_TEST_F(SelectionTest, WithTheBetaSwitchOnARightDragBoxesPiecesIntoAGroupMove) {
    SlideScript& piece = Bought("ID003", {2, 1, 0});
    auto* tool = engine.FindObjectOfType<tumblewick::SelectionRectScript>();
    engine::GameObject* beta = engine.Find("UI Canvas");
    ASSERT_NE(beta, nullptr);
    auto* betaToggle = beta->FindChild("Pop Up Panel Canvas/Advanced Options Panel/Beta Toggle")
                           ->GetComponent<engine::Toggle>();
    ASSERT_NE(betaToggle, nullptr);
    // The tool cannot be found while the switch is off, so it is looked up again after switching
    // on.
    EXPECT_EQ(tool, nullptr) << "the box waits for the beta switch";
    betaToggle->SetIsOn(true);
    tool = engine.FindObjectOfType<tumblewick::SelectionRectScript>();
    ASSERT_NE(tool, nullptr);

    // The box from (-3, -3) to (6, 5) surrounds the piece at (2, 1). The drag stops halfway to see
    // the box while button 1 is still held, then the release hides it and hands the piece to the
    // group move.
    const Vec2 from = ScreenOf({-3, -3, 0});
    const Vec2 to = ScreenOf({6, 5, 0});
    MouseDown(from, 1);
    MouseMove({(from.x + to.x) / 2, (from.y + to.y) / 2});
    ASSERT_TRUE(tool->selectionBox);
    EXPECT_TRUE(tool->selectionBox->gameObject().activeSelf());
    MouseMove(to);
    MouseUp(to, 1);
    EXPECT_FALSE(tool->selectionBox->gameObject().activeSelf());
    EXPECT_TRUE(piece.following);
    EXPECT_TRUE(game->multiSlideMoving);
}

SHARED_SCENE_TEST_F(SelectionTest, TheMotorToggleFloatsAtTheTopRightOfTheSelectedWheel) {
    SlideScript& wheel = Bought("ID015", {0, 0, 0});
    game->SelectSlide(wheel);
    // The toggle is put in its place during a frame, not by SelectSlide itself.
    Frame();
    auto* control = game->selection.gearRotateToggle->GetComponent<engine::RectTransform>();
    ASSERT_NE(control, nullptr);
    // With the pivot at (0, 0) the toggle's lower left corner is the point being placed, so the x
    // and y of its screen rectangle can be compared directly with the piece's top right corner, to
    // within a pixel.
    EXPECT_EQ(control->pivot(), (Vec2{0, 0}));
    const engine::Rect bounds =
        wheel.gameObject().GetComponentInChildren<engine::Renderer>(true)->bounds();
    const Vec2 corner = ScreenOf({bounds.Max().x, bounds.Max().y, 0});
    const engine::Rect placed = control->ScreenRect();
    EXPECT_NEAR(placed.x, corner.x, 1.0);
    EXPECT_NEAR(placed.y, corner.y, 1.0);
}

}  // namespace
}  // namespace editing_test
