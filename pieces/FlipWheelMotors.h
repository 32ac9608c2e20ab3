#pragma once

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace tumblewick {

/// Keeps wheel motors turning the way a mirrored piece shows them: lives on the object tagged
/// "scriptRepoTag" and is asked after every flip.
class FlipWheelMotors final : public engine::Component {
public:
    /// Reverses every wheel motor in the tree of flippedObject's root when that root is a wheel
    /// piece (its name has "IDF01", "ID015" or "ID028"); each motor keeps its on/off state and
    /// its torque. Other pieces are left alone.
    void CheckForMotor(engine::GameObject& flippedObject);
};

}  // namespace tumblewick
