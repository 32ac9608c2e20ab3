/*
 * Steps an engine in fixed frames and checks how TweenScale moves an object's scale and when it
 * calls back: once at the end, and not after being destroyed, replaced or cancelled. The easing
 * curves are checked on their own at and beyond both ends. Expected values follow from counting
 * frames, 30 of them being half a second.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Engine.h"
#include "engine/ui/Easing.h"
#include "engine/ui/TweenScale.h"

namespace engine::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class TweenTest : public testing::Test {
protected:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
    }
    Engine engine;
    // Created by the engine, so it has to be declared after it.
    GameObject& panel = engine.CreateObject("Panel");
    int completions = 0;
};

TEST_F(TweenTest, ScalesOverTimeAndCallsBackOnceAtTheEnd) {
    TweenScale::Play(panel, {1, 1, 1}, {2, 3, 1}, 1, Ease::Linear, [this] { ++completions; });
    EXPECT_EQ(panel.localScale(), (Vec3{1, 1, 1}));
    Run(30);
    // Halfway through the second, x is 1.5 on its way from 1 to 2 and y is 2 on its way from 1 to
    // 3.
    EXPECT_NEAR(panel.localScale().x, 1.5f, 1e-3f);
    EXPECT_NEAR(panel.localScale().y, 2.0f, 1e-3f);
    EXPECT_EQ(completions, 0);
    Run(30);
    // Exact equality: the tween must end on the target itself, not on a value close to it.
    EXPECT_EQ(panel.localScale(), (Vec3{2, 3, 1}));
    EXPECT_EQ(completions, 1);
    Run(30);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(panel.GetComponent<TweenScale>()->isPlaying());
}

TEST_F(TweenTest, AnOvershootingEaseGoesPastTheEndAndLandsOnIt) {
    TweenScale::Play(panel, {0, 0, 1}, {1, 1, 1}, 0.5f, Ease::OutBack);
    float peak = 0;
    // 40 frames outlast the 30 of the tween. The peak is taken after every frame because the
    // overshoot is gone by the end.
    for (int i = 0; i < 40; ++i) {
        Run(1);
        peak = std::max(peak, panel.localScale().x);
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(panel.localScale().x, 1);
}

TEST_F(TweenTest, DestroyingTheObjectCancelsTheCallback) {
    TweenScale::Play(panel, {1, 1, 1}, {2, 2, 1}, 0.5f, Ease::Linear, [this] { ++completions; });
    Run(10);
    engine.Destroy(panel);
    // Longer than the third of a second the tween had left.
    Run(60);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, StartingAnotherReplacesTheFirstAndCancelStops) {
    // The two callbacks add different amounts, so a total of 1 shows that only the second ran; 10
    // or 11 would reveal the first.
    TweenScale::Play(panel, {1, 1, 1}, {2, 2, 1}, 0.5f, Ease::Linear,
                     [this] { completions += 10; });
    Run(10);
    TweenScale::Play(panel, {1, 1, 1}, {0.5f, 0.5f, 1}, 0.2f, Ease::Linear,
                     [this] { ++completions; });
    Run(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(panel.localScale(), (Vec3{0.5f, 0.5f, 1}));
    TweenScale& tween =
        TweenScale::Play(panel, {1, 1, 1}, {3, 3, 1}, 1, Ease::Linear, [this] { ++completions; });
    Run(20);
    tween.Cancel();
    // About 1.67 after 20 of 60 frames; cancelling leaves the scale there, without a jump to
    // either end.
    Vec3 stopped = panel.localScale();
    Run(100);
    EXPECT_EQ(panel.localScale(), stopped);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ACompletionMayChainTheNextTween) {
    // The callback starts a tween on the object whose tween is just ending, so finishing the old
    // one must not undo the new one. Each takes about 6 of the 30 frames.
    TweenScale::Play(panel, {1, 1, 1}, {2, 2, 1}, 0.1f, Ease::Linear, [this] {
        TweenScale::Play(panel, {2, 2, 1}, {1, 1, 1}, 0.1f, Ease::Linear,
                         [this] { ++completions; });
    });
    Run(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(panel.localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, NoTimeFinishesOnTheNextFrame) {
    TweenScale::Play(panel, {1, 1, 1}, {4, 4, 1}, 0, Ease::Linear, [this] { ++completions; });
    Run(2);
    EXPECT_EQ(panel.localScale(), (Vec3{4, 4, 1}));
    EXPECT_EQ(completions, 1);
}

class EaseEnds : public testing::TestWithParam<Ease> {};

TEST_P(EaseEnds, StartAtZeroEndAtOneAndClampOutside) {
    EXPECT_NEAR(Evaluate(GetParam(), 0), 0, 1e-6f);
    EXPECT_NEAR(Evaluate(GetParam(), 1), 1, 1e-6f);
    EXPECT_NEAR(Evaluate(GetParam(), -3), 0, 1e-6f);
    EXPECT_NEAR(Evaluate(GetParam(), 7), 1, 1e-6f);
}

// Indexed by the value of Ease, so the order must match the enum. The names also become test
// names, which allow no spaces.
constexpr const char* kEaseNames[] = {"Linear",    "InQuad",   "OutQuad",
                                      "InOutQuad", "OutCubic", "OutBack"};

std::string EaseName(const testing::TestParamInfo<Ease>& info) {
    return kEaseNames[static_cast<int>(info.param)];
}

// An ease is covered only when it is listed here, and it needs its entry in kEaseNames too.
INSTANTIATE_TEST_SUITE_P(All, EaseEnds,
                         testing::Values(Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
                                         Ease::OutCubic, Ease::OutBack),
                         EaseName);

}  // namespace
}  // namespace engine::test

namespace engine {

// Names the ease in failure messages and test names (found beside Ease, in its namespace).
void PrintTo(Ease ease, std::ostream* os) {
    *os << test::kEaseNames[static_cast<int>(ease)];
}

}  // namespace engine
