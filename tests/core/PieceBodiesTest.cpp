// The physics bodies of placed pieces through the real shop, refund and save: nothing the
// player does leaves a body or a shape behind.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>

#include "core/SaveLoadManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/pieces/ShopFixture.h"

namespace finishing_test {
namespace {

// Two slides and a loop with its secret track and booster, from the shop's first entries.
constexpr const char* kCodes[] = {"ID002", "ID003", "ID005"};

class PieceBodiesTest : public shop_test::ShopTest {
protected:
    int Bodies() { return engine.physics().box2dWorld().GetBodyCount(); }
    int Shapes() { return engine.physics().box2dWorld().GetProxyCount(); }
    void BuyEach() {
        wallet->totalPoints = 1e9;
        for (const char* code : kCodes) Buy(code);
        ASSERT_EQ(engine.FindGameObjectsWithTag("slideTag").size(), std::size(kCodes));
        Run(0.5);
    }
    tumblewick::SaveLoadManager& Saves() {
        return *game->gameObject().GetComponent<tumblewick::SaveLoadManager>();
    }
};

TEST_F(PieceBodiesTest, RefundingEveryPieceLeavesTheWorldAsBeforeTheFirstPurchase) {
    const int bodies = Bodies();
    const int shapes = Shapes();
    BuyEach();
    for (const char* code : kCodes) Pieces(code).front()->DeleteMe(true);
    Run(0.5);
    EXPECT_TRUE(engine.FindGameObjectsWithTag("slideTag").empty());
    EXPECT_EQ(Bodies(), bodies);
    EXPECT_EQ(Shapes(), shapes);
}

TEST_F(PieceBodiesTest, LoadingASaveThatReplacesEveryPieceLeavesNoStrayBody) {
    BuyEach();
    const int bodies = Bodies();
    const int shapes = Shapes();
    Saves().SaveTheGame("ManualSave00");
    FlushSaves();
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE("load " + std::to_string(load));
        ASSERT_TRUE(Saves().LoadTheGame("ManualSave00"));
        Run(0.5);
        EXPECT_EQ(engine.FindGameObjectsWithTag("slideTag").size(), std::size(kCodes));
        EXPECT_EQ(Bodies(), bodies);
        EXPECT_EQ(Shapes(), shapes);
    }
}

}  // namespace
}  // namespace finishing_test
