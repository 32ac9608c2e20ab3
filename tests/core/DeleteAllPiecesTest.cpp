// The delete-everything prompt: yes refunds and removes every placed piece and says so, no only
// closes the prompt.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "tests/pieces/ShopFixture.h"

namespace finishing_test {
namespace {

constexpr const char* kPrompt = "UI Canvas/Pop Up Panel Canvas/Delete All Pieces Prompt Panel";

class DeleteAllPiecesTest : public shop_test::ShopTest {
protected:
    // Opens the prompt from the options window, as a player does, and clicks one of its buttons.
    void Answer(const std::string& button) {
        game->CloseAllPanels();
        game->PopUpPanel("Advanced Options Panel");
        Get<engine::Button>(
            "UI Canvas/Pop Up Panel Canvas/Advanced Options Panel/Delete All Button")
            .onClick.Raise();
        ASSERT_TRUE(Object(kPrompt).activeSelf());
        Get<engine::Button>(std::string(kPrompt) + "/" + button).onClick.Raise();
        engine.RunFrame(0.1);
    }
    size_t PlacedPieces() { return engine.FindGameObjectsWithTag("slideTag").size(); }
};

TEST_F(DeleteAllPiecesTest, YesRefundsEveryPieceClosesThePromptAndSaysSo) {
    wallet->totalPoints = 10000;
    // Two types at rising prices: each piece must give back what its type last cost.
    for (const char* code : {"ID002", "ID002", "ID002", "ID003", "ID003"}) Buy(code);
    ASSERT_EQ(PlacedPieces(), 5u);
    ASSERT_LT(wallet->totalPoints, 10000 - 700);
    game->SelectSlide(*Pieces("ID003").front());

    ASSERT_TRUE(Get<engine::Button>(std::string(kPrompt) + "/Yes Button").interactable);
    Answer("Yes Button");

    EXPECT_EQ(PlacedPieces(), 0u);
    EXPECT_TRUE(game->registry.pieceData.empty());
    EXPECT_EQ(game->NumOfFirstPiece(), 0);
    EXPECT_DOUBLE_EQ(wallet->totalPoints, 10000);
    EXPECT_EQ(game->GetSelectedSlide(), nullptr);
    EXPECT_FALSE(game->GetPanelActive());
    EXPECT_EQ(Message(), "All Pieces Deleted");
    // The shop starts over: the next piece costs what the first one did.
    EXPECT_EQ(Buy("ID003"), 234);
}

TEST_F(DeleteAllPiecesTest, YesOnAnEmptyFieldStillAnswers) {
    Answer("Yes Button");
    EXPECT_FALSE(game->GetPanelActive());
    EXPECT_EQ(Message(), "All Pieces Deleted");
}

TEST_F(DeleteAllPiecesTest, NoClosesThePromptAndKeepsThePieces) {
    wallet->totalPoints = 1000;
    Buy("ID003");
    const double points = wallet->totalPoints;
    Answer("No Button");
    EXPECT_EQ(PlacedPieces(), 1u);
    EXPECT_DOUBLE_EQ(wallet->totalPoints, points);
    EXPECT_FALSE(game->GetPanelActive());
    EXPECT_NE(Message(), "All Pieces Deleted");
}

}  // namespace
}  // namespace finishing_test
