/*
 * Steps small physics scenes and checks how a wheel joint drives, suspends and carries its wheel.
 * Most tests put a WheelPiece into a fresh Engine, set up the joint, advance the world with
 * RunSteps and compare positions or speeds within a tolerance. The last two build their objects by
 * hand: one joins the wheel to a moving cart, the other leaves out the body the joint needs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/WheelJoint2D.h"
#include "tests/engine/physics/PhysicsScene.h"

using engine::CircleCollider2D;
using engine::Engine;
using engine::GameObject;
using engine::JointMotor2D;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::WheelJoint2D;
using physicstest::RunSteps;

namespace {

// A wheel piece: a static root, a dynamic wheel below it held on the world by a wheel joint.
struct WheelPiece {
    // The wheel gets no position of its own, so it starts on the root at the given point. The
    // piece keeps only references and pointers to what the Engine made, so it must not be used
    // after that Engine is gone.
    explicit WheelPiece(Engine& e, Vec2 at = {0, 0}) : root(e.CreateObject("WheelPiece")) {
        root.SetPosition({at.x, at.y, 0});
        wheel = &e.CreateObject("Wheel", &root);
        rb = &wheel->AddComponent<Rigidbody2D>();
        wheel->AddComponent<CircleCollider2D>().SetRadius(0.5f);
        joint = &wheel->AddComponent<WheelJoint2D>();
    }
    GameObject& root;
    GameObject* wheel;
    Rigidbody2D* rb;
    WheelJoint2D* joint;
};

TEST(WheelJoint, MotorTurnsTheWheelTheWayItsSpeedSays) {
    for (float speed : {180.0f, -180.0f, 0.0f}) {
        SCOPED_TRACE(speed);
        Engine e;
        WheelPiece piece(e);
        piece.joint->SetMotor({speed, 1000});
        piece.joint->SetUseMotor(speed != 0);
        piece.rb->SetAngularVelocity(45);  // a nudge the motor has to overcome
        RunSteps(e, 50);
        // With speed 0 the motor stays off and the nudge only fades: each step keeps 1 - 0.02 *
        // 0.05 = 0.999 of it, so 50 steps leave about 42.8. An undamped 45 would be 2.2 away and
        // miss the tolerance.
        float expected = speed != 0 ? speed : 45 * std::pow(1 - 0.02f * 0.05f, 50.0f);
        EXPECT_NEAR(piece.rb->angularVelocity(), expected, 2);
        EXPECT_NEAR(piece.joint->jointSpeed(), piece.rb->angularVelocity(), 1e-3f);
    }
}

TEST(WheelJoint, ReversingTheMotorSpeedReversesTheWheel) {
    Engine e;
    WheelPiece piece(e);
    piece.joint->SetUseMotor(true);
    piece.joint->SetMotor({90, 1000});
    RunSteps(e, 30);
    ASSERT_NEAR(piece.joint->jointSpeed(), 90, 1);
    JointMotor2D motor = piece.joint->motor();
    // This is a local copy, so the joint changes only when SetMotor hands it back; the 1000 set
    // beside the speed is kept.
    motor.motorSpeed = -motor.motorSpeed;
    piece.joint->SetMotor(motor);
    RunSteps(e, 30);
    EXPECT_NEAR(piece.joint->jointSpeed(), -90, 1);
    EXPECT_TRUE(piece.joint->useMotor());
}

TEST(WheelJoint, HoldsTheWheelOnItsAxleAgainstGravity) {
    for (float frequency : {0.0f, 2.0f, 8.0f}) {
        SCOPED_TRACE(frequency);
        Engine e;
        WheelPiece piece(e, {3, 4});
        piece.joint->SetFrequency(frequency);
        RunSteps(e, 150);
        Vec2 at = piece.wheel->position().xy();
        EXPECT_NEAR(at.x, 3, 1e-3f) << "only the suspension line lets it move";
        // A spring sags by g / (2 pi f)^2; no spring holds it in place.
        float sag = frequency > 0 ? 9.81f / std::pow(2 * engine::kPi * frequency, 2.0f) : 0;
        // At 2 the sag is 9.81 / 12.57^2, about 0.062, with 0.016 allowed; at 8 it is about 0.004.
        // At 0 the wheel must stay within 0.01 of y = 4.
        EXPECT_NEAR(at.y, 4 - sag, 0.01f + sag * 0.1f);
    }
}

TEST(WheelJoint, MovingThePieceTakesTheAxleAlong) {
    Engine e;
    WheelPiece piece(e);
    piece.joint->SetFrequency(0);
    RunSteps(e, 10);
    // The root moves after the joint has already run, so an axle left at its first place would
    // fail both checks.
    piece.root.SetPosition({6, -2, 0});
    RunSteps(e, 50);
    EXPECT_NEAR(piece.wheel->position().x, 6, 1e-3f);
    EXPECT_NEAR(piece.wheel->position().y, -2, 1e-2f);
}

TEST(WheelJoint, ConnectsToAnotherBodyAtTheAxle) {
    Engine e;
    e.physics().SetGravity({0, 0});
    GameObject& cart = e.CreateObject("Cart");
    auto& body = cart.AddComponent<Rigidbody2D>();
    body.SetFreezeRotation(true);  // so the cart's centre and the axle move alike
    cart.AddComponent<engine::BoxCollider2D>().SetSize({3, 0.5f});
    GameObject& wheelObject = e.CreateObject("Wheel");
    wheelObject.SetPosition({1, -0.5f, 0});
    auto& wheel = wheelObject.AddComponent<Rigidbody2D>();
    wheelObject.AddComponent<CircleCollider2D>().SetRadius(0.3f);
    auto& joint = wheelObject.AddComponent<WheelJoint2D>();
    joint.SetConnectedBody(&body);
    joint.SetFrequency(0);
    RunSteps(e, 1);
    EXPECT_NEAR(joint.connectedAnchor().x, 1, 1e-5f) << "taken from the axle, in the cart's frame";
    EXPECT_NEAR(joint.connectedAnchor().y, -0.5f, 1e-5f);
    // Only the cart is pushed, so the wheel's speed has to come from the cart. It is compared with
    // the cart's current speed, not with 2, because pulling the wheel along slows the cart.
    body.SetVelocity({2, 0});
    RunSteps(e, 25);
    EXPECT_NEAR(wheel.velocity().x, body.velocity().x, 1e-3f) << "the cart pulls its wheel along";
    EXPECT_NEAR(wheelObject.position().x - cart.position().x, 1, 1e-3f);
}

TEST(WheelJoint, WithoutARigidbodyItSaysSo) {
    // The capture starts before the joint is added, so the message is caught at whichever point it
    // is logged.
    physicstest::LogCapture log;
    Engine e;
    GameObject& o = e.CreateObject("Loose");
    auto& joint = o.AddComponent<WheelJoint2D>();
    RunSteps(e, 1);
    EXPECT_TRUE(log.Has({"WheelJoint2D on 'Loose'", "Rigidbody2D"}));
    EXPECT_EQ(joint.jointSpeed(), 0);
}

}  // namespace
