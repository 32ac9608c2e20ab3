/*
 * Checks the wall clocks, which give seconds since 1970, and the frame clocks, which give the
 * length of the next frame. Real time is tested only by bounds; exact values come from clocks that
 * the test sets or feeds itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <vector>

#include "TestSupport.h"
#include "engine/platform/Clocks.h"

using engine::FixedFrameClock;
using engine::LogLevel;
using engine::ManualFrameClock;
using engine::ManualWallClock;
using engine::RealFrameClock;
using engine::SystemWallClock;
using platform_test::LogCapture;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

namespace {

TEST(Clocks, SystemWallClockCountsSecondsNotMilliseconds) {
    const int64_t before = std::time(nullptr);
    const int64_t now = SystemWallClock().EpochSeconds();
    const int64_t after = std::time(nullptr);
    // time() reads the coarse clock, which may lag the precise one by a few milliseconds, so
    // the two can straddle a second boundary: allow that one second, no more.
    EXPECT_GE(now, before);
    EXPECT_LE(now, after + 1);
}

TEST(Clocks, ManualWallClockMovesOnlyWhenTold) {
    ManualWallClock clock(1'700'000'000);
    EXPECT_EQ(clock.EpochSeconds(), 1'700'000'000);
    // Steps add up and may be negative: 1,700,000,000 + 172,800 - 1 = 1,700,172,799.
    clock.Advance(172'800);
    clock.Advance(-1);
    EXPECT_EQ(clock.EpochSeconds(), 1'700'172'799);
    clock.Set(-86'400);  // before 1970 is a valid time
    EXPECT_EQ(clock.EpochSeconds(), -86'400);
}

TEST(Clocks, RealFrameClockStartsAtZeroAndCapsStalls) {
    struct Step {
        int64_t atMs;
        double expected;
    };
    // After the first, each expected value comes from the gap to the reading before it, in
    // seconds. After the stall, 1526 is measured from 1516 and gives 0.010, so the time cut off by
    // the cap is dropped, not paid out later.
    const Step steps[] = {
        {1000, 0},                                 // first frame: nothing measured yet
        {1016, 0.016},                             //
        {1016, 0},                                 // no time passed
        {1516, RealFrameClock::kMaxFrameSeconds},  // a stall
        {1526, 0.010},                             // back to normal afterwards
        {1500, 0},                                 // a clock going back never yields < 0
    };
    size_t index = 0;
    // The lambda holds index by reference, so the loop below moves the time on just by counting
    // up.
    RealFrameClock clock([&] { return steady_clock::time_point(milliseconds(steps[index].atMs)); });
    for (; index < std::size(steps); ++index)
        EXPECT_NEAR(clock.NextFrameSeconds(), steps[index].expected, 1e-9) << "step " << index;
}

TEST(Clocks, RealFrameClockOnTheSteadyClockStaysInRange) {
    RealFrameClock clock;
    EXPECT_EQ(clock.NextFrameSeconds(), 0);
    const double next = clock.NextFrameSeconds();
    EXPECT_GE(next, 0);
    EXPECT_LE(next, RealFrameClock::kMaxFrameSeconds);
}

TEST(Clocks, FixedFrameClockRefusesLengthsThatWouldStopTime) {
    // NaN needs its own case because ordered comparisons with it are false, so a plain seconds <=
    // 0 test would let it through.
    const double bad[] = {0, -0.5, std::nan(""), std::numeric_limits<double>::infinity()};
    for (double seconds : bad) {
        // A new capture for each value, so an earlier message cannot satisfy a later check.
        LogCapture log;
        FixedFrameClock clock(seconds);
        EXPECT_EQ(clock.NextFrameSeconds(), FixedFrameClock::kDefaultSeconds) << seconds;
        EXPECT_TRUE(log.Has(LogLevel::Error, {"Fixed frame length"})) << seconds;
    }
    FixedFrameClock clock(0.5);
    EXPECT_EQ(clock.NextFrameSeconds(), 0.5);
    EXPECT_EQ(clock.NextFrameSeconds(), 0.5);
}

TEST(Clocks, ManualFrameClockRepeatsTheLastLengthSet) {
    ManualFrameClock clock(0.1);
    EXPECT_EQ(clock.NextFrameSeconds(), 0.1);
    clock.Set(0.03);
    EXPECT_EQ(clock.NextFrameSeconds(), 0.03);
    EXPECT_EQ(clock.NextFrameSeconds(), 0.03);
}

}  // namespace
