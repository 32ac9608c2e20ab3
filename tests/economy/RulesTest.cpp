// The game's rules of prices and earnings, row by row: what a piece costs as pieces come and go,
// what a marble earns for pieces and at the goal, and what Jacks add.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "economy/JackFactor.h"
#include "economy/MarbleScoring.h"
#include "economy/PiecePrice.h"

namespace tumblewick {
namespace {

const char* StepName(PriceStep step) {
    switch (step) {
        case PriceStep::Dispenser:
            return "dispenser";
        case PriceStep::StarterSlide:
            return "starter slide";
        case PriceStep::Doubling:
            break;
    }
    return "doubling";
}

enum Change { kAdded, kRemoved };

struct PriceRow {
    Change change;
    PriceStep step;
    double price;
    // The pieces of the type on the field after the change: counting the piece just bought or
    // recreated from a save, without the piece just deleted.
    int owned;
    double next;
};

TEST(PiecePrice, APriceStepsUpWithEachPieceAddedAndBackToWhatItCostWithEachRemoved) {
    const PriceRow rows[] = {
        {kAdded, PriceStep::Dispenser, 0, 1, 50000},
        {kAdded, PriceStep::Dispenser, 50000, 2, 2.5e8},
        {kAdded, PriceStep::Dispenser, 2.5e8, 3, 1.25e12},
        {kAdded, PriceStep::Dispenser, 1.25e12, 4, 6.25e15},
        {kAdded, PriceStep::Dispenser, 6.25e15, 5, kSoldOutPrice},
        {kAdded, PriceStep::Dispenser, 3, 1, 50000},  // the demo's first dispenser costs 3
        {kAdded, PriceStep::Dispenser, 0, 0, 0},      // a saved one that could not be recreated
        {kAdded, PriceStep::StarterSlide, 0, 1, 10},
        {kAdded, PriceStep::StarterSlide, 10, 2, 20},
        {kAdded, PriceStep::StarterSlide, 20, 3, 40},
        {kAdded, PriceStep::StarterSlide, 0, 0, 0},
        {kAdded, PriceStep::Doubling, 234, 0, 468},
        {kAdded, PriceStep::Doubling, 0, 0, 0},  // sandbox pieces stay free
        {kRemoved, PriceStep::Dispenser, 50000, 0, 0},
        {kRemoved, PriceStep::Dispenser, 2.5e8, 1, 50000},
        {kRemoved, PriceStep::Dispenser, 1.25e12, 2, 2.5e8},
        {kRemoved, PriceStep::Dispenser, 6.25e15, 3, 1.25e12},
        {kRemoved, PriceStep::Dispenser, kSoldOutPrice, 4, 6.25e15},
        {kRemoved, PriceStep::StarterSlide, 10, 0, 0},
        {kRemoved, PriceStep::StarterSlide, 20, 1, 10},
        {kRemoved, PriceStep::StarterSlide, 40, 2, 20},
        {kRemoved, PriceStep::Doubling, 936, 0, 468},
    };
    for (const PriceRow& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << (row.change == kAdded ? "added " : "removed ") << StepName(row.step)
                     << " at " << row.price << ", " << row.owned << " on the field");
        const double next = row.change == kAdded
                                ? PriceAfterAdding(row.step, row.price, row.owned, {})
                                : PriceAfterRemoving(row.step, row.price, row.owned, {});
        EXPECT_EQ(next, row.next);
    }
}

TEST(PiecePrice, AButtonsOwnDispenserProgressionIsFollowedBothWays) {
    const DispenserPricing three{3, 100, 10};
    EXPECT_EQ(PriceAfterAdding(PriceStep::Dispenser, 0, 1, three), 100);
    EXPECT_EQ(PriceAfterAdding(PriceStep::Dispenser, 100, 2, three), 1000);
    EXPECT_EQ(PriceAfterAdding(PriceStep::Dispenser, 1000, 3, three), kSoldOutPrice);
    // Back from sold out comes the price the last dispenser cost.
    EXPECT_EQ(PriceAfterRemoving(PriceStep::Dispenser, kSoldOutPrice, 2, three), 1000);
    EXPECT_EQ(PriceAfterRemoving(PriceStep::Dispenser, 1000, 1, three), 100);
}

struct PayoutRow {
    double accumulated;
    double passed;
    double onField;
    double payout;
};

TEST(MarbleScoring, TheGoalPaysTwiceForAFullLapLessForMoreOrFewer) {
    const PayoutRow rows[] = {
        {6, 3, 10, 3.6},   // 6 × 2 × (1 − 7/10)
        {6, 10, 10, 12},   // exactly the field: twice the points
        {6, 19, 10, 1.2},  // the most a marble can count: 2/10 of twice the points
        {6, 0, 10, 0},    {6, 1, 1, 12}, {0, 5, 5, 0},
        {6, 3, 0, 0},  // no field at all pays nothing rather than dividing by zero
    };
    for (const PayoutRow& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.accumulated << " over " << row.passed << " of " << row.onField);
        EXPECT_NEAR(GoalPayout(row.accumulated, row.passed, row.onField), row.payout, 1e-12);
    }
}

TEST(MarbleScoring, PiecesPassedStopOneShortOfTwoLaps) {
    const struct {
        double passed;
        double onField;
        double after;
    } rows[] = {{0, 10, 1}, {18, 10, 19}, {19, 10, 19}, {0, 1, 1}, {1, 1, 1}, {0, 0, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(PiecesPassedAfterOneMore(row.passed, row.onField), row.after)
            << row.passed << " of " << row.onField;
}

TEST(MarbleScoring, APieceEarnsItsBasePointsTimesTheLevelSquaredDoubledWhenGolden) {
    EXPECT_EQ(PointsPerPass(8, 1), 8);
    EXPECT_EQ(PointsPerPass(8, 3), 72);
    EXPECT_EQ(PiecePoints(72, false, 2), 72);
    EXPECT_EQ(PiecePoints(72, true, 2), 144);
    EXPECT_EQ(CreditablePoints(-3), 1);
    EXPECT_EQ(CreditablePoints(0), 0);
    EXPECT_EQ(CreditablePoints(3.6), 3.6);
}

TEST(JackFactor, EachJackAddsFivePercentOnTopOfTheEarnings) {
    const struct {
        int jacks;
        double factor;
        int64_t percent;
    } rows[] = {{0, 1, 0}, {-3, 1, 0}, {1, 1.05, 5}, {5, 1.25, 25}, {40, 3, 200}, {60, 4, 300}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.jacks);
        EXPECT_DOUBLE_EQ(JackFactor(row.jacks), row.factor);
        EXPECT_EQ(JackBoostPercent(JackFactor(row.jacks)), row.percent);
    }
}

TEST(JackFactor, CreditsCountThePointTwiceTimesTheBoostAndTheJacks) {
    EXPECT_EQ(CreditedPoints(10, 1, 1), 20);
    EXPECT_EQ(CreditedPoints(10, 2, 1), 40);
    EXPECT_EQ(CreditedPoints(10, 2, JackFactor(40)), 120);
    EXPECT_EQ(PreJackPoints(10, 2), 20);
}

struct Entitlement {
    double perSecond;
    int jacks;
};

TEST(JackFactor, OneJackPerBillionAPointsSecondThenThousandsPerThreeDecades) {
    const Entitlement rows[] = {
        {0, 0},         {-5e10, 0}, {1e9, 0},       {1.5e9, 1},   {5e9, 5},       {2.5e11, 250},
        {9.99e11, 999}, {1e12, 0},  {2.5e12, 1002}, {1e15, 1000}, {7.5e15, 2007}, {1e99, 29000},
    };
    for (const Entitlement& row : rows) {
        SCOPED_TRACE(row.perSecond);
        EXPECT_EQ(JacksEntitled(row.perSecond), row.jacks);
    }
    EXPECT_EQ(JacksEntitled(1e100), std::nullopt);
    EXPECT_EQ(JacksEntitled(std::nan("")), 0);
}

}  // namespace
}  // namespace tumblewick
