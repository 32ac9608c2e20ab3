// The dispenser sub-panel: what it says at the marble-limit cap and below it, and the scene in
// which dispensers show the piece sub-panel instead.

#include <gtest/gtest.h>

#include "economy/Wallet.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "marbles/BallSpawnerScript.h"
#include "pieces/ButtonFXScript.h"
#include "pieces/PieceSpawner.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/core/EditingFixture.h"

namespace editing_test {
namespace {

using tumblewick::SlideScript;

// The inherited constructors let FromOneSetUp hand in the kept session. Each shared case then runs
// in a copy of the process, so the dispensers, wallet totals and sandbox mode it leaves behind
// need no undoing.
class DispenserPanelTest : public EditingTest {
protected:
    using EditingTest::EditingTest;

    // Makes a dispenser at the origin and returns it deselected, so that a case can first change
    // its limit, level or mode and then fill the panel by selecting it.
    SlideScript& Dispenser() {
        auto* spawner = engine.FindWithTag("spawnerTag")->GetComponent<tumblewick::PieceSpawner>();
        spawner->SpawnPiece("ID000", false, {0, 0, 0}, {1, 1, 1}, 1, 1, 1, false, {}, {}, {},
                            false);
        // Spawning leaves the new piece selected, which is how it is found here; it must be read
        // before the deselection below clears it.
        SlideScript* piece = game->selectedSlide.Get();
        game->DeSelectSlide(false);
        Frame();
        return *piece;
    }
    // An unset text reads as "?", so a missing reference fails the comparison instead of crashing
    // the case.
    std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text : "?"; }
};

SHARED_SCENE_TEST_F(DispenserPanelTest, BelowTheCapTheLimitButtonOffersOneMoreAtItsPrice) {
    SlideScript& dispenser = Dispenser();
    auto* balls =
        dispenser.gameObject().GetComponentInChildren<tumblewick::BallSpawnerScript>(true);
    ASSERT_NE(balls, nullptr);
    // Nine is the last value below the cap: the panel still offers "+1" here, while at ten it says
    // maximum. It is set before the selection, which writes the texts.
    balls->maxBalls = 9;
    game->SelectSlide(dispenser);
    EXPECT_EQ(game->dispenserPanel.ballSpawner.Get(), balls);
    EXPECT_TRUE(game->selection.rightTopSpawnSubPanel->activeSelf());
    EXPECT_TRUE(game->dispenserPanel.theSpawnRandomizer->activeSelf());
    EXPECT_EQ(TextOf(game->dispenserPanel.theWordMarbles), " Max Marbles");
    EXPECT_EQ(TextOf(game->dispenserPanel.theBallUpgradeNumberText), "+1");
    EXPECT_EQ(TextOf(game->dispenserPanel.theBallLimitText), "9");
    // The expected price is asked of the spawner itself, so this checks the panel's wording and
    // notation, not the price formula.
    EXPECT_EQ(
        TextOf(game->dispenserPanel.theBallLimitPriceText),
        "$" + tumblewick::Wallet::shortNotation(static_cast<double>(balls->GetBallLimitPrice())));
    // What is remembered is the piece's own object, not the child that carries the spawner.
    EXPECT_EQ(game->lastSpawnSelected.Get(), &dispenser.gameObject());
}

SHARED_SCENE_TEST_F(DispenserPanelTest, AtTheCapTheLimitButtonSaysMaximum) {
    SlideScript& dispenser = Dispenser();
    auto* balls =
        dispenser.gameObject().GetComponentInChildren<tumblewick::BallSpawnerScript>(true);
    ASSERT_NE(balls, nullptr);
    balls->maxBalls = 10;
    game->SelectSlide(dispenser);
    // The texts are compared exactly, leading spaces included: two here, one before "Max Marbles".
    EXPECT_EQ(TextOf(game->dispenserPanel.theWordMarbles), "  Maximum");
    EXPECT_EQ(TextOf(game->dispenserPanel.theBallLimitPriceText), "Marbles!");
    EXPECT_EQ(TextOf(game->dispenserPanel.theBallUpgradeNumberText), "");
    EXPECT_EQ(TextOf(game->dispenserPanel.theBallLimitText), "10");
}

SHARED_SCENE_TEST_F(DispenserPanelTest, InSandboxModeTheLimitIsFree) {
    SlideScript& dispenser = Dispenser();
    auto* balls =
        dispenser.gameObject().GetComponentInChildren<tumblewick::BallSpawnerScript>(true);
    // Five is below the cap, so the price line has a price to replace with "Free" rather than the
    // maximum wording.
    balls->maxBalls = 5;
    game->sandboxMode = true;
    game->SelectSlide(dispenser);
    EXPECT_EQ(TextOf(game->dispenserPanel.theBallLimitPriceText), "Free");
}

SHARED_SCENE_TEST_F(DispenserPanelTest, TheRateSliderCannotPassTheBoughtLevel) {
    SlideScript& dispenser = Dispenser();
    auto* balls =
        dispenser.gameObject().GetComponentInChildren<tumblewick::BallSpawnerScript>(true);
    balls->maxRateLevel = 3;
    game->SelectSlide(dispenser);
    // With level 3 bought, asking for 6 must leave both the slider and the spawner at 3.
    game->dispenserPanel.theSpawnSlider->SetValue(6);
    EXPECT_EQ(game->dispenserPanel.theSpawnSlider->value(), 3);
    EXPECT_EQ(balls->currentRateLevel, 3);
}

SHARED_SCENE_TEST_F(DispenserPanelTest, TheReleasedCountOnlyFollowsTheSelectedDispenser) {
    SlideScript& first = Dispenser();
    SlideScript& second = Dispenser();
    game->SelectSlide(first);
    auto* selected = first.gameObject().GetComponentInChildren<tumblewick::BallSpawnerScript>(true);
    auto* other = second.gameObject().GetComponentInChildren<tumblewick::BallSpawnerScript>(true);
    // The selected dispenser's count of 4 is shown; the other's 7, reported afterwards, must not
    // overwrite it.
    game->UpdateSpawnedBallText(*selected, 4);
    game->UpdateSpawnedBallText(*other, 7);
    EXPECT_EQ(TextOf(game->dispenserPanel.theBallsSpawnedNumberText), "4");
}

SHARED_SCENE_TEST_F(DispenserPanelTest, TheRandomiserSwitchSetsTheDispenserAndExplainsItself) {
    SlideScript& dispenser = Dispenser();
    auto* balls =
        dispenser.gameObject().GetComponentInChildren<tumblewick::BallSpawnerScript>(true);
    game->SelectSlide(dispenser);
    auto* randomiser = game->dispenserPanel.theSpawnRandomizer->GetComponent<engine::Toggle>();
    ASSERT_NE(randomiser, nullptr);
    // No frame runs between the switch and the checks, so the spawner's flag and the message must
    // both change within the call.
    randomiser->SetIsOn(true);
    EXPECT_TRUE(balls->spawnRNG);
    EXPECT_EQ(Message(), "Marbles dispense randomly");
    randomiser->SetIsOn(false);
    EXPECT_FALSE(balls->spawnRNG);
    EXPECT_EQ(Message(), "Marbles dispense normally");
}

SHARED_SCENE_TEST_F(DispenserPanelTest, BuyingAHigherLimitRefreshesTheTexts) {
    SlideScript& dispenser = Dispenser();
    auto* balls =
        dispenser.gameObject().GetComponentInChildren<tumblewick::BallSpawnerScript>(true);
    // Enough points that the purchase cannot fail for want of money.
    game->gameObject().GetComponent<tumblewick::Wallet>()->SetPoints(1e12);
    game->SelectSlide(dispenser);
    const int before = balls->maxBalls;
    game->upgradeMaxBallLimit();
    EXPECT_EQ(balls->maxBalls, before + 1);
    EXPECT_EQ(TextOf(game->dispenserPanel.theBallLimitText), std::to_string(before + 1));
    // The price is read again after the purchase, so the text must match the spawner's new state,
    // not the price just paid.
    EXPECT_EQ(
        TextOf(game->dispenserPanel.theBallLimitPriceText),
        "$" + tumblewick::Wallet::shortNotation(static_cast<double>(balls->GetBallLimitPrice())));
}

SHARED_SCENE_TEST_F(DispenserPanelTest, TheLimitButtonFollowsEveryChangeOfTheWallet) {
    SlideScript& dispenser = Dispenser();
    auto* wallet = game->gameObject().GetComponent<tumblewick::Wallet>();
    auto* look =
        game->dispenserPanel.theMaxBallUpgrader->GetComponent<tumblewick::ButtonFXScript>();
    ASSERT_NE(look, nullptr);
    // Emptied before the selection, so the button has to be grey as soon as the panel shows.
    wallet->SetPoints(0);
    game->SelectSlide(dispenser);
    EXPECT_TRUE(look->greyed);
    // Earned, spent and given back: the button hears each change of the total from the wallet.
    wallet->addPoints(1e6);
    EXPECT_FALSE(look->greyed);
    // Spending the whole total brings it back to zero, where the button cannot be afforded.
    // Nothing reselects the dispenser or runs a frame in between.
    ASSERT_TRUE(wallet->SpendPoints(wallet->GetPoints()));
    EXPECT_TRUE(look->greyed);
    wallet->RefundPoints(1e6);
    EXPECT_FALSE(look->greyed);
}

// Stands on the plain scene fixture because it needs a scene loaded under another name, which the
// kept set-up cannot give. Its constructor releases any kept scene first.
class BetaSceneTest : public core_test::GameSceneTest {};

TEST_F(BetaSceneTest, ADispenserInTheBetaSceneShowsThePieceSubPanel) {
    // The content is the same game scene; only the name differs, so the choice of sub-panel must
    // follow from the name.
    Start("Beta Scene");
    auto* spawner = engine.FindWithTag("spawnerTag")->GetComponent<tumblewick::PieceSpawner>();
    spawner->SpawnPiece("ID000", false, {0, 0, 0}, {1, 1, 1}, 1, 1, 1, false, {}, {}, {}, false);
    // Here the selection made by spawning is kept, and the panel is checked as that left it.
    SlideScript* dispenser = game->selectedSlide.Get();
    ASSERT_NE(dispenser, nullptr);
    EXPECT_TRUE(game->selection.rightTopPieceSubPanel->activeSelf());
    EXPECT_FALSE(game->selection.rightTopSpawnSubPanel->activeSelf());
    // The dispenser panel must not have taken up a spawner, even though the selected piece is a
    // dispenser.
    EXPECT_FALSE(game->dispenserPanel.ballSpawner);
}

}  // namespace
}  // namespace editing_test
