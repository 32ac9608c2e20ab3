#include <gtest/gtest.h>

#include "app/DemoField.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"

namespace {

// The stand-in field must really work as a field: marbles fall, hit the chevrons (so they do
// not all drop straight through) and come back at the top once they leave at the bottom.
TEST(DemoField, MarblesBounceDownAndAreRecycled) {
    tumblewick::MarbleField field = tumblewick::MakeMarbleField(200);
    engine::Engine e;
    auto marbles = tumblewick::BuildMarbleField(e, field);
    ASSERT_EQ(marbles.size(), 200u);
    int round = 0;
    float slowest = 0;
    for (int step = 0; step < 50 * 20; ++step) {
        tumblewick::RecycleFallenMarbles(field, marbles, round++);
        e.RunFrame(engine::kFixedStep);
    }
    int inField = 0;
    for (auto* m : marbles) {
        engine::Vec2 p = m->position();
        EXPECT_LE(std::abs(p.x), field.halfWidth + 5);
        inField += p.y <= field.top + 5 && p.y >= field.bottom - 5;
        slowest = std::max(slowest, std::abs(m->velocity().x));
    }
    EXPECT_EQ(inField, 200);
    EXPECT_GT(slowest, 0.5f);  // chevrons throw marbles sideways
}

}  // namespace
