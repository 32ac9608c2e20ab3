/*
 * Lets a particle emitter outlast its marble: DetachEmitter stops it, frees it from its parent and
 * sets death, after which Update counts the time until it destroys the object.
 */
#include "marbles/ParticleEmitterDeathScript.h"

#include "engine/graphics/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace tumblewick {

void ParticleEmitterDeathScript::DetachEmitter() {
    if (auto* emitter = gameObject().GetComponent<engine::ParticleSystem>()) emitter->Stop();
    gameObject().SetParent(nullptr, true);
    death = true;
}

void ParticleEmitterDeathScript::Update() {
    if (!death) return;
    deathTimer += engine().time().deltaTime;
    if (deathTimer > deathMark) engine().Destroy(gameObject());
}

}  // namespace tumblewick
