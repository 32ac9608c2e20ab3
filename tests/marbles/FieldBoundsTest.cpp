// The edge of the playing field: a marble that falls off the field is removed on the very step
// after it clears the edge, as the field-wide trigger region used to remove it.

#include <gtest/gtest.h>

#include <cmath>

#include "core/GameContent.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/resources/Template.h"
#include "marbles/FieldBounds.h"
#include "marbles/TheBall.h"
#include "tests/core/GameSceneFixture.h"

namespace marble_test {
namespace {

// The physics' polygon skin, which the field's edge carries as a trigger box did.
constexpr float kSkin = 0.01f;

class FieldEdge : public core_test::GameSceneTest {
protected:
    engine::GameObject& Drop(engine::Vec2 at) {
        auto tmpl = engine.Service<tumblewick::GameContent>().resources().Load("Marbles/TheBall");
        if (!tmpl) throw std::runtime_error(tmpl.error());
        return engine::Instantiate(engine, **tmpl, {at.x, at.y, 0}, 0);
    }
};

TEST_F(FieldEdge, AMarbleFallingOffTheFieldIsRemovedOnTheStepAfterItClearsTheEdge) {
    Start();
    const auto& bounds = Get<tumblewick::FieldBounds>("OutOfBounds");
    const float bottom = bounds.gameObject().position().y - bounds.size.y / 2;
    const float left = bounds.gameObject().position().x - bounds.size.x / 2;
    // In the empty field's lower left corner, clear of the pieces a new game starts with.
    engine::GameObject& marble = Drop({left + 2, bottom + 1});
    const float radius = marble.GetComponent<engine::CircleCollider2D>()->radius();
    const engine::Ref<engine::GameObject> alive = &marble;
    std::vector<float> heights;
    for (int step = 0; step < 600 && alive; ++step) {
        heights.push_back(marble.position().y);
        engine.RunFrame(engine::kFixedStep);
    }
    ASSERT_FALSE(alive) << "removed once off the field";
    ASSERT_GE(heights.size(), 3u);
    const float last = heights[heights.size() - 1];
    const float before = heights[heights.size() - 2];
    EXPECT_LT(last + radius + kSkin, bottom) << "the step it was removed in began clear of it";
    EXPECT_GE(before + radius + kSkin, bottom) << "the step before began touching it";
}

TEST_F(FieldEdge, AMarbleOnTheFieldStays) {
    Start();
    const auto& bounds = Get<tumblewick::FieldBounds>("OutOfBounds");
    const float bottom = bounds.gameObject().position().y - bounds.size.y / 2;
    const float left = bounds.gameObject().position().x - bounds.size.x / 2;
    auto* ball = Drop({left + 2, bottom + 60}).GetComponent<tumblewick::TheBall>();
    const engine::Ref<engine::GameObject> alive = &ball->gameObject();
    Run(1.0);  // falls about 5 units: still well inside
    EXPECT_TRUE(alive);
}

}  // namespace
}  // namespace marble_test
