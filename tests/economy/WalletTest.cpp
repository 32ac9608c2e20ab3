#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/economy/WalletFixture.h"

namespace {

using economy_test::WalletTest;
using tumblewick::Wallet;

// The weights are floats widened to double, so they differ slightly from 0.8 and 0.2. The exact
// comparisons below would fail with plain double literals.
constexpr double kKeep = static_cast<double>(0.8f);
constexpr double kNew = static_cast<double>(0.2f);

TEST_F(WalletTest, AFreshWalletHoldsFifteenWithNeutralMultipliers) {
    EXPECT_EQ(wallet->GetPoints(), 15);
    EXPECT_EQ(wallet->boostMP, 1);
    EXPECT_EQ(wallet->jackMP, 1);
    EXPECT_EQ(wallet->GetJacks(), 0);
}

struct Credit {
    int jacks;
    double boost;
    double points;
    double added;
};

TEST_F(WalletTest, CreditsCountTheBoostAndTheJackMultiplier) {
    const Credit credits[] = {
        {0, 1, 10, 20},      // no Jacks: the base rate counts a point twice
        {0, 2, 10, 40},      // the income boost doubles everything
        {40, 2, 10, 120},    // 40 Jacks add 200%: 10 x 2 x 2 x (1 + 40 x 0.05)
        {5, 1, 10, 25},      // the first Jacks raise earnings too: 5 add 25%
        {1, 1, 1000, 2100},  // one Jack is 5%
    };
    for (const Credit& c : credits) {
        SCOPED_TRACE(testing::Message() << c.jacks << " Jacks, boost " << c.boost);
        wallet->jackMP = 1;
        wallet->SetJacks(c.jacks);
        wallet->BoostPoints(c.boost);
        wallet->preJackAverage = 0;
        double before = wallet->GetPoints();
        wallet->addPoints(c.points);
        EXPECT_DOUBLE_EQ(wallet->GetPoints() - before, c.added);
        EXPECT_DOUBLE_EQ(wallet->preJackAverage, c.boost * c.points);
    }
}

TEST_F(WalletTest, TheJackMultiplierFollowsTheJacksSet) {
    wallet->SetJacks(0);
    EXPECT_EQ(wallet->jackMP, 1);
    wallet->SetJacks(60);
    EXPECT_EQ(wallet->jackMP, 4);
    // A save without Jacks earns like one: the multiplier of the last save does not linger.
    wallet->SetJacks(0);
    EXPECT_EQ(wallet->GetJacks(), 0);
    EXPECT_EQ(wallet->jackMP, 1);
}

TEST_F(WalletTest, SpendingTakesOnlyWhatIsThere) {
    EXPECT_FALSE(wallet->SpendPoints(15.0001));
    EXPECT_EQ(wallet->GetPoints(), 15);
    // Comparisons with NaN are false, so a test for "more than the total" alone would let it
    // through.
    EXPECT_FALSE(wallet->SpendPoints(std::nan("")));
    EXPECT_FALSE(wallet->SpendPoints(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(wallet->GetPoints(), 15);
    EXPECT_TRUE(wallet->SpendPoints(15));
    EXPECT_EQ(wallet->GetPoints(), 0);
    EXPECT_FALSE(wallet->SpendPoints(0.0001));
}

TEST_F(WalletTest, EveryChangeOfTheTotalAnnouncesItself) {
    int checks = 0;
    // The event is shared by the whole class and the handler refers to a local counter, so it must
    // be unsubscribed before the test ends.
    auto token = Wallet::PointsCheck.Subscribe([&checks] { ++checks; });
    wallet->addPoints(1);
    wallet->SpendPoints(1);
    wallet->SpendPoints(1e9);  // refused: nothing to announce
    wallet->RefundPoints(1);
    wallet->SetPoints(7);
    wallet->RefundOffset(1);  // the baseline only
    Wallet::PointsCheck.Unsubscribe(token);
    EXPECT_EQ(checks, 4);
}

TEST_F(WalletTest, TheFirstTickCountsTheStartingPointsAsIncome) {
    Tick();  // the baseline starts at 0, below the 15 a fresh wallet holds
    EXPECT_EQ(wallet->GetAverage(), 15 * kNew);
    EXPECT_EQ(wallet->oldTotalPoints, 15);
}

TEST_F(WalletTest, TicksSmoothWithTheSinglePrecisionWeights) {
    Baseline();
    wallet->addPoints(50);  // 100 points with the Jack multiplier of 1
    Tick();
    EXPECT_EQ(wallet->GetAverage(), 100 * kNew);
    EXPECT_EQ(wallet->jackAverage, 50 * kNew);
    Tick();
    // With no new income the average just decays: 100 points gave 20, and 20 x 0.8 leaves 16.
    EXPECT_EQ(wallet->GetAverage(), 100 * kNew * kKeep);
    EXPECT_EQ(wallet->jackAverage, 50 * kNew * kKeep);
    EXPECT_EQ(wallet->preJackAverage, 0);
}

TEST_F(WalletTest, TicksRunEveryFiveSecondsOnlyWithAPieceOnTheField) {
    wallet->SetPoints(0);
    Frame(0.1);
    wallet->addPoints(50);
    for (int i = 0; i < 100; ++i) Frame(0.1);
    EXPECT_EQ(wallet->GetAverage(), 0);  // no piece: no tick, however long
    wallet->SetPiecesOnField(true);
    Frame(0.1);  // the timer ran out long ago: the first frame with a piece ticks
    EXPECT_EQ(wallet->GetAverage(), 100 * kNew);
    wallet->addPoints(50);
    for (int i = 0; i < 49; ++i) Frame(0.1);  // 4.9 s after the tick
    EXPECT_EQ(wallet->GetAverage(), 100 * kNew);
    // Two frames, because 0.1 is not exact in binary and fifty of them may add up to just under 5
    // s.
    Frame(0.1);
    Frame(0.1);  // past 5 s
    EXPECT_EQ(wallet->GetAverage(), 100 * kNew * kKeep + 100 * kNew);
}

TEST_F(WalletTest, ARefundWithItsOffsetIsNoIncome) {
    Baseline();
    wallet->RefundPoints(500);
    // The offset raises the baseline by the refunded amount, so the tick sees no rise.
    wallet->RefundOffset(500);
    Tick();
    EXPECT_EQ(wallet->GetAverage(), 0);
    // Without the offset the same refund counts as income.
    wallet->RefundPoints(500);
    Tick();
    EXPECT_EQ(wallet->GetAverage(), 500 * kNew);
}

TEST_F(WalletTest, SpendingBetweenTicksIsNeitherIncomeNorLoss) {
    Baseline();
    wallet->addPoints(500);
    Tick();
    ASSERT_EQ(wallet->GetAverage(), 1000 * kNew);
    ASSERT_TRUE(wallet->SpendPoints(900));
    Tick();
    EXPECT_EQ(wallet->GetAverage(), 1000 * kNew * kKeep);
    // Five points credit 10, and spending 50 leaves the total 40 lower. The tick counts this as 0,
    // neither as -40 nor as the 10 earned.
    wallet->addPoints(5);
    ASSERT_TRUE(wallet->SpendPoints(50));  // spent more than earned: the baseline drops first
    Tick();
    EXPECT_EQ(wallet->GetAverage(), 1000 * kNew * kKeep * kKeep);
}

TEST_F(WalletTest, ThreeEmptyTicksInARowClearTheSmoothing) {
    Baseline();
    wallet->addPoints(50);
    Tick();
    Tick();
    Tick();
    EXPECT_GT(wallet->oldAverage, 0);
    EXPECT_GT(wallet->jackAverage, 0);
    wallet->addPoints(1);  // income in between starts the count again
    Tick();
    Tick();
    Tick();
    EXPECT_GT(wallet->oldAverage, 0);
    EXPECT_GT(wallet->oldPreJackAverage, 0);
    // This is the third empty tick since the last income. Without the restart, the two empty ticks
    // before that income would have brought the clearing forward.
    Tick();
    EXPECT_EQ(wallet->zeroCheck, 0);
    EXPECT_EQ(wallet->oldAverage, 0);
    EXPECT_EQ(wallet->jackAverage, 0);
    EXPECT_EQ(wallet->oldPreJackAverage, 0);
    // The shown average is not cleared, only what the next tick builds on.
    EXPECT_GT(wallet->GetAverage(), 0);
    Tick();
    EXPECT_EQ(wallet->GetAverage(), 0);
}

TEST_F(WalletTest, RemovingTheLastPieceStopsTheTicksAndZeroesTheAverage) {
    Baseline();
    wallet->addPoints(50);
    Tick();
    ASSERT_GT(wallet->GetAverage(), 0);
    wallet->SetPiecesOnField(false);
    EXPECT_EQ(wallet->GetAverage(), 0);
    EXPECT_EQ(wallet->oldAverage, 0);
    // These points stay out of the average: even with the timer run out, no tick comes without a
    // piece.
    wallet->addPoints(50);
    wallet->secondTimer = -1;
    Frame(0.1);
    EXPECT_EQ(wallet->GetAverage(), 0);
}

TEST_F(WalletTest, AnIncomeBeyondTheJackTableOffersNothing) {
    // An earlier offer of 12 must not survive. 1e101 points smooth to 2e100 a tick, or 4e99 a
    // second, which has no entitlement, and the tick then clears the offer.
    wallet->tempJacks = 12;
    wallet->SetPiecesOnField(true);
    wallet->addPoints(1e101);
    Tick();
    EXPECT_EQ(wallet->tempJacks, 0);
    wallet->BuyJacks();
    EXPECT_EQ(wallet->GetJacks(), 0);
}

TEST_F(WalletTest, TheFunPageUnlocksOnceAboveFiftyThousand) {
    wallet->SetPoints(50000);
    Frame(0.1);
    EXPECT_TRUE(wallet->checkForFun);
    wallet->SetPoints(50000.5);
    Frame(0.1);
    // The flag drops once the limit is passed, which ends the check.
    EXPECT_FALSE(wallet->checkForFun);
}

}  // namespace
