/*
 * Steps the title scene frame by frame and checks when it gives way to the game scene: on a press
 * or touch once waitTime has passed mustWait, or after about fifteen seconds without input, but
 * not when the script runs in a scene of another name.
 */
#include "look/TitleScreenScript.h"

#include "tests/look/TitleSceneFixture.h"

namespace look_test {
namespace {

TEST_F(TitleSceneTest, TheSceneSetsAWaitBeforeTapsCount) {
    EXPECT_GT(title->mustWait, 0.5f);
}

TEST_F(TitleSceneTest, ATapBeforeMustWaitDoesNothingAndTheFirstTapAfterLoadsTheGame) {
    const float mustWait = title->mustWait;
    Frame();
    Frame(true);
    EXPECT_FALSE(InGame());
    // The last pass starts at or below mustWait and ends above it, yet must not leave; the tap
    // after the loop is the first whose frame starts above it.
    while (title->waitTime <= mustWait) {
        Frame(true);
        ASSERT_FALSE(InGame()) << "left at waitTime " << title->waitTime;
    }
    Frame(true);
    EXPECT_TRUE(InGame());
}

TEST_F(TitleSceneTest, ATouchCountsAsATap) {
    title->mustWait = 0;
    Frame();
    auto& input = engine.Service<engine::Input>().state();
    input.BeginFrame();
    input.InjectTouch(1, engine::TouchPhase::Began, 100, 100);
    engine.RunFrame(0.1);
    EXPECT_TRUE(InGame());
}

TEST_F(TitleSceneTest, WithoutATapTheGameLoadsAfterFifteenSeconds) {
    // 148 frames of 0.1 s make 14.8 s, and four more make 15.2 s, so rounding in the summed time
    // does not decide the result.
    for (int i = 0; i < 148; ++i) Frame();
    EXPECT_FALSE(InGame()) << "waitTime " << title->waitTime;
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_TRUE(InGame());
}

TEST_F(TitleSceneTest, TapsOnlyCountInTheTitleScene) {
    title->mustWait = 0;
    Frame();
    engine.RegisterScene("Title Copy", [](engine::Engine& e) {
        e.CreateObject("Copy").AddComponent<tumblewick::TitleScreenScript>();
    });
    ASSERT_TRUE(engine.LoadSceneNow("Title Copy"));
    title = engine.FindObjectOfType<tumblewick::TitleScreenScript>();
    ASSERT_NE(title, nullptr);
    Frame();
    Frame(true);
    EXPECT_EQ(engine.activeSceneName(), "Title Copy");
}

}  // namespace
}  // namespace look_test
