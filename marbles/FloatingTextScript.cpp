#include "marbles/FloatingTextScript.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "marbles/FloatingTextAnimation.h"

namespace tumblewick {

void FloatingTextScript::Start() {
    lockedQ = gameObject().rotation();
    engine().scheduler().Invoke(*this, DestroyTime, [this] { DestroyMe(); });
}

void FloatingTextScript::LateUpdate() {
    // Set outright: the text rides a rolling marble, so it has turned on nearly every frame,
    // and reading its world rotation first would cost as much again.
    gameObject().SetRotation(lockedQ);
}

void FloatingTextScript::Fling(engine::Vec3 flingForce) {
    (void)flingForce;
    FloatingTextAnimation* animation = thisAtion.Get();
    if (animation) animation->SetEnabled(false);
    gameObject().SetParent(nullptr, true);
    if (animation) animation->SetEnabled(true);
}

void FloatingTextScript::DestroyMe() {
    engine().Destroy(gameObject());
}

}  // namespace tumblewick
