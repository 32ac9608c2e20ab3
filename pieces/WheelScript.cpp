/*
 * Watches a wheel's spin frame by frame and lets go of its colliders once a fast wheel has stayed
 * slow too long. Update starts Stopped on the frame the speed falls below the limit; Stopped
 * either gives up when the wheel speeds up again or hands over to Broken. The flag wheelStopped
 * stays set through both routines, so a second watch cannot start meanwhile.
 */
#include "pieces/WheelScript.h"

#include <cmath>

#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace tumblewick {

void WheelScript::Start() {
    if (auto* renderer = gameObject().GetComponentInChildren<engine::Renderer>())
        renderer->material().SetRenderQueue(kRenderQueue);
    rb_ = gameObject().GetComponent<engine::Rigidbody2D>();
    for (auto& component : gameObject().components())
        if (auto* collider = dynamic_cast<engine::Collider2D*>(component.get()))
            colliders_.push_back(collider);
}

void WheelScript::Update() {
    const float v = rb_ ? rb_->angularVelocity() : 0.0f;
    // Only the frame in which a fast wheel drops below the limit starts the watch.
    if (std::fabs(v) < std::fabs(angularVelocityLimit) &&
        std::fabs(oldVel) >= angularVelocityLimit && !wheelStopped) {
        wheelStopped = true;
        engine().scheduler().StartRoutine(*this, Stopped());
    }
    // Stored after the comparison above, which needs the previous frame's speed.
    oldVel = v;
}

engine::Routine WheelScript::Stopped() {
    countdownStop = 0;
    for (;;) {
        // Tested before the speed, so a full count lets go without another look. With 0.25 s
        // frames and a limit of 0.5, the third pass starts Broken.
        if (countdownStop >= stoppedWheelTime) {
            engine().scheduler().StartRoutine(*this, Broken());
            co_return;
        }
        countdownStop += engine().time().deltaTime;
        if (rb_ && std::fabs(rb_->angularVelocity()) > angularVelocityLimit) {
            wheelStopped = false;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine WheelScript::Broken() {
    SetCollidersEnabled(false);
    countdownBroke = 0;
    while (countdownBroke < brokenWheelTime) {
        countdownBroke += engine().time().deltaTime;
        co_await engine::NextFrame{};
    }
    SetCollidersEnabled(true);
    wheelStopped = false;
}

void WheelScript::SetCollidersEnabled(bool enabled) {
    for (engine::Collider2D* collider : colliders_) collider->SetEnabled(enabled);
}

}  // namespace tumblewick
