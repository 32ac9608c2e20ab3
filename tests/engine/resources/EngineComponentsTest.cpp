/*
 * Loads a small wheel-and-axle template through the default registry, to show that the engine's
 * physics components can be filled from content text. The getters of the new components are
 * compared with the values in the text. Frames are then run to see the joint's motor really turn
 * the wheel.
 */
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/resources/TemplateParser.h"
#include "engine/scene/Engine.h"

namespace {

// A wheel on an axle, written the way content writes it: the engine's own types come with the
// default registry.
constexpr const char* kWheelPiece = R"({
  "name": "ID015_Axle",
  "components": [{ "type": "Rigidbody2D", "bodyType": "Kinematic" }],
  "children": [{
    "name": "Wheel",
    "position": [1, 0, 0],
    "components": [
      { "type": "Rigidbody2D", "gravityScale": 0.5, "bullet": false },
      { "type": "CircleCollider2D", "radius": 0.75, "friction": 0.2, "bounciness": 0.1 },
      { "type": "WheelJoint2D", "connectedBody": ".", "useMotor": true, "motorSpeed": -90,
        "maxMotorTorque": 1000, "frequency": 0 }
    ]
  }]
})";

TEST(EngineComponents, PhysicsTypesLoadFromTemplates) {
    auto parsed = engine::ParseTemplate(kWheelPiece, {"Pieces/ID015_Axle", "ID015_Axle.json"},
                                        engine::ComponentRegistry::Default());
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    engine::Engine e;
    engine::GameObject& piece = engine::Instantiate(e, *parsed, {0, 0, 0}, 0);
    engine::GameObject* wheel = piece.FindChild("Wheel");
    ASSERT_NE(wheel, nullptr);
    auto* body = wheel->GetComponent<engine::Rigidbody2D>();
    auto* circle = wheel->GetComponent<engine::CircleCollider2D>();
    auto* joint = wheel->GetComponent<engine::WheelJoint2D>();
    // Checked before use, since the lines below dereference all three pointers.
    ASSERT_TRUE(body && circle && joint);
    EXPECT_FLOAT_EQ(body->gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(circle->radius(), 0.75f);
    EXPECT_FLOAT_EQ(circle->bounciness(), 0.1f);
    EXPECT_TRUE(joint->useMotor());
    EXPECT_FLOAT_EQ(joint->motor().motorSpeed, -90);
    EXPECT_FLOAT_EQ(joint->motor().maxMotorTorque, 1000);
    // The path "." means the template's root, so the joint must hold the axle's Rigidbody2D from
    // this same copy.
    EXPECT_EQ(joint->connectedBody(), piece.GetComponent<engine::Rigidbody2D>());

    // 25 frames of 0.02 make half a second. By then the wheel must have passed half the requested
    // speed, -45 of -90, which leaves room for spinning up.
    for (int i = 0; i < 25; ++i) e.RunFrame(0.02);
    EXPECT_LT(body->angularVelocity(), -45);  // the motor turns it clockwise
}

}  // namespace
