#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/scene/Recorder.h"

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Ref;
using enginetest::Recorder;
using testing::ElementsAre;

namespace {

// Destroys its target in Update and reports what the handle says before the step ends.
class Killer : public Component {
public:
    Ref<GameObject> target;
    bool aliveRightAfterDestroy = false;
    void Update() override {
        if (GameObject* t = target.Get()) {
            engine().Destroy(*t);
            aliveRightAfterDestroy = target.Get() != nullptr && t->isBeingDestroyed();
        }
    }
};

TEST(Destruction, TakesEffectAtTheEndOfTheStep) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still reports
    Engine e;
    GameObject& victim = e.CreateObject("Victim");
    victim.AddComponent<Recorder>(j, "v");
    auto& killer = e.CreateObject("Killer").AddComponent<Killer>();
    killer.target = victim;
    Ref<GameObject> handle(victim);
    e.RunFrame(0.01);
    EXPECT_TRUE(killer.aliveRightAfterDestroy);
    EXPECT_FALSE(handle);
    EXPECT_EQ(e.Find("Victim"), nullptr);
    // The victim ran its own Update in the same step, was disabled, then destroyed, and never
    // reached LateUpdate.
    EXPECT_THAT(j, ElementsAre("v.Awake", "v.OnEnable", "v.Start", "v.Update", "v.OnDisable",
                               "v.OnDestroy"));
}

TEST(Destruction, TakesTheWholeSubtreeChildrenDestroyedFirst) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still reports
    Engine e;
    GameObject& root = e.CreateObject("Root");
    root.AddComponent<Recorder>(j, "root");
    GameObject& child = e.CreateObject("Child", &root);
    child.AddComponent<Recorder>(j, "child");
    Ref<GameObject> childRef(child);
    Ref<Recorder> childComponent(child.GetComponent<Recorder>());
    e.RunFrame(0);
    j.clear();
    e.Destroy(root);
    e.RunFrame(0);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childComponent);
    // Requested between frames, it takes effect at the end of the next frame's first step.
    EXPECT_THAT(j, ElementsAre("root.Update", "child.Update", "root.OnDisable", "child.OnDisable",
                               "child.OnDestroy", "root.OnDestroy"));
}

TEST(Destruction, OfAChildDetachesItFromItsParent) {
    Engine e;
    GameObject& root = e.CreateObject("Root");
    GameObject& child = e.CreateObject("Child", &root);
    e.Destroy(child);
    e.RunFrame(0.01);
    EXPECT_TRUE(root.children().empty());
}

TEST(Destruction, OfAComponentLeavesItsObject) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still reports
    Engine e;
    GameObject& o = e.CreateObject("A");
    auto& r = o.AddComponent<Recorder>(j, "a");
    Ref<Recorder> ref(r);
    e.Destroy(r);
    e.RunFrame(0.01);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(j.back(), "a.OnDestroy");
}

TEST(Destruction, DelayedDestroyWaitsItsTime) {
    Engine e;
    GameObject& o = e.CreateObject("Marble");
    Ref<GameObject> ref(o);
    e.Destroy(o, 0.25f);
    for (int i = 0; i < 14; ++i) e.RunFrame(1.0 / 60);  // 0.233 s
    EXPECT_TRUE(ref);
    e.RunFrame(1.0 / 60);
    e.RunFrame(1.0 / 60);  // 0.267 s
    EXPECT_FALSE(ref);
}

TEST(Destruction, DestroyingTwiceIsHarmless) {
    Engine e;
    GameObject& o = e.CreateObject("A");
    e.Destroy(o);
    e.Destroy(o);
    e.RunFrame(0.01);
    EXPECT_EQ(e.ObjectCount(), 0u);
}

TEST(Destruction, HandlesToReusedSlotsStayDead) {
    Engine e;
    Ref<GameObject> old(e.CreateObject("Old"));
    e.Destroy(*old);
    e.RunFrame(0.01);
    GameObject& fresh = e.CreateObject("New");  // likely takes the freed slot
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

// Destroys other objects (and itself) from OnDestroy: the cascade is carried out in the same flush.
class ChainDestroyer : public Component {
public:
    Ref<GameObject> next;
    void OnDestroy() override {
        if (next) engine().Destroy(*next);
    }
};

TEST(Destruction, RequestsMadeInOnDestroyAreCarriedOut) {
    Engine e;
    GameObject& a = e.CreateObject("A");
    GameObject& b = e.CreateObject("B");
    a.AddComponent<ChainDestroyer>().next = b;
    Ref<GameObject> bRef(b);
    e.Destroy(a);
    e.RunFrame(0.01);
    EXPECT_FALSE(bRef);
}

}  // namespace
