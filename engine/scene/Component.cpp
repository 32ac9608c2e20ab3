/*
 * Links a component to its engine and keeps its enabled flag, reporting a switch to the engine
 * once the component has awoken.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Engine& Component::engine() const {
    return gameObject_->engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake only the flag changes; Engine::Awaken reads it later.
    if (!awoken_ || beingDestroyed_) return;
    if (enabled && gameObject_->activeInHierarchy())
        engine().ComponentActivated(*this);
    else if (!enabled)
        engine().ComponentDeactivated(*this);
}

}  // namespace engine
