#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::WaitSeconds;
using testing::ElementsAre;

namespace {

class Owner : public Component {};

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
    EXPECT_THAT(log, ElementsAre("start@1"));
    e.RunFrame(1.0 / 60);  // frame 2
    EXPECT_THAT(log, ElementsAre("start@1", "next@2"));
    RunSeconds(e, 0.49);
    EXPECT_EQ(log.size(), 2u);
    RunSeconds(e, 0.05);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2], "half a second later@32");  // 2 + 30 frames of 1/60 s
}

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

}  // namespace
