// The bonus pieces' timer on its own: when the first spots are searched and when the pieces move.

#include <gtest/gtest.h>

#include "core/BonusPieces.h"

namespace core_test {
namespace {

using BonusStep = tumblewick::BonusPieces::TimerStep;

struct BonusTimerCase {
    const char* title;
    int64_t lastEpoch;
    int64_t now;
    BonusStep step;
};

void PrintTo(const BonusTimerCase& c, std::ostream* os) {
    *os << c.title;
}

class BonusTimer : public testing::TestWithParam<BonusTimerCase> {};

TEST_P(BonusTimer, StepsAtTheRightMoment) {
    const BonusTimerCase& c = GetParam();
    EXPECT_EQ(tumblewick::BonusPieces::StepAt(c.lastEpoch, c.now, 86400), c.step);
}

constexpr int64_t kLastMove = 1'700'000'000;

INSTANTIATE_TEST_SUITE_P(
    Moments, BonusTimer,
    testing::Values(
        BonusTimerCase{"NeverMovedSearchesFirstSpots", 0, kLastMove, BonusStep::FirstSpots},
        BonusTimerCase{"ANegativeEpochCountsAsNever", -5, kLastMove, BonusStep::FirstSpots},
        BonusTimerCase{"AHourAfterAMoveWaits", kLastMove, kLastMove + 3600, BonusStep::Wait},
        BonusTimerCase{"ExactlyADayLaterStillWaits", kLastMove, kLastMove + 86400, BonusStep::Wait},
        BonusTimerCase{"ASecondPastADayMoves", kLastMove, kLastMove + 86401, BonusStep::Move},
        // A clock set back leaves the pieces where they are.
        BonusTimerCase{"AClockSetBackWaits", kLastMove, kLastMove - 86401, BonusStep::Wait}),
    [](const testing::TestParamInfo<BonusTimerCase>& info) { return info.param.title; });

}  // namespace
}  // namespace core_test
