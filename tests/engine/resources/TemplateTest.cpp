/*
 * Checks what a template becomes when it is loaded from the test content folder and copied into an
 * engine. Resources keeps one Template per path; Instantiate makes the objects from it, sets their
 * fields, resolves references within the new copy and only then lets active components awake.
 * AwakeProbe components report to the fixture's journal, which shows the order of those steps. The
 * last tests cover folders and whole scenes, which the engine loads by name after UseContentScenes
 * has tied it to the resources.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/platform/TestSupport.h"
#include "tests/engine/resources/TestComponents.h"

using engine::Engine;
using engine::GameObject;
using engine::Instantiate;
using engine::Resources;
using engine::Template;
using engine::Vec2;
using restest::AwakeProbe;
using restest::Everything;
using restest::Marker;
using restest::TestRegistry;
using testing::ElementsAre;

namespace {

constexpr float kEps = 1e-5f;

// Turned and scaled positions come out of rounded float arithmetic, so they are compared with a
// tolerance rather than by ==.
void ExpectNear(engine::Vec3 got, engine::Vec3 want) {
    EXPECT_NEAR(got.x, want.x, kEps);
    EXPECT_NEAR(got.y, want.y, kEps);
    EXPECT_NEAR(got.z, want.z, kEps);
}

class TemplateTest : public testing::Test {
protected:
    // Probes reach the journal through a static pointer, so it has to be set before a test makes
    // its first copy.
    void SetUp() override { AwakeProbe::journal = &journal; }
    // Keeps later tests from writing to a journal that no longer exists.
    void TearDown() override { AwakeProbe::journal = nullptr; }

    // Hands out the template that resources keeps, so repeated calls return the same object and
    // not a fresh parse.
    const Template& Wheel() {
        auto loaded = resources.Load("Pieces/ID015_TestWheel");
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        return **loaded;
    }

    std::vector<std::string> journal;  // outlives the engine, whose teardown may still report
    // Members are destroyed in reverse order: the engine first, then the templates its objects
    // were made from, then the journal.
    Resources resources{restest::kDataDir, TestRegistry()};
    Engine engine;
};

TEST_F(TemplateTest, CopyIsNamedAfterTheTemplateWithTheTreeTagsLayersAndFlags) {
    GameObject& copy = Instantiate(engine, Wheel());

    EXPECT_EQ(copy.name(), "ID015_TestWheel(Clone)");
    EXPECT_EQ(copy.parent(), nullptr);
    std::vector<std::string> children;
    for (auto* child : copy.children()) children.push_back(child->name());
    EXPECT_THAT(children, ElementsAre("InBlock", "OutBlock", "WheelParent", "Hidden"));
    GameObject* wheel = copy.FindChild("WheelParent/Wheel");
    ASSERT_NE(wheel, nullptr);
    // The root, its four children and the Wheel below WheelParent make 6.
    EXPECT_EQ(restest::TreeSize(copy), 6);

    EXPECT_TRUE(copy.CompareTag("slideTag"));
    EXPECT_TRUE(copy.FindChild("InBlock")->CompareTag("dragTag"));
    EXPECT_EQ(copy.FindChild("OutBlock")->tag(), "");
    EXPECT_EQ(engine.FindWithTag("slideTag"), &copy);
    EXPECT_EQ(copy.layer(), 9);
    EXPECT_EQ(wheel->layer(), 3);
    EXPECT_EQ(copy.FindChild("InBlock")->layer(), 0);
    EXPECT_FALSE(copy.FindChild("Hidden")->activeSelf());
    EXPECT_TRUE(wheel->activeInHierarchy());
}

TEST_F(TemplateTest, ObjectsKeepTheirLocalTransforms) {
    GameObject& copy = Instantiate(engine, Wheel());
    GameObject& holder = *copy.FindChild("WheelParent");

    EXPECT_EQ(holder.localPosition(), engine::Vec3(1, 1, 0));
    EXPECT_EQ(holder.localEulerAngles(), engine::Vec3(0, 0, 90));
    EXPECT_EQ(holder.localScale(), engine::Vec3(-1, 1, 1));
    // (1, 0) mirrored to (-1, 0), turned 90 degrees to (0, -1), moved by (1, 1).
    ExpectNear(copy.FindChild("WheelParent/Wheel")->position(), {1, 0, 0});
}

TEST_F(TemplateTest, EveryFieldValueIsApplied) {
    GameObject& copy = Instantiate(engine, Wheel());
    const Everything& e = *copy.GetComponent<Everything>();

    EXPECT_TRUE(e.flag);
    EXPECT_EQ(e.count, -3);
    // Too large for 32 bits, so any narrowing on the way would show.
    EXPECT_EQ(e.big, 1700000000123);
    EXPECT_EQ(e.ratio, 0.2f);
    EXPECT_EQ(e.total, 12.5);
    EXPECT_EQ(e.label, "wheel holder");
    EXPECT_EQ(e.size, Vec2(4, 2));
    EXPECT_EQ(e.offset, engine::Vec3(0.5f, -1, 2));
    EXPECT_EQ(e.tint, (engine::Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(e.mood, restest::Mood::Grumpy);
    EXPECT_THAT(e.counts, ElementsAre(1, 2, 3));
    EXPECT_THAT(e.points, ElementsAre(Vec2(0, 0), Vec2(1, 2)));
    EXPECT_THAT(e.words, ElementsAre("a", "b"));
    EXPECT_THAT(e.moods, ElementsAre(restest::Mood::Excited, restest::Mood::Calm));

    const auto& reacting = *copy.GetComponent<restest::Reacting>();
    EXPECT_EQ(reacting.setCalls, 1);
    EXPECT_THAT(reacting.points(), ElementsAre(Vec2(0, 0), Vec2(2, 0), Vec2(2, 1)));
    EXPECT_FALSE(copy.GetComponent<restest::OtherMarker>()->enabled());
    EXPECT_TRUE(
        copy.FindChild("WheelParent/Wheel")->GetComponent<restest::OtherMarker>()->enabled());
}

TEST_F(TemplateTest, ReferencesNameObjectsOfTheirOwnCopy) {
    GameObject& a = Instantiate(engine, Wheel());
    GameObject& b = Instantiate(engine, Wheel());

    for (GameObject* copy : {&a, &b}) {
        SCOPED_TRACE(copy == &a ? "first copy" : "second copy");
        const Everything& e = *copy->GetComponent<Everything>();
        GameObject* wheel = copy->FindChild("WheelParent/Wheel");
        // Compared with the wheel of the copy at hand: a reference resolved once, for the template
        // or the first copy, would fail for the second.
        EXPECT_EQ(e.target.Get(), wheel);
        // The wheel's first component is an OtherMarker: the reference takes the first Marker.
        ASSERT_TRUE(e.marker);
        EXPECT_EQ(e.marker.Get(), wheel->GetComponent<Marker>());
        EXPECT_EQ(e.marker->id, 3);
        EXPECT_EQ(e.anyComponent.Get(), copy->FindChild("InBlock")->GetComponent<Marker>());
        // An ASSERT, because the indexing below would be out of bounds on a shorter list.
        ASSERT_EQ(e.targets.size(), 3u);
        EXPECT_EQ(e.targets[0].Get(), copy);
        EXPECT_EQ(e.targets[1].Get(), copy->FindChild("InBlock"));
        EXPECT_EQ(e.targets[2].Get(), copy->FindChild("OutBlock"));
    }
}

TEST_F(TemplateTest, CopiesAreIndependentOfEachOtherAndOfTheTemplate) {
    GameObject& a = Instantiate(engine, Wheel());
    GameObject& b = Instantiate(engine, Wheel());
    Everything& ea = *a.GetComponent<Everything>();
    ea.label = "changed";
    ea.points.push_back({9, 9});
    a.FindChild("InBlock")->SetName("Renamed");
    engine.Destroy(*a.FindChild("WheelParent"));
    // A frame is run so that the destroyed objects are gone before the handles are checked.
    engine.RunFrame(0.01);

    const Everything& eb = *b.GetComponent<Everything>();
    EXPECT_EQ(eb.label, "wheel holder");
    EXPECT_EQ(eb.points.size(), 2u);
    EXPECT_NE(b.FindChild("InBlock"), nullptr);
    EXPECT_TRUE(eb.target);
    EXPECT_FALSE(ea.target);  // its wheel is gone; the handle says so

    // A third copy, made after the first was changed, shows that the edits didn't reach the
    // template.
    GameObject& c = Instantiate(engine, Wheel());
    EXPECT_EQ(c.GetComponent<Everything>()->label, "wheel holder");
    EXPECT_NE(c.FindChild("WheelParent/Wheel"), nullptr);
}

TEST_F(TemplateTest, ComponentsAwakeOnceTheWholeCopyExists) {
    GameObject& copy = Instantiate(engine, Wheel());

    // Awake ran before Instantiate returned, with every object made and every field set; the
    // inactive object's component waits until it is switched on.
    EXPECT_THAT(journal, ElementsAre("root: tree 6, target set, roots 1",
                                     "wheel: tree 6, target set, roots 1"));
    // At this point Awake has run but Start hasn't: it waits for the first frame.
    EXPECT_EQ(copy.GetComponent<AwakeProbe>()->starts, 0);
    engine.RunFrame(0.01);
    EXPECT_EQ(copy.GetComponent<AwakeProbe>()->starts, 1);

    copy.FindChild("Hidden")->SetActive(true);
    // No frame runs in between, so SetActive itself must let the component awake.
    EXPECT_EQ(journal.back(), "hidden: tree 6, target set, roots 1");
}

TEST_F(TemplateTest, WorldPlacementUnderATurnedParent) {
    GameObject& parent = engine.CreateObject("Field");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    auto spawner = resources.Load("Pieces/ID000_TestSpawner");
    ASSERT_TRUE(spawner.ok()) << spawner.error();

    // Position and turn are given in world terms and converted to the parent's. From (5, 2),
    // taking off (10, 0) gives (-5, 2), turning back 90 degrees gives (2, 5), and halving gives a
    // local (1, 2.5); the local turn is 30 - 90 = -60.
    GameObject& placed = Instantiate(engine, **spawner, {5, 2, 0}, 30, &parent);
    EXPECT_EQ(placed.parent(), &parent);
    ExpectNear(placed.position(), {5, 2, 0});
    EXPECT_NEAR(placed.rotation(), 30, 1e-3);
    // The scale isn't adjusted for the parent: the local scale stays 1, so the parent's factor of
    // 2 still applies in the world.
    EXPECT_EQ(placed.localScale(), engine::Vec3(1, 1, 1));

    // Without a position, the template's own (0.5, 0.5) is kept as the local position.
    GameObject& kept = Instantiate(engine, **spawner, &parent);
    EXPECT_EQ(kept.localPosition(), engine::Vec3(0.5f, 0.5f, 0));
    // (0.5, 0.5) doubled is (1, 1), turned by 90 degrees it is (-1, 1), and moved by (10, 0) it is
    // (9, 1).
    ExpectNear(kept.position(), parent.TransformPoint({0.5f, 0.5f, 0}));
    EXPECT_NE(kept.FindChild("BallSpawningChild"), nullptr);
}

TEST_F(TemplateTest, LoadKeepsOneParsedCopyPerPath) {
    auto first = resources.Load("Pieces/ID015_TestWheel");
    auto again = resources.Load("Pieces/./ID015_TestWheel");
    ASSERT_TRUE(first.ok()) << first.error();
    ASSERT_TRUE(again.ok()) << again.error();
    // These are pointers, so equality means one shared Template: the "./" makes no separate entry.
    EXPECT_EQ(*first, *again);
    EXPECT_EQ((*first)->path, "Pieces/ID015_TestWheel");
    EXPECT_EQ((*first)->objects.size(), 6u);
}

TEST_F(TemplateTest, LoadAllListsTheFolderSortedByName) {
    // The folder may be named with or without a trailing slash.
    for (const char* folder : {"Pieces/", "Pieces"}) {
        auto all = resources.LoadAll(folder);
        ASSERT_TRUE(all.ok()) << all.error();
        std::vector<std::string> names;
        for (const Template* t : *all) names.push_back(t->name());
        // ID001's file leaves its name out: it is the file's. README.txt is not a template.
        EXPECT_THAT(names, ElementsAre("ID000_TestSpawner", "ID001_TestGoal", "ID015_TestWheel"));
    }
    auto missing = resources.LoadAll("NoSuchFolder");
    ASSERT_FALSE(missing.ok());
    EXPECT_THAT(missing.error(), testing::HasSubstr("NoSuchFolder: no such folder"));
}

TEST_F(TemplateTest, ContentScenesLoadThroughTheEngine) {
    // Has to come before the first load by name, since it gives the engine resources as the place
    // to find its scenes.
    engine::UseContentScenes(engine, resources);
    ASSERT_TRUE(engine.LoadSceneNow("TestScene"));

    EXPECT_EQ(engine.activeSceneName(), "TestScene");
    GameObject* camera = engine.Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->position(), engine::Vec3(0, 0, -10));
    EXPECT_NE(engine.FindWithTag("scriptRepoTag"), nullptr);
    // Both roots existed when the first of them awoke.
    EXPECT_THAT(journal, ElementsAre("camera: tree 1, roots 2", "scripts: tree 1, roots 2"));

    // Starts only here, so the messages it holds belong to the failed load below.
    platform_test::LogCapture log;
    // A failed load must leave the current scene in place, which the next lines check by its name
    // and its camera.
    EXPECT_FALSE(engine.LoadSceneNow("NoSuchScene"));
    EXPECT_EQ(engine.activeSceneName(), "TestScene");
    EXPECT_NE(engine.Find("Main Camera"), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"Scene \"NoSuchScene\" not loaded",
                                                  "Scenes/NoSuchScene.json: no such file"}))
        << log.Dump();
}

}  // namespace
