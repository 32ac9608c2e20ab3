// The save slots and timers on their own: which of the first load, the manual save and the
// autosave rotation fall due, frame by frame, in either mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SaveSlots.h"

namespace core_test {
namespace {

using tumblewick::SaveSlots;

struct TimerFrame {
    float dt;
    bool sandbox;
};

struct SaveTimerCase {
    const char* title;
    bool shopBuilt;
    std::vector<TimerFrame> frames;
    // For each frame: "L" the first load, "S" the manual save, "A" the autosave, "." nothing.
    std::vector<std::string> due;
};

void PrintTo(const SaveTimerCase& c, std::ostream* os) {
    *os << c.title;
}

class SaveTimers : public testing::TestWithParam<SaveTimerCase> {};

TEST_P(SaveTimers, FallDueFrameByFrame) {
    const SaveTimerCase& c = GetParam();
    SaveSlots slots;
    slots.dontLoad = !c.shopBuilt;
    std::vector<std::string> due;
    for (const TimerFrame& frame : c.frames) {
        slots.Advance(frame.dt);
        std::string now;
        if (slots.TakeFirstLoad()) {
            now += "L";
            slots.firstLoadDone = true;
        }
        if (slots.TakeSave()) now += "S";
        if (slots.TakeAutoSave(frame.sandbox)) now += "A";
        due.push_back(now.empty() ? "." : now);
    }
    EXPECT_EQ(due, c.due);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SaveTimers,
    testing::Values(
        SaveTimerCase{
            "NothingRunsBeforeTheShopIsBuilt", false, {{6, false}, {3, false}}, {".", "."}},
        SaveTimerCase{"AnOverdueSaveFollowsTheFirstLoadInItsFrame",
                      true,
                      {{6, false}, {1, false}},
                      {"LS", "."}},
        SaveTimerCase{"TheManualSaveKeepsItsPeriod",
                      true,
                      {{0.2f, false}, {5, false}, {0.1f, false}, {4.8f, false}, {0.3f, false}},
                      {"L", "S", ".", ".", "S"}},
        // The autosave's timer keeps counting in sandbox mode: back in the normal game the
        // rotation that is overdue runs at once.
        SaveTimerCase{"SandboxModeHoldsTheAutosaveBack",
                      true,
                      {{0.2f, true}, {16, true}, {0.1f, false}},
                      {"L", "S", "A"}}),
    [](const testing::TestParamInfo<SaveTimerCase>& info) { return info.param.title; });

}  // namespace
}  // namespace core_test
