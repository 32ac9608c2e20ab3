/*
 * Tests that the colour slots, the two pickers and the colours held by the game stay in step.
 * Slots are chosen by name through ColClicked or by opening a picker, and a chosen slot takes its
 * picker's colour when a frame runs. Tests that pick a colour therefore call SetColor, then Run,
 * and only then read the slot and the images that show it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Graphic.h"
#include "look/GradientBackground.h"
#include "tests/look/ColourScene.h"

namespace {

using colours_test::ColourSceneTest;
using engine::Color;

// Red, green and blue all differ, so swapped channels would show up in a comparison.
constexpr Color kTeal{0.1f, 0.6f, 0.55f, 1};

// The picker works in hue, saturation and value, so a colour comes back equal to the byte.
std::string Hex(Color c) {
    // Alpha is part of the text, so a comparison through Hex also catches a changed alpha.
    return engine::ToHexColor(c, true);
}

class ColorModelTest : public ColourSceneTest {
protected:
    // A missing picker object fails here and the test body is skipped, as the helpers below
    // dereference both.
    void SetUp() override {
        Start();
        ASSERT_TRUE(colors->fcp);
        ASSERT_TRUE(colors->theMarblefcp);
    }

    engine::ColorPicker& PiecePicker() {
        return *colors->fcp->GetComponentInChildren<engine::ColorPicker>(true);
    }
    engine::ColorPicker& MarblePicker() {
        return *colors->theMarblefcp->GetComponentInChildren<engine::ColorPicker>(true);
    }
    // An unset reference counts as not shown.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeSelf();
    }
};

// Pressing a swatch has three outcomes: with the picker closed it selects nothing, with it open it
// selects the slot, and pressing the chosen slot again clears the choice. "No choice" is the
// string "null", not an empty name.
TEST_F(ColorModelTest, APaletteSwatchSelectsOnlyWhileThePickerIsOpenAndAgainDeselects) {
    colors->ColClicked("col2");
    EXPECT_EQ(colors->selectedCol, "null") << "with the picker closed the swatch paints instead";

    colors->ToggleFCP();
    EXPECT_TRUE(Shown(colors->fcp));
    EXPECT_FALSE(Shown(colors->pieceSelectorPanel));
    EXPECT_TRUE(Shown(colors->bgSelectorPanel));
    colors->ColClicked("col2");
    EXPECT_EQ(colors->selectedCol, "col2");
    EXPECT_TRUE(Shown(colors->col2HL));
    colors->ColClicked("col2");
    EXPECT_EQ(colors->selectedCol, "null");
    EXPECT_FALSE(Shown(colors->col2HL));

    const Color before = colors->theCol2;
    PiecePicker().SetColor(kTeal);
    Run(0.1);
    EXPECT_EQ(colors->theCol2, before) << "a deselected slot does not follow the picker";
}

TEST_F(ColorModelTest, SelectingASlotNeverChangesItAndPickingThenPaintsIt) {
    const Color before = colors->theCol1;
    colors->ToggleFCP();  // opens editing palette colour 1
    EXPECT_EQ(colors->selectedCol, "col1");
    EXPECT_EQ(Hex(PiecePicker().CurrentColor()), Hex(before));
    Run(0.1);
    // Compared exactly, not through Hex: a colour sent through the picker's hue, saturation and
    // value might shift by less than a byte, and selecting must not cause even that.
    EXPECT_EQ(colors->theCol1, before);

    PiecePicker().SetColor(kTeal);
    Run(0.1);
    // One pick has to reach the slot, its swatch, the game's own copy and the game's colour
    // button.
    EXPECT_EQ(Hex(colors->theCol1), Hex(kTeal));
    EXPECT_EQ(Hex(colors->col1->color), Hex(kTeal));
    EXPECT_EQ(Hex(game->col1), Hex(kTeal));
    ASSERT_TRUE(game->colButton1);
    EXPECT_EQ(Hex(game->colButton1->color), Hex(kTeal));
}

TEST_F(ColorModelTest, PickingTheBackgroundTopRedoesTheBlend) {
    colors->ToggleFCP();
    colors->ColClicked("upper");
    PiecePicker().SetColor(kTeal);
    Run(0.1);
    EXPECT_EQ(Hex(colors->theTop), Hex(kTeal));
    EXPECT_EQ(Hex(colors->topBG->color), Hex(kTeal));
    auto& backdrop = *background->background;
    EXPECT_EQ(Hex(backdrop.top), Hex(kTeal));
    // The blend is checked exactly, so it starts from the stored ends and not from kTeal, which
    // only matches to the byte. Each middle channel is the mean of the two: ends of 0.2 and 0.6
    // give 0.4.
    const Color top = backdrop.top;
    const Color bottom = backdrop.bottom;
    EXPECT_EQ(backdrop.middle, (Color{(top.r + bottom.r) * 0.5f, (top.g + bottom.g) * 0.5f,
                                      (top.b + bottom.b) * 0.5f, 1}));
}

TEST_F(ColorModelTest, TheMarblePickerEditsBodyAndEyesForMarblesStartedLater) {
    colors->ToggleMarbleFCP();
    EXPECT_TRUE(Shown(colors->theMarblefcp));
    EXPECT_EQ(colors->selectedCol, "fullMarble") << "it opens editing the body";
    MarblePicker().SetColor(kTeal);
    Run(0.1);
    EXPECT_EQ(Hex(colors->GetBallCol()), Hex(kTeal));
    EXPECT_EQ(Hex(colors->randomBall->color), Hex(kTeal));
    // Only the chosen part follows the picker, so the eyes keep their colour while the body is
    // edited.
    EXPECT_NE(Hex(colors->GetEyeCol()), Hex(kTeal));

    colors->ToggleMarbleFCP();
    EXPECT_FALSE(Shown(colors->theMarblefcp));
    EXPECT_EQ(colors->selectedCol, "null");
}

TEST_F(ColorModelTest, ClosingThePickerDeselectsAndBringsThePaletteToolsBack) {
    colors->ToggleFCP();
    colors->ColClicked("lower");
    ASSERT_TRUE(Shown(colors->lowerBGHL));
    // The second toggle closes the picker, which must also drop the "lower" choice and its
    // highlight.
    colors->ToggleFCP();
    EXPECT_FALSE(Shown(colors->fcp));
    EXPECT_EQ(colors->selectedCol, "null");
    EXPECT_FALSE(Shown(colors->lowerBGHL));
    EXPECT_TRUE(Shown(colors->pieceSelectorPanel));
    EXPECT_FALSE(Shown(colors->bgSelectorPanel));
}

TEST_F(ColorModelTest, UnknownSlotNamesSelectNothing) {
    colors->ToggleFCP();  // palette colour 1 chosen
    colors->ColClicked("purple");
    EXPECT_EQ(colors->selectedCol, "col1") << "an unknown name leaves the choice alone...";
    EXPECT_FALSE(Shown(colors->col1HL)) << "...but hides the highlights, as pressing does";
    // Unlike "purple", the name "null" is understood: it clears the choice.
    colors->ColClicked("null");
    EXPECT_EQ(colors->selectedCol, "null");
}

TEST_F(ColorModelTest, TheColoursTabShowsTheColourSubPanelInPlaceOfTheOthers) {
    ASSERT_TRUE(game->palette.colorTab);
    ASSERT_TRUE(game->selection.rightTopColorSubPanel);
    EXPECT_FALSE(Shown(game->selection.rightTopColorSubPanel));
    game->palette.colorTab->onClick.Raise();
    EXPECT_TRUE(Shown(game->selection.rightTopColorSubPanel));
    // The list holds pointers, so the loop checks the game's own references.
    for (auto* other :
         {&game->selection.rightTopEmptySubPanel, &game->selection.rightTopPieceSubPanel,
          &game->selection.rightTopSpawnSubPanel, &game->selection.pieceWindow})
        EXPECT_FALSE(Shown(*other));
}

TEST_F(ColorModelTest, RandomMarbleColoursFlipAndSaySo) {
    EXPECT_FALSE(colors->GetRandomMarbleCol());
    colors->SetRandomMarbleCol();
    EXPECT_TRUE(colors->GetRandomMarbleCol());
    EXPECT_EQ(Message(), "Random marble colors enabled.");
    colors->SetRandomMarbleCol();
    EXPECT_FALSE(colors->GetRandomMarbleCol());
    EXPECT_EQ(Message(), "Random marble colors disabled.");
}

}  // namespace
