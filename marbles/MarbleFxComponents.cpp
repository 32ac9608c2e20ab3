/*
 * Ties the names used in templates and scenes to the sound and effect classes and to the members
 * that data may set. It only describes the types to the registry and creates no component itself.
 * The quoted names are separate from the C++ ones, so renaming a member here leaves existing data
 * valid, while changing a string does not.
 */
#include "marbles/MarbleFxComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/resources/ComponentRegistry.h"
#include "marbles/FloatingTextAnimation.h"
#include "marbles/FloatingTextScript.h"
#include "marbles/LockBallShaderScript.h"
#include "marbles/MarbleAudio.h"
#include "marbles/ParticleEmitterDeathScript.h"
#include "marbles/ParticleSpawner.h"
#include "marbles/SoundBlaster.h"

namespace tumblewick {

void RegisterMarbleFxComponents(engine::ComponentRegistry& registry) {
    // Clips are exposed as content paths, which MarbleAudio::Start turns into loaded clips. The
    // grounded flags and m_Speed are left out because FixedUpdate works them out while running.
    registry.Register<MarbleAudio>("MarbleAudio")
        .Field("distanceToGround", &MarbleAudio::distanceToGround)
        .Field("rollingAudioSource", &MarbleAudio::rollingAudioSource)
        .Field("impactAudioSource", &MarbleAudio::impactAudioSource)
        .Field("ballsTouchSource", &MarbleAudio::ballsTouchSource)
        .Field("ballDrainSource", &MarbleAudio::ballDrainSource)
        .Field("bounceSource", &MarbleAudio::bounceSource)
        .Field("rollingClip", &MarbleAudio::rollingClip)
        .Field("impactClip", &MarbleAudio::impactClip)
        .Field("ballsClash", &MarbleAudio::ballsClash)
        .Field("ballDrainClip", &MarbleAudio::ballDrainClip)
        .Field("bounceClip", &MarbleAudio::bounceClip);
    registry.Register<SoundBlaster>("SoundBlaster");
    registry.Register<ParticleSpawner>("ParticleSpawner")
        .Field("floatingText", &ParticleSpawner::floatingText);
    // lockedQ and the layout offsets are not exposed, so data can set only the lifetime and the
    // motion reference.
    registry.Register<FloatingTextScript>("FloatingTextScript")
        .Field("DestroyTime", &FloatingTextScript::DestroyTime)
        .Field("thisAtion", &FloatingTextScript::thisAtion);
    registry.Register<FloatingTextAnimation>("FloatingTextAnimation")
        .Field("travel", &FloatingTextAnimation::travel)
        .Field("moveTime", &FloatingTextAnimation::moveTime)
        .Field("fadeDelay", &FloatingTextAnimation::fadeDelay)
        .Field("fadeTime", &FloatingTextAnimation::fadeTime);
    // Only the delay is data; deathTimer and death change as the emitter is detached and fades.
    registry.Register<ParticleEmitterDeathScript>("ParticleEmitterDeathScript")
        .Field("deathMark", &ParticleEmitterDeathScript::deathMark);
    registry.Register<LockBallShaderScript>("LockBallShaderScript");
}

}  // namespace tumblewick
