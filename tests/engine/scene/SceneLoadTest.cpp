/*
 * Checks switching between scenes that are registered as a name and a function that builds their
 * objects. LoadSceneNow switches at once and reports success, while LoadScene waits for the end of
 * the frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/scene/Recorder.h"

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using enginetest::Recorder;
using testing::ElementsAre;

namespace {

TEST(SceneLoad, ReplacesTheSceneButKeepsSurvivors) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still reports
    Engine e;
    e.RegisterScene("Title", [&](Engine& en) {
        en.CreateObject("TitleScreen").AddComponent<Recorder>(j, "title");
    });
    e.RegisterScene("Final Scene", [&](Engine& en) { en.CreateObject("Main Camera"); });
    ASSERT_TRUE(e.LoadSceneNow("Title"));
    GameObject& meta = e.CreateObject("CrossScene");
    e.DontDestroyOnLoad(meta);
    // A handle can be asked whether its object still exists, whereas using the plain reference
    // would be invalid if the load had destroyed it.
    Ref<GameObject> metaRef(meta);
    EXPECT_EQ(e.activeSceneName(), "Title");

    e.LoadScene("Final Scene");
    EXPECT_NE(e.Find("TitleScreen"), nullptr);  // takes effect at the end of the frame
    e.RunFrame(0.01);
    EXPECT_EQ(e.activeSceneName(), "Final Scene");
    EXPECT_EQ(e.Find("TitleScreen"), nullptr);
    EXPECT_NE(e.Find("Main Camera"), nullptr);
    EXPECT_TRUE(metaRef);
    EXPECT_EQ(j.back(), "title.OnDestroy");
}

// The name has to be looked up before anything is torn down, so that a failed load leaves the
// current scene and its name in place.
TEST(SceneLoad, AnUnknownSceneChangesNothing) {
    Engine e;
    e.RegisterScene("Title", [](Engine& en) { en.CreateObject("TitleScreen"); });
    ASSERT_TRUE(e.LoadSceneNow("Title"));
    EXPECT_FALSE(e.LoadSceneNow("Nope"));
    EXPECT_EQ(e.activeSceneName(), "Title");
    EXPECT_NE(e.Find("TitleScreen"), nullptr);
}

}  // namespace
