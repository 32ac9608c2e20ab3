#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace tumblewick {

/// A wheel that lets go of jammed marbles: when a wheel that was turning fast is held below
/// angularVelocityLimit for stoppedWheelTime, its colliders switch off for brokenWheelTime so
/// whatever blocks it falls away. A wheel that was never fast never lets go.
class WheelScript final : public engine::Component {
public:
    /// Time the wheel has been slow, seconds.
    float countdownStop = 0;
    /// Time its colliders have been off, seconds.
    float countdownBroke = 0;
    /// Seconds of slowness before the wheel lets go.
    float stoppedWheelTime = 0.5f;
    /// Seconds the colliders stay off.
    float brokenWheelTime = 1;
    /// Speed limit, degrees per second.
    float angularVelocityLimit = 30;
    /// The slowness watch is running.
    bool wheelStopped = false;
    /// Angular velocity seen in the previous frame, degrees per second.
    float oldVel = 0;

    /// Render queue the wheel draws in, above its holder.
    static constexpr int kRenderQueue = 510;

    void Start() override;
    void Update() override;

private:
    engine::Routine Stopped();
    engine::Routine Broken();
    void SetCollidersEnabled(bool enabled);

    engine::Rigidbody2D* rb_ = nullptr;
    std::vector<engine::Collider2D*> colliders_;
};

}  // namespace tumblewick
