// The bonus pieces' timer on its own: when the first spots are searched and when the pieces move.

#include <gtest/gtest.h>

#include "core/BonusPieces.h"

namespace core_test {
namespace {

using Step = tumblewick::BonusPieces::TimerStep;

struct TimerCase {
    const char* title;
    int64_t lastEpoch;
    int64_t now;
    Step step;
};

void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.title;
}

class BonusTimer : public testing::TestWithParam<TimerCase> {};

TEST_P(BonusTimer, StepsAtTheRightMoment) {
    const TimerCase& c = GetParam();
    EXPECT_EQ(tumblewick::BonusPieces::StepAt(c.lastEpoch, c.now, 86400), c.step);
}

constexpr int64_t kMoved = 1'700'000'000;

INSTANTIATE_TEST_SUITE_P(
    Moments, BonusTimer,
    testing::Values(TimerCase{"NeverMovedSearchesFirstSpots", 0, kMoved, Step::FirstSpots},
                    TimerCase{"ANegativeEpochCountsAsNever", -5, kMoved, Step::FirstSpots},
                    TimerCase{"AHourAfterAMoveWaits", kMoved, kMoved + 3600, Step::Wait},
                    TimerCase{"ExactlyADayLaterStillWaits", kMoved, kMoved + 86400, Step::Wait},
                    TimerCase{"ASecondPastADayMoves", kMoved, kMoved + 86401, Step::Move},
                    // A clock set back leaves the pieces where they are.
                    TimerCase{"AClockSetBackWaits", kMoved, kMoved - 86401, Step::Wait}),
    [](const testing::TestParamInfo<TimerCase>& info) { return info.param.title; });

}  // namespace
}  // namespace core_test
