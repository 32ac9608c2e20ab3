// A circle-against-box check that stands in for a trigger box must give the trigger's verdict,
// including for circles that only graze the box's outline.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/Overlap.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace physicstest {
namespace {

TEST(CircleMeetsBox, AgreesWithATriggerBoxOnCirclesAroundItsOutline) {
    const Vec2 centre{3, -2};
    const Vec2 size{24, 16};
    engine::Random random(11);
    int grazing = 0;
    for (int i = 0; i < 400; ++i) {
        engine::Engine e;
        e.physics().SetGravity({0, 0});
        MakeBox(e, centre, size, "Field", true);
        // Around the outline, most within a hundredth of touching it.
        const float radius = random.Range(0.05f, 0.5f);
        const float side = random.Range(0.0f, 4.0f);
        const float along = random.Range(-1.2f, 1.2f);
        const float off = radius + random.Range(-0.03f, 0.03f);
        Vec2 at = side < 1   ? Vec2{along * size.x / 2, size.y / 2 + off}
                  : side < 2 ? Vec2{along * size.x / 2, -size.y / 2 - off}
                  : side < 3 ? Vec2{size.x / 2 + off, along * size.y / 2}
                             : Vec2{-size.x / 2 - off, along * size.y / 2};
        at = at + centre;
        engine::GameObject& ball = MakeBall(e, at, radius);
        std::vector<std::string> journal;
        ball.AddComponent<ContactLog>(journal, "ball");
        RunSteps(e, 1);
        const bool entered = !journal.empty() && journal[0].starts_with("ball.enter:Field");
        const float gap = off - radius;
        if (gap > 0 && gap < 0.02f) ++grazing;
        EXPECT_EQ(engine::CircleMeetsBox(at, radius, centre, size), entered)
            << "circle of radius " << radius << " at " << at.x << ", " << at.y;
    }
    EXPECT_GT(grazing, 20) << "the cases reach the box's skin";
}

}  // namespace
}  // namespace physicstest
