#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace tumblewick {

class OrientationHandler;

/// Watches the window's shape once a second and asks for a new layout when it turns from wide
/// to tall or back (the desktop has no device orientation; a resize is its turn).
class oHandler final : public engine::Component {
public:
    /// The layout handler to notify.
    engine::Ref<OrientationHandler> orientationHandler;
    /// Logs every check.
    bool _debugMode = false;

    void Start() override;
    void Update() override;
    /// Re-lays the interface if the window's shape changed since the last check.
    void CheckForChange();

private:
    int shape_ = -1;  // -1 unknown, 0 tall, 1 wide
    double sinceCheck_ = 0;
};

}  // namespace tumblewick
