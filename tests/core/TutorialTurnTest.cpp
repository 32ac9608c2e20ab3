// The tutorial's wide pages turn a quarter on a tall screen and still cover all of it, so no tap
// reaches the field behind; on a wide screen they stand upright.

#include <gtest/gtest.h>

#include "engine/graphics/Graphics.h"
#include "engine/render/Rect.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/GameSceneFixture.h"

namespace finishing_test {
namespace {

constexpr const char* kTutorial = "UI Canvas/Pop Up Panel Canvas/Tutorial Panel";

struct ScreenCase {
    int width;
    int height;
    float angle;
};

// Names the case in test names and failure messages.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class TutorialTurnTest : public core_test::GameSceneTest,
                         public testing::WithParamInterface<ScreenCase> {
protected:
    void StartAt(int width, int height) {
        engine.Service<engine::Graphics>().SetScreen({width, height}, 1);
        Start();
        Object(kTutorial).SetActive(true);
        engine.RunFrame(0.1);
    }
    void Resize(int width, int height) {
        engine.Service<engine::Graphics>().SetScreen({width, height}, 1);
        Run(1.2);  // the shape is looked at once a second
    }
    float Angle() { return Object(kTutorial).localEulerAngles().z; }

    // Whether the tutorial, turned as drawn, takes a press at each corner and the centre.
    void ExpectCoversTheScreen() {
        auto& rect = Get<engine::RectTransform>(kTutorial);
        engine::Vec2 s = engine.Service<engine::EventSystem>().screenSize();
        for (engine::Vec2 p :
             {engine::Vec2{3, 3}, engine::Vec2{s.x - 3, 3}, engine::Vec2{3, s.y - 3},
              engine::Vec2{s.x - 3, s.y - 3}, engine::Vec2{s.x / 2, s.y / 2}})
            EXPECT_TRUE(rect.ContainsScreenPoint(p)) << p.x << ", " << p.y;
        // Hardly more than the screen either: the pages stay in view.
        engine::Rect r = rect.ScreenRect();
        EXPECT_NEAR(r.width, s.x, 2);
        EXPECT_NEAR(r.height, s.y, 2);
    }
};

TEST_P(TutorialTurnTest, TurnsForTallScreensAndCoversTheScreen) {
    const ScreenCase& c = GetParam();
    StartAt(c.width, c.height);
    EXPECT_FLOAT_EQ(Angle(), c.angle);
    ExpectCoversTheScreen();
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialTurnTest,
                         testing::Values(ScreenCase{1280, 720, 0}, ScreenCase{720, 1280, 90},
                                         ScreenCase{1000, 1000, 90}, ScreenCase{1080, 2340, 90}));

using TutorialTurnBackTest = TutorialTurnTest;

TEST_F(TutorialTurnBackTest, FollowsTheScreenThroughShapeAndSizeChanges) {
    StartAt(1280, 720);
    Resize(720, 1280);
    EXPECT_FLOAT_EQ(Angle(), 90);
    ExpectCoversTheScreen();
    // Taller still, without a change of shape.
    Resize(720, 1500);
    EXPECT_FLOAT_EQ(Angle(), 90);
    ExpectCoversTheScreen();
    Resize(1280, 720);
    EXPECT_FLOAT_EQ(Angle(), 0);
    ExpectCoversTheScreen();
}

}  // namespace
}  // namespace finishing_test
