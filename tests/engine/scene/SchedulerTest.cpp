/*
 * Exercises the scheduler's timed calls and coroutines: when they run, in which order, and how
 * cancelling, destroying or deactivating their owner stops them. The first tests step a whole
 * engine in frames of 1/60 s, which advances the clock and runs what is due. The SchedulerClock
 * tests set the time of a separate scheduler by hand: calls are registered after At has set the
 * clock, then RunAt moves it on and runs what has fallen due. Callbacks write into locals of the
 * test, which the checks then compare.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::Scheduler;
using engine::WaitSeconds;
using testing::ElementsAre;

namespace {

class Owner : public Component {};

// Rounds to the nearest whole number of frames: 0.49 s gives 29 (29.4 + 0.5, cut off) and 2.01 s
// gives 121. The tests count on these numbers.
void RunSeconds(Engine& e, double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) e.RunFrame(1.0 / 60);
}

TEST(Scheduler, DelayedCallsRunOnceWhenDueInDueOrder) {
    Engine e;
    auto& owner = e.CreateObject("O").AddComponent<Owner>();
    std::vector<std::string> calls;
    e.scheduler().Invoke(owner, 0.5f, [&] { calls.push_back("late"); });
    e.scheduler().Invoke(owner, 0.2f, [&] { calls.push_back("early"); });
    RunSeconds(e, 0.3);
    EXPECT_THAT(calls, ElementsAre("early"));
    RunSeconds(e, 1.0);
    EXPECT_THAT(calls, ElementsAre("early", "late"));
}

TEST(Scheduler, RepeatingCallsKeepTheirPeriodUntilCancelled) {
    Engine e;
    auto& owner = e.CreateObject("O").AddComponent<Owner>();
    int ticks = 0;
    auto id = e.scheduler().InvokeRepeating(owner, 1.0f, 0.5f, [&] { ++ticks; });
    // One frame more than the 120 that make 2 s, so rounding in the sum of 1/60 steps cannot leave
    // the call at 2.0 undone.
    RunSeconds(e, 2.01);  // due at 1.0, 1.5, 2.0
    EXPECT_EQ(ticks, 3);
    e.scheduler().Cancel(id);
    RunSeconds(e, 2.0);
    EXPECT_EQ(ticks, 3);
}

TEST(Scheduler, CallsOfADestroyedOwnerAreDropped) {
    Engine e;
    GameObject& o = e.CreateObject("O");
    auto& owner = o.AddComponent<Owner>();
    bool ran = false;
    e.scheduler().Invoke(owner, 0.1f, [&] { ran = true; });
    e.Destroy(o);
    RunSeconds(e, 1.0);
    EXPECT_FALSE(ran);
}

// The parameters are references kept in the coroutine frame, so the log and the engine have to
// outlive the routine's last resume. The frame count in an entry shows exactly when that stretch
// of the body ran.
Routine Blink(std::vector<std::string>& log, Engine& e) {
    log.push_back("start@" + std::to_string(e.time().frameCount));
    co_await NextFrame{};
    log.push_back("next@" + std::to_string(e.time().frameCount));
    co_await WaitSeconds{0.5f};
    log.push_back("half a second later@" + std::to_string(e.time().frameCount));
}

TEST(Scheduler, RoutinesWaitFramesAndSecondsAndResumeOnTheMainLoop) {
    Engine e;
    auto& owner = e.CreateObject("O").AddComponent<Owner>();
    std::vector<std::string> log;
    e.RunFrame(1.0 / 60);  // frame 1
    e.scheduler().StartRoutine(owner, Blink(log, e));
    // The body up to the first co_await has run inside StartRoutine, without waiting for a frame.
    EXPECT_THAT(log, ElementsAre("start@1"));
    e.RunFrame(1.0 / 60);  // frame 2
    EXPECT_THAT(log, ElementsAre("start@1", "next@2"));
    // 29 frames bring the count to 31, one short of the end of the wait. The next 3 frames go on
    // to 34, yet the entry reads 32 because it is written on resuming.
    RunSeconds(e, 0.49);
    EXPECT_EQ(log.size(), 2u);
    RunSeconds(e, 0.05);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2], "half a second later@32");  // 2 + 30 frames of 1/60 s
}

// Deactivating ends the routine for good and does not just pause it: the wait for the next frame
// would be over in either second, yet the log keeps its start entry alone.
TEST(Scheduler, RoutinesStopWhenTheirObjectIsDeactivated) {
    Engine e;
    GameObject& o = e.CreateObject("O");
    auto& owner = o.AddComponent<Owner>();
    std::vector<std::string> log;
    e.scheduler().StartRoutine(owner, Blink(log, e));
    o.SetActive(false);
    RunSeconds(e, 1.0);
    o.SetActive(true);
    RunSeconds(e, 1.0);
    EXPECT_EQ(log.size(), 1u);
}

TEST(Scheduler, ACallMadeByACallWaitsForTheNextFrame) {
    Engine e;
    auto& owner = e.CreateObject("O").AddComponent<Owner>();
    int depth = 0;
    // Captures itself by reference, so it must stay alive for as long as a pending call may run.
    // With a delay of 0 the new call is due at once; a pass that took up calls made during it
    // would never end.
    std::function<void()> again = [&] {
        ++depth;
        e.scheduler().Invoke(owner, 0, again);
    };
    e.scheduler().Invoke(owner, 0, again);
    e.RunFrame(1.0 / 60);
    EXPECT_EQ(depth, 1);
    e.RunFrame(1.0 / 60);
    EXPECT_EQ(depth, 2);
}

// The tests below drive a scheduler of their own with a hand-set clock, so that several calls
// fall due in one RunDue; their owners still come from an engine, which makes them resolvable.
struct HandClock {
    // Moves the clock without running anything, so that delays given afterwards count from this
    // time. The frame number rises even when the time stays the same.
    void At(double now) { s.BeginFrame(++frame, now); }
    void RunAt(double now) {
        At(now);
        s.RunDue(0);
    }

    Scheduler s;
    int64_t frame = 0;
};

class SchedulerClock : public testing::Test {
protected:
    // Makes a new object per owner, so cancelling the calls of one leaves another's alone. The
    // engine is a fixture member and outlives the HandClock local to a test.
    Owner& NewOwner() { return e.CreateObject("O").AddComponent<Owner>(); }

    Engine e;
};

struct DueOrderCase {
    std::vector<float> delays;  // call i logs i
    std::vector<int> order;
};

// Equal due times fall back on the order of creation. In the second case calls 1 and 3 are due at
// 0.1, call 4 at 0.2, calls 0 and 2 at 0.3, which gives 1, 3, 4, 0, 2. The twenty equal delays can
// expose a heap or unstable sort that compares due times alone.
TEST_F(SchedulerClock, CallsDueTogetherRunByDueTimeThenCreation) {
    const std::vector<float> twenty(20, 0.5f);
    std::vector<int> creation(20);
    std::iota(creation.begin(), creation.end(), 0);
    const std::vector<DueOrderCase> cases = {
        {twenty, creation},
        {{0.3f, 0.1f, 0.3f, 0.1f, 0.2f}, {1, 3, 4, 0, 2}},
        {{0.0f, 0.7f, 0.0f, 0.7f, 0.0f, 0.7f}, {0, 2, 4, 1, 3, 5}},
        {{0.9f, 0.8f, 0.7f, 0.6f, 0.5f}, {4, 3, 2, 1, 0}},
    };
    for (const auto& c : cases) {
        HandClock clock;
        Owner& owner = NewOwner();
        std::vector<int> log;
        clock.At(0);
        for (int i = 0; i < static_cast<int>(c.delays.size()); ++i)
            clock.s.Invoke(owner, c.delays[i], [&log, i] { log.push_back(i); });
        clock.RunAt(1.0);
        EXPECT_EQ(log, c.order) << "case with " << c.delays.size() << " calls";
    }
}

TEST_F(SchedulerClock, AnEarlierCallOfTheSameRunDueCanCancelALaterOne) {
    enum class How { kCancelOne, kCancelAllOfItsOwner };
    for (How how : {How::kCancelOne, How::kCancelAllOfItsOwner}) {
        HandClock clock;
        Owner& first = NewOwner();
        Owner& victim = NewOwner();
        std::vector<std::string> log;
        clock.At(0);
        // Filled in after the first call is registered; that call captures it by reference and so
        // reads the real id when it runs.
        Scheduler::CallId later = 0;
        clock.s.Invoke(first, 0.1f, [&] {
            log.push_back("first");
            if (how == How::kCancelOne)
                clock.s.Cancel(later);
            else
                clock.s.CancelAll(victim);
        });
        later = clock.s.Invoke(victim, 0.2f, [&] { log.push_back("victim"); });
        clock.s.Invoke(first, 0.3f, [&] { log.push_back("last"); });
        clock.RunAt(1.0);
        EXPECT_THAT(log, ElementsAre("first", "last"));
        EXPECT_FALSE(clock.s.IsInvoking(victim));
    }
}

TEST_F(SchedulerClock, ARepeatingCallCanCancelItselfFromInside) {
    enum class How { kCancelOne, kCancelAllOfItsOwner };
    for (How how : {How::kCancelOne, How::kCancelAllOfItsOwner}) {
        HandClock clock;
        Owner& owner = NewOwner();
        int ticks = 0;
        bool invokingInside = false;
        Scheduler::CallId id = 0;
        clock.At(0);
        // The turns at 0, 1 and 2 run, and the third cancels the call while its own function is
        // still running. The passes at 3 to 6 would raise the count if the scheduler put the call
        // back after it returned.
        id = clock.s.InvokeRepeating(owner, 0, 1.0f, [&] {
            invokingInside = clock.s.IsInvoking(owner);
            if (++ticks < 3) return;
            if (how == How::kCancelOne)
                clock.s.Cancel(id);
            else
                clock.s.CancelAll(owner);
        });
        for (int t = 0; t <= 6; ++t) clock.RunAt(t);
        EXPECT_EQ(ticks, 3);
        EXPECT_TRUE(invokingInside);  // still waiting for its next turn while it runs
        EXPECT_FALSE(clock.s.IsInvoking(owner));
    }
}

// Both calls run in one RunDue. While the first runs, the second still waits and the answer is
// true; while the second runs, nothing is left and it is false.
TEST_F(SchedulerClock, AOnceCallNoLongerCountsAsWaitingWhileItRuns) {
    HandClock clock;
    Owner& owner = NewOwner();
    std::vector<bool> seen;
    clock.At(0);
    clock.s.Invoke(owner, 0.1f, [&] { seen.push_back(clock.s.IsInvoking(owner)); });
    clock.s.Invoke(owner, 0.2f, [&] { seen.push_back(clock.s.IsInvoking(owner)); });
    EXPECT_TRUE(clock.s.IsInvoking(owner));
    clock.RunAt(1.0);
    EXPECT_THAT(seen, ElementsAre(true, false));
    EXPECT_FALSE(clock.s.IsInvoking(owner));
}

// The clock stands still at 10 while RunDue is repeated, and a pass gives at most one tick, so a
// long stall releases no burst of calls. Of the 15 passes, 11 serve the turns at 0 to 10 and the
// last 4 find nothing due, as the next turn is at 11.
TEST_F(SchedulerClock, ARepeatingCallFarBehindCatchesUpOnePeriodPerRunDue) {
    HandClock clock;
    Owner& owner = NewOwner();
    int ticks = 0;
    clock.At(0);
    clock.s.InvokeRepeating(owner, 0, 1.0f, [&] { ++ticks; });
    for (int i = 1; i <= 5; ++i) {
        clock.RunAt(10.0);
        EXPECT_EQ(ticks, i);
    }
    for (int i = 0; i < 10; ++i) clock.RunAt(10.0);
    EXPECT_EQ(ticks, 11);  // due at 0, 1, ..., 10 and no further
}

// Keeps the 86 calls whose index is a multiple of 7 and cancels the other 514 about 100 s or more
// ahead of time. The survivors must still run by due time, however the cancelled ones are cleared
// out.
TEST_F(SchedulerClock, CallsCancelledLongBeforeTheyAreDueDoNotDisturbTheRest) {
    HandClock clock;
    Owner& owner = NewOwner();
    std::vector<int> log;
    clock.At(0);
    std::vector<Scheduler::CallId> ids;
    for (int i = 0; i < 600; ++i)
        ids.push_back(clock.s.Invoke(owner, 100.0f + i, [&log, i] { log.push_back(i); }));
    for (int i = 0; i < 600; ++i)
        if (i % 7 != 0) clock.s.Cancel(ids[i]);
    clock.RunAt(1.0);  // nothing due yet
    EXPECT_TRUE(log.empty());
    clock.RunAt(1000.0);
    std::vector<int> expected;
    for (int i = 0; i < 600; i += 7) expected.push_back(i);
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(clock.s.IsInvoking(owner));
}

// A call without a function is not registered. A NaN period makes the call run once, at 0.2:
// comparisons with NaN are false, so a due time computed from it would upset an ordering by time.
// The calls added in the loop are due half a second after their pass and run in the next one,
// which would reveal a queue left out of order.
TEST_F(SchedulerClock, BadCallsNeitherCrashNorDisturbTheOrderOfOthers) {
    HandClock clock;
    Owner& owner = NewOwner();
    std::vector<std::string> log;
    clock.At(0);
    clock.s.Invoke(owner, 0.1f, nullptr);
    EXPECT_FALSE(clock.s.IsInvoking(owner));
    clock.s.Invoke(owner, 0.3f, [&] { log.push_back("b"); });
    clock.s.InvokeRepeating(owner, 0.2f, std::numeric_limits<float>::quiet_NaN(),
                            [&] { log.push_back("nan"); });
    clock.s.Invoke(owner, 0.1f, [&] { log.push_back("a"); });
    for (int t = 1; t <= 3; ++t) {
        clock.At(t);
        // Takes t by value because it runs in a later pass, when the loop variable has moved on.
        clock.s.Invoke(owner, 0.5f, [&log, t] { log.push_back(std::to_string(t)); });
        clock.s.RunDue(0);
    }
    clock.RunAt(10.0);
    EXPECT_THAT(log, ElementsAre("a", "nan", "b", "1", "2", "3"));
}

// A call whose owner died without the scheduler being told (this scheduler is not the engine's)
// must neither run nor be taken for the calls of a component that later lives at its address,
// which is where the allocator usually puts the next component of the same type.
TEST_F(SchedulerClock, ACallOfADeadOwnerIsNotTakenForANewComponentAtItsAddress) {
    HandClock clock;
    GameObject& o = e.CreateObject("O");
    Owner& dead = o.AddComponent<Owner>();
    std::vector<std::string> log;
    clock.At(0);
    clock.s.Invoke(dead, 0.5f, [&] { log.push_back("dead"); });
    clock.s.InvokeRepeating(dead, 0.5f, 1.0f, [&] { log.push_back("dead repeating"); });
    e.Destroy(dead);
    // Lets a frame pass so that the old component can be gone before the new one is added.
    e.RunFrame(0);
    Owner& reborn = o.AddComponent<Owner>();
    EXPECT_FALSE(clock.s.IsInvoking(reborn));
    clock.s.Invoke(reborn, 0.5f, [&] { log.push_back("reborn"); });
    EXPECT_TRUE(clock.s.IsInvoking(reborn));
    clock.RunAt(1.0);
    EXPECT_THAT(log, ElementsAre("reborn"));
    EXPECT_FALSE(clock.s.IsInvoking(reborn));

    clock.s.Invoke(reborn, 0.5f, [&] { log.push_back("cancelled"); });
    clock.s.CancelAll(reborn);
    EXPECT_FALSE(clock.s.IsInvoking(reborn));
    clock.RunAt(5.0);
    EXPECT_THAT(log, ElementsAre("reborn"));
}

// Never finishes by itself. The count is 1 after starting and grows by 1 per resume.
Routine Ticker(int& resumes) {
    for (;;) {
        ++resumes;
        co_await NextFrame{};
    }
}

struct RoutineCancelCase {
    const char* name;
    bool startedByACallOfTheSameRunDue;  // then still waiting to join the running routines
    bool cancelWholeOwner;
};

TEST_F(SchedulerClock, CancellingARoutineStopsOnlyThatRoutine) {
    const RoutineCancelCase cases[] = {
        {"by id", false, false},
        {"by owner", false, true},
        {"by id, just started", true, false},
        {"by owner, just started", true, true},
    };
    for (const auto& c : cases) {
        HandClock clock;
        Owner& doomed = NewOwner();
        Owner& other = NewOwner();
        int doomedResumes = 0, otherResumes = 0;
        Scheduler::CallId id = 0;
        auto start = [&] { id = clock.s.StartRoutine(doomed, Ticker(doomedResumes)); };
        auto cancel = [&] {
            if (c.cancelWholeOwner)
                clock.s.CancelAll(doomed);
            else
                clock.s.Cancel(id);
        };
        clock.At(0);
        clock.s.StartRoutine(other, Ticker(otherResumes));
        if (c.startedByACallOfTheSameRunDue) {
            // Both calls belong to the other owner, so cancelling the doomed owner's work does not
            // remove them. Due at 0.1 and 0.2, they run in this order within one RunDue.
            clock.s.Invoke(other, 0.1f, start);
            clock.s.Invoke(other, 0.2f, cancel);
            clock.RunAt(1);
        } else {
            start();
            clock.RunAt(1);
            cancel();
        }
        // Taken after the cancel because the cases differ: 2 for a routine already resumed at time
        // 1, 1 for one cancelled in the pass that started it.
        const int atCancel = doomedResumes;
        clock.RunAt(2);
        clock.RunAt(3);
        EXPECT_EQ(doomedResumes, atCancel) << c.name;
        // One run on starting and one resume at each of the times 1, 2 and 3.
        EXPECT_EQ(otherResumes, 4) << c.name;
    }
}

}  // namespace
