#include "marbles/LockBallShaderScript.h"

#include "engine/scene/GameObject.h"

namespace tumblewick {

void LockBallShaderScript::Update() {
    // Set outright: the marble under it turns on nearly every frame.
    gameObject().SetRotation(0);
}

}  // namespace tumblewick
