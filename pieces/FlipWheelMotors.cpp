#include "pieces/FlipWheelMotors.h"

#include <vector>

#include "engine/physics/WheelJoint2D.h"
#include "engine/scene/GameObject.h"
#include "pieces/Catalogue.h"
#include "pieces/SlideScript.h"

namespace tumblewick {

void FlipWheelMotors::CheckForMotor(engine::GameObject& flippedObject) {
    engine::GameObject& root = flippedObject.root();
    if (!NameHasAnyCode(PieceTypeOf(root), kWheelMotorCodes)) return;
    std::vector<engine::WheelJoint2D*> joints;
    root.GetComponentsInChildren(joints, true);
    for (engine::WheelJoint2D* joint : joints) {
        // SetMotor leaves the on/off switch alone, so the player's choice survives the flip.
        engine::JointMotor2D motor = joint->motor();
        motor.motorSpeed = -motor.motorSpeed;
        joint->SetMotor(motor);
    }
}

}  // namespace tumblewick
