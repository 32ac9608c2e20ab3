#pragma once

#include "engine/scene/Component.h"

namespace tumblewick {

/// On a marble's particle emitter: when the marble goes, the emitter stays behind where it was,
/// stops emitting, lets the particles it has play out, and removes itself deathMark seconds
/// later.
class ParticleEmitterDeathScript final : public engine::Component {
public:
    /// Seconds since the emitter was detached.
    float deathTimer = 0;
    /// Seconds the detached emitter lives on.
    float deathMark = 1.5f;
    /// The emitter has been detached and is fading out.
    bool death = false;

    /// Stops the emitter on this object and detaches it from the marble, keeping its world
    /// place, so it can outlive the marble.
    void DetachEmitter();

    void Update() override;
};

}  // namespace tumblewick
