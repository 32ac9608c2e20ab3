/*
 * Checks the order in which the engine calls components: waking, starting, stepping, disabling,
 * destroying, pausing and quitting. Most tests attach a Recorder, run frames of chosen lengths and
 * compare the shared journal with the expected sequence, clearing it first where earlier entries
 * don't matter. Components hold the journal by reference, so it is declared before the engine and
 * destroyed after it. Frame lengths matter because physics steps are 0.02 s long and time left
 * over carries into later frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/scene/Recorder.h"

using engine::Component;
using engine::Engine;
using engine::GameObject;
using enginetest::Recorder;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

TEST(LifeCycle, AwakeAndOnEnableRunBeforeTheCreatorContinues) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still reports
    Engine e;
    GameObject& o = e.CreateObject("A");
    o.AddComponent<Recorder>(j, "a");
    EXPECT_THAT(j, ElementsAre("a.Awake", "a.OnEnable"));
}

// Start comes just before the component's first step, here FixedUpdate, and is not repeated. The
// two frames of 0.01 s add up to one physics step, which therefore runs in the second of them.
TEST(LifeCycle, OneFrameRunsFixedThenUpdateThenLate) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still reports
    Engine e;
    e.CreateObject("A").AddComponent<Recorder>(j, "a");
    j.clear();
    e.RunFrame(0.02);
    EXPECT_THAT(j, ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
    j.clear();
    e.RunFrame(0.01);  // shorter than a physics step: no FixedUpdate this frame
    EXPECT_THAT(j, ElementsAre("a.Update", "a.LateUpdate"));
    j.clear();
    e.RunFrame(0.01);  // the accumulated time completes a step
    EXPECT_THAT(j, ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

// Sixty frames of 1/60 s make one second, and 1 / 0.02 = 50 steps. The exact count also means that
// rounding in the summed frame times must not lose the last step.
TEST(LifeCycle, SixtyFramesRunFiftyPhysicsStepsPerSecond) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still reports
    Engine e;
    e.CreateObject("A").AddComponent<Recorder>(j, "a");
    for (int i = 0; i < 60; ++i) e.RunFrame(1.0 / 60);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.FixedUpdate"), 50);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.Update"), 60);
    EXPECT_NEAR(e.time().time, 1.0, 1e-9);
}

// Ten seconds would be 500 physics steps, but the options allow 4 per frame. The single step in
// the next 0.02 s frame shows that the backlog is dropped rather than carried over.
TEST(LifeCycle, AStallIsCappedInsteadOfCatchingUpForever) {
    std::vector<std::string> j;
    Engine e(engine::EngineOptions{.maxStepsPerFrame = 4});
    e.CreateObject("A").AddComponent<Recorder>(j, "a");
    e.RunFrame(10.0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.FixedUpdate"), 4);
    j.clear();
    e.RunFrame(0.02);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.FixedUpdate"), 1);
}

// A component that creates another object in its Update: the new one must not run Update in the
// frame that made it, but start in the next.
class Spawner : public Component {
public:
    Spawner(std::vector<std::string>& j) : j_(j) {}
    void Update() override {
        // The new object is awake and enabled by the time AddComponent returns, while the engine
        // is still going through its updates. The flag keeps the second frame from making another
        // "b", which would add entries to the journal.
        if (!done_) gameObject().engine().CreateObject("B").AddComponent<Recorder>(j_, "b");
        done_ = true;
    }

private:
    std::vector<std::string>& j_;
    bool done_ = false;
};

TEST(LifeCycle, ObjectsMadeDuringUpdateStartInTheNextFrame) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still reports
    Engine e;
    e.CreateObject("A").AddComponent<Spawner>(j);
    // Two frames of 0.005 s stay below one physics step, so FixedUpdate doesn't appear in either
    // sequence.
    e.RunFrame(0.005);
    EXPECT_THAT(j, ElementsAre("b.Awake", "b.OnEnable"));  // no steps before Start
    j.clear();
    e.RunFrame(0.005);
    EXPECT_THAT(j, ElementsAre("b.Start", "b.Update", "b.LateUpdate"));
}

// The first frame gets the Start calls out of the way, so the journal then shows only the steps.
// The late pass begins after both objects have been updated, rather than running object by object.
TEST(LifeCycle, LateUpdateFollowsEveryUpdate) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still reports
    Engine e;
    e.CreateObject("A").AddComponent<Recorder>(j, "a");
    e.CreateObject("B").AddComponent<Recorder>(j, "b");
    e.RunFrame(0.005);
    j.clear();
    e.RunFrame(0.005);
    EXPECT_THAT(j, ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

// Activity is inherited: the child is never switched off itself, but its inactive parent holds
// back even Awake. Later switches of the parent bring only OnDisable and OnEnable, as Awake runs
// once.
TEST(LifeCycle, InactiveObjectsAwakenWhenFirstActivated) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still reports
    Engine e;
    GameObject& parent = e.CreateObject("P");
    parent.SetActive(false);
    GameObject& child = e.CreateObject("C", &parent);
    child.AddComponent<Recorder>(j, "c");
    e.RunFrame(0.02);
    EXPECT_THAT(j, IsEmpty());
    parent.SetActive(true);
    EXPECT_THAT(j, ElementsAre("c.Awake", "c.OnEnable"));
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_THAT(j, ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"));
}

// The component wakes inside AddComponent, before it can be disabled, so Awake and OnEnable are
// already recorded. The 0.02 s frame would be long enough for every step, yet neither Start nor a
// step runs until it is enabled again.
TEST(LifeCycle, DisabledComponentsSkipStepsAndStartOnlyWhenEnabled) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still reports
    Engine e;
    auto& r = e.CreateObject("A").AddComponent<Recorder>(j, "a");
    r.SetEnabled(false);
    e.RunFrame(0.02);
    EXPECT_THAT(j, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    j.clear();
    r.SetEnabled(true);
    e.RunFrame(0.01);
    EXPECT_THAT(j, ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

// The inner block ends the scope, and its end is what triggers the waking. Parents come before
// children, and each component gets Awake and OnEnable together before the next one wakes.
TEST(LifeCycle, CreationScopeAwakensOnlyAfterTheWholeTreeExists) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still reports
    Engine e;
    {
        Engine::CreationScope scope(e);
        GameObject& root = e.CreateObject("Root");
        root.AddComponent<Recorder>(j, "root");
        e.CreateObject("Child", &root).AddComponent<Recorder>(j, "child");
        EXPECT_THAT(j, IsEmpty());
    }
    EXPECT_THAT(j, ElementsAre("root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"));
}

TEST(LifeCycle, PauseAndResumeReachActiveComponents) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still reports
    Engine e;
    e.CreateObject("A").AddComponent<Recorder>(j, "a");
    GameObject& off = e.CreateObject("B");
    off.AddComponent<Recorder>(j, "b");
    // Switching the object off records an OnDisable, which is why the journal is cleared after
    // this and not before.
    off.SetActive(false);
    j.clear();
    e.NotifyPause(true);
    e.NotifyPause(false);
    EXPECT_THAT(j, ElementsAre("a.Pause", "a.Resume"));
}

// Both Quit calls come before the first OnDisable, so a component can still reach the others while
// it handles the quit. Teardown then goes object by object.
TEST(LifeCycle, ShutdownTellsEveryoneBeforeTearingDown) {
    std::vector<std::string> j;
    Engine e;
    e.CreateObject("A").AddComponent<Recorder>(j, "a");
    e.CreateObject("B").AddComponent<Recorder>(j, "b");
    j.clear();
    e.Shutdown();
    EXPECT_THAT(j, ElementsAre("a.Quit", "b.Quit", "a.OnDisable", "a.OnDestroy", "b.OnDisable",
                               "b.OnDestroy"));
    EXPECT_EQ(e.ObjectCount(), 0u);
}

class UpdateOnly : public Component {
public:
    void Update() override {}
};
class NoSteps : public Component {};

// The result is a bit mask built from the type alone, with no instance needed. Recorder also
// overrides Awake, Start and others, but just the three repeated steps have bits here.
TEST(LifeCycle, OnlyOverriddenStepsAreScheduled) {
    EXPECT_EQ(engine::StepsOf<UpdateOnly>(), engine::kStepUpdate);
    EXPECT_EQ(engine::StepsOf<NoSteps>(), 0u);
    EXPECT_EQ(engine::StepsOf<Recorder>(),
              engine::kStepUpdate | engine::kStepFixedUpdate | engine::kStepLateUpdate);
}

}  // namespace

namespace {

// A service that counts finished frames and reports its own destruction. The journal pointer stays
// null until a test sets it, so the destructor checks it first.
struct Counter : engine::EngineService {
    explicit Counter(Engine&) {}
    int ends = 0;
    std::vector<std::string>* journal = nullptr;
    void EndFrame() override { ++ends; }
    ~Counter() override {
        if (journal) journal->push_back("service gone");
    }
};

// The inner block destroys the engine while the journal is still alive, so the destructor's entry
// can be read afterwards. The reference to the service is valid only inside that block. "service
// gone" coming last shows that components may still use services in OnDestroy.
TEST(LifeCycle, ServicesAreMadeOnceAndOutliveTheScene) {
    std::vector<std::string> j;
    {
        Engine e;
        Counter& c = e.Service<Counter>();
        EXPECT_EQ(&e.Service<Counter>(), &c);
        c.journal = &j;
        e.CreateObject("A").AddComponent<Recorder>(j, "a");
        e.RunFrame(0.01);
        e.RunFrame(0.01);
        EXPECT_EQ(c.ends, 2);
        j.clear();
    }
    EXPECT_THAT(j, ElementsAre("a.OnDisable", "a.OnDestroy", "service gone"));
}

}  // namespace
