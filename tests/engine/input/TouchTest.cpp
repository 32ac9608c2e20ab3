/*
 * Drives the touch list of InputState through InjectTouch, with no SDL events involved. Each table
 * case plays several frames on one InputState: BeginFrame, then that frame's reports, then a
 * comparison of the whole list, written as text by Describe, with the expected string. The tests
 * after the table cover what that text leaves out: positions, the end point of a quick tap, and
 * the handling and logging of bad reports and indices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "tests/engine/platform/TestSupport.h"

namespace {

using engine::InputState;
using engine::TouchPhase;

// Fields follow the argument order of InjectTouch, so a row such as {1, B, 10, 10} reads like the
// call it becomes.
struct TouchEvent {
    int64_t id;
    TouchPhase phase;
    float x;
    float y;
};

// The frame's touches as "id:phase" words in list order, deltas added where they are not zero.
std::string Describe(const InputState& input) {
    std::string out;
    for (int i = 0; i < input.touchCount(); ++i) {
        const engine::Touch t = input.GetTouch(i);
        // The space goes before every word but the first, so a frame without touches gives an
        // empty string, which the table uses for "no touches left".
        if (!out.empty()) out += ' ';
        out += std::to_string(t.id) + ":" + engine::TouchPhaseName(t.phase);
        // Deltas are cut to whole numbers, so table rows should move by whole pixels; a move of
        // 0.5 would print as (0,0).
        if (t.delta != engine::Vec2{})
            out += "(" + std::to_string(static_cast<int>(t.delta.x)) + "," +
                   std::to_string(static_cast<int>(t.delta.y)) + ")";
    }
    return out;
}

struct TouchCase {
    const char* name;
    /// The events of each frame.
    std::vector<std::vector<TouchEvent>> frames;
    /// What the game sees after each frame's events.
    std::vector<std::string> expected;
};

// Names the case in test names and failure messages.
void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << c.name;
}

class TouchPhases : public testing::TestWithParam<TouchCase> {};

TEST_P(TouchPhases, ReportsEachFrame) {
    const TouchCase& c = GetParam();
    // Stops the test on a mismatch, because the loop indexes expected by frame number and would
    // otherwise read past its end.
    ASSERT_EQ(c.frames.size(), c.expected.size());
    InputState input;
    for (size_t f = 0; f < c.frames.size(); ++f) {
        input.BeginFrame();
        for (const TouchEvent& e : c.frames[f]) input.InjectTouch(e.id, e.phase, e.x, e.y);
        EXPECT_EQ(Describe(input), c.expected[f]) << "frame " << f;
    }
}

constexpr auto B = TouchPhase::Began;
constexpr auto M = TouchPhase::Moved;
constexpr auto E = TouchPhase::Ended;
constexpr auto C = TouchPhase::Cancelled;

// A delta runs from the position at the start of the frame, not from the last report: 0,0 to 3,0
// to 5,4 gives (5,4), not (2,4). An ended touch keeps its place in the list for that one frame,
// and later touches move up afterwards. An id is therefore not unique within a frame: when finger
// 1 lifts and lands again, the list holds "1:ended 1:began", and further reports go to the new
// touch.
INSTANTIATE_TEST_SUITE_P(
    Frames, TouchPhases,
    testing::Values(
        TouchCase{"BeganThenStationary", {{{1, B, 10, 10}}, {}}, {"1:began", "1:stationary"}},
        TouchCase{"MovedOnlyInTheFrameItMoved",
                  {{{1, B, 10, 10}}, {{1, M, 15, 10}}, {}},
                  {"1:began", "1:moved(5,0)", "1:stationary"}},
        TouchCase{"MovesOfOneFrameAddUp",
                  {{{1, B, 0, 0}}, {{1, M, 3, 0}, {1, M, 5, 4}}},
                  {"1:began", "1:moved(5,4)"}},
        TouchCase{"AMoveToTheSamePlaceIsStationary",
                  {{{1, B, 10, 10}}, {{1, M, 10, 10}}},
                  {"1:began", "1:stationary"}},
        TouchCase{"EndedForExactlyOneFrame",
                  {{{1, B, 10, 10}}, {{1, E, 12, 10}}, {}},
                  {"1:began", "1:ended(2,0)", ""}},
        TouchCase{"CancelledIsNeverEnded",
                  {{{1, B, 10, 10}}, {{1, C, 10, 10}}, {}},
                  {"1:began", "1:cancelled", ""}},
        TouchCase{"QuickTapBeganThenEndedNextFrame",
                  {{{1, B, 10, 10}, {1, E, 10, 10}}, {}, {}},
                  {"1:began", "1:ended", ""}},
        TouchCase{"QuickCancelBeganThenCancelledNextFrame",
                  {{{1, B, 10, 10}, {1, C, 10, 10}}, {}, {}},
                  {"1:began", "1:cancelled", ""}},
        TouchCase{"ArrivalOrderSurvivesAnEarlierFingerLeaving",
                  {{{1, B, 0, 0}, {2, B, 50, 0}}, {{1, E, 0, 0}, {3, B, 90, 0}}, {}},
                  {"1:began 2:began", "1:ended 2:stationary 3:began", "2:stationary 3:stationary"}},
        TouchCase{"AnIdReusedInTheFrameItEndedIsANewTouch",
                  {{{1, B, 0, 0}}, {{1, E, 0, 0}, {1, B, 40, 0}}, {}},
                  {"1:began", "1:ended 1:began", "1:stationary"}},
        TouchCase{"ReportsAfterTheEndAreIgnored",
                  {{{1, B, 0, 0}}, {{1, E, 0, 0}, {1, M, 9, 9}, {1, E, 9, 9}}, {}},
                  {"1:began", "1:ended", ""}},
        TouchCase{"MovesOfAnUnknownFingerAreIgnored", {{{7, M, 5, 5}, {7, E, 5, 5}}}, {""}}),
    [](const testing::TestParamInfo<TouchCase>& info) { return info.param.name; });

TEST(Touch, PositionAndDeltaFollowTheFinger) {
    InputState input;
    input.BeginFrame();
    input.InjectTouch(4, TouchPhase::Began, 100, 200);
    input.BeginFrame();
    input.InjectTouch(4, TouchPhase::Moved, 130, 180);
    const engine::Touch t = input.GetTouch(0);
    EXPECT_EQ(t.id, 4);
    EXPECT_EQ(t.position, (engine::Vec2{130, 180}));
    // 130 - 100 = 30 and 180 - 200 = -20. InjectTouch takes final coordinates and does no flip or
    // scaling of its own.
    EXPECT_EQ(t.delta, (engine::Vec2{30, -20}));
}

TEST(Touch, QuickTapKeepsItsEndPosition) {
    InputState input;
    input.BeginFrame();
    input.InjectTouch(1, TouchPhase::Began, 10, 10);
    input.InjectTouch(1, TouchPhase::Ended, 14, 13);
    // The position follows the end report at once, although the Ended phase waits for the next
    // frame.
    EXPECT_EQ(input.GetTouch(0).position, (engine::Vec2{14, 13}));
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, (engine::Vec2{14, 13}));
}

TEST(Touch, BadReportsAndIndicesAreLoggedNotFatal) {
    platform_test::LogCapture log;
    InputState input;
    input.BeginFrame();
    // Stationary is what a touch becomes when a frame brings no report of it, so it is not
    // accepted as a report: nothing is added and a warning is logged.
    input.InjectTouch(1, TouchPhase::Stationary, 0, 0);
    EXPECT_EQ(input.touchCount(), 0);
    input.InjectTouch(2, TouchPhase::Began, 0, 0);
    input.InjectTouch(2, TouchPhase::Began, 5, 0);  // a lost end: still one touch
    // The second Began acts as a move of the touch already there: the phase stays Began and the
    // delta is 5 - 0 = 5.
    EXPECT_EQ(Describe(input), "2:began(5,0)");
    // The list holds one touch, so index 3 is out of range; the caller gets a zeroed touch and a
    // warning rather than a crash.
    const engine::Touch missing = input.GetTouch(3);
    EXPECT_EQ(missing.id, 0);
    EXPECT_EQ(missing.position, engine::Vec2{});
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"stationary"})) << log.Dump();
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"Touch index 3"})) << log.Dump();
}

}  // namespace
