/*
 * Checks the pay for time away: the seconds since the saved stamp are capped at 48 hours, doubled
 * and cut into whole five-second periods, each paying the given average. The fixture's clock
 * stands still unless a test advances it, so results can be compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/economy/WalletFixture.h"

namespace {

using economy_test::WalletTest;

struct Away {
    int64_t seconds;
    int64_t periods;
};

TEST_F(WalletTest, TimeAwayIsCountedTwiceAndInWholePeriods) {
    // Doubling comes before the division: 8 s give 16 / 5 = 3 periods, where cutting into periods
    // first would give 1 x 2 = 2. The row with -50 puts the stamp in the future.
    const Away rows[] = {
        {0, 0},          {2, 0},          {3, 1},
        {7, 2},          {8, 3},          {600, 240},
        {172800, 69120}, {172801, 69120}, {3 * 86400, 69120},
        {-50, 0},
    };
    for (const Away& row : rows) {
        SCOPED_TRACE(row.seconds);
        wallet->SetPoints(0);
        wallet->IdleTimeCalcs(kNow - row.seconds, 10, 0, false);
        EXPECT_EQ(wallet->GetPoints(), row.periods * 10.0);
        EXPECT_EQ(wallet->oldTotalPoints, wallet->GetPoints());
        EXPECT_EQ(wallet->epocCurrentTime, kNow);
    }
}

TEST_F(WalletTest, TheClockIsReadAtEachComputation) {
    clock.Advance(1000);
    wallet->IdleTimeCalcs(kNow, 1, 0, false);
    EXPECT_EQ(wallet->epocCurrentTime, kNow + 1000);
    EXPECT_EQ(wallet->idleTime, 2000);
}

TEST_F(WalletTest, OfflineTimeTakesTheGivenAverage) {
    wallet->averagePoints = 3;
    wallet->IdleTimeCalcs(kNow - 5, 250, 0, false);
    EXPECT_EQ(wallet->GetAverage(), 250);
    EXPECT_EQ(wallet->oldAverage, 250);
    EXPECT_EQ(wallet->GetPoints(), 15 + 2 * 250);
}

TEST_F(WalletTest, ADamagedSaveEarnsNothingInsteadOfBreakingTheTotal) {
    struct Damaged {
        int64_t oldEpoc;
        double average;
        double points;
    };
    // kNow minus the smallest int64 does not fit an int64, so the cap must be reached without that
    // plain subtraction.
    const Damaged rows[] = {
        {std::numeric_limits<int64_t>::min(), 10, 15 + 69120 * 10.0},  // capped at 48 hours
        {std::numeric_limits<int64_t>::max(), 10, 15},                 // from the far future
        {kNow - 600, std::nan(""), 15},
        {kNow - 600, std::numeric_limits<double>::infinity(), 15},
        {kNow - 600, -100, 15},
    };
    for (const Damaged& row : rows) {
        SCOPED_TRACE(testing::Message() << row.oldEpoc << " " << row.average);
        wallet->SetPoints(15);
        wallet->IdleTimeCalcs(row.oldEpoc, row.average, 0, false);
        EXPECT_EQ(wallet->GetPoints(), row.points);
        // A NaN would fail this comparison too, so the stored average is known to be a number.
        EXPECT_GE(wallet->GetAverage(), 0);
    }
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"offline income", "counts as 0"}));
}

}  // namespace
