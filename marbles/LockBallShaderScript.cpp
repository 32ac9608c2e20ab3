#include "marbles/LockBallShaderScript.h"

#include "engine/scene/GameObject.h"

namespace tumblewick {

void LockBallShaderScript::Update() {
    if (gameObject().rotation() != 0) gameObject().SetRotation(0);
}

}  // namespace tumblewick
