/*
 * Turns a marble's motion and contacts into sound. Start looks up the body, layer masks, voice
 * limiter and clips once, so that later steps only use them. FixedUpdate then records what the
 * marble stands on and how fast it moves, and drives the rolling sound from that. Collisions reuse
 * the recorded speed to choose pitch and volume. Rolling and impact sounds need the limiter's
 * consent, while the drain sound depends on the game's sound setting instead.
 */
#include "marbles/MarbleAudio.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "pieces/Catalogue.h"
#include "pieces/SlideScript.h"
#include "services/GameModes.h"
#include "services/UiSounds.h"

namespace tumblewick {

namespace {

constexpr float kRollingStartSpeed = 2;
constexpr float kDrainVolume = 0.75f;
constexpr float kBounceSpeedTo = 0.05f;

}  // namespace

// Moves value part of the way to a target that follows speed within min and max. With value 0.2,
// target 1, changeRate 5 and a step of 0.02 seconds, it covers a tenth of the gap and gives 0.28.
// The fraction is capped at 1, so a long step lands on the target and never overshoots.
// settings.min must not exceed settings.max.
float ClampAndInterpolate(float value, float speed, const AudioAdjustmentSettings& settings,
                          float dt) {
    const float target = std::clamp(speed * settings.speedTo, settings.min, settings.max);
    return value + (target - value) * std::clamp(settings.changeRate * dt, 0.0f, 1.0f);
}

void MarbleAudio::Start() {
    rigidbody_ = gameObject().GetComponent<engine::Rigidbody2D>();
    const engine::PhysicsWorld& physics = engine().physics();
    fLayer_ = physics.GetMask({"Slide Layer"});
    sLayer_ = physics.GetMask({"SecretLoop Layer"});
    if (engine::Camera* camera = engine::Camera::Main(engine()))
        gSoundManager_ = camera->gameObject().GetComponent<SoundLimiter>();
    if (!gSoundManager_)
        engine::Log::Warning("MarbleAudio on '" + gameObject().name() +
                             "': no voice limiter on the main camera; the marble stays silent");
    rolling_ = Clip(rollingClip);
    impacts_.clear();
    for (const std::string& path : impactClip) impacts_.push_back(Clip(path));
    clashes_.clear();
    for (const std::string& path : ballsClash) clashes_.push_back(Clip(path));
    drain_ = Clip(ballDrainClip);
    bounce_ = Clip(bounceClip);
}

// An empty path gives a null clip, which stays in the lists; the players therefore test the clip
// before using it.
engine::AudioClipPtr MarbleAudio::Clip(const std::string& path) const {
    return path.empty() ? nullptr : engine().Service<engine::Audio>().clips().Get(path);
}

engine::AudioClipPtr MarbleAudio::Pick(const std::vector<engine::AudioClipPtr>& clips) {
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(engine().random().Range(0, static_cast<int>(clips.size())))];
}

// Without a limiter every request is refused, which is what silences the marble after the warning
// in Start.
bool MarbleAudio::Granted(engine::AudioSource& source) const {
    SoundLimiter* limiter = gSoundManager_.Get();
    return limiter && limiter->TryPlay(source);
}

void MarbleAudio::FixedUpdate() {
    engine::Rigidbody2D* body = rigidbody_.Get();
    if (!body) return;
    // A sleeping marble has not moved, and anything that changes the ground under it wakes it:
    // what it stood on last is still what it stands on.
    if (!body->IsSleeping()) {
        const engine::PhysicsWorld& physics = engine().physics();
        const engine::Vec2 down{0, -1};
        // Only the walls this marble can roll on count; a search of the whole world for every
        // marble on every step would cost more than the rest of the marble's step.
        const uint32_t ground =
            physics.LayersHitFromBody(*body, down, distanceToGround, fLayer_ | sLayer_);
        m_IsGrounded1 = (ground & fLayer_) != 0;
        m_IsGrounded2 = (ground & sLayer_) != 0;
    }
    // Also read while the body sleeps. OnCollisionEnter2D relies on this value, so it has to be
    // refreshed even on steps that play nothing.
    m_Speed = body->velocity().Length();

    engine::AudioSource* rolling = rollingAudioSource.Get();
    if (!m_IsGrounded1 && !m_IsGrounded2) {
        // Leaving the ground ends the roll and allows the rolling sound to start afresh after the
        // next landing.
        wasGrounded = false;
        if (rolling) rolling->Stop();
        return;
    }
    if (!rolling) return;
    // A marble that lands slowly starts its sound later, once it passes the start speed. The flag
    // is set even when the limiter refuses, so there is no second request until the marble has
    // been off the ground.
    if (m_Speed > kRollingStartSpeed && !wasGrounded) {
        wasGrounded = true;
        if (rolling_ && Granted(*rolling))
            rolling->PlayOneShot(rolling_, std::clamp(m_Speed * k_ImpactSpeedToVolume, 0.0f, 1.0f));
    }
    // Eased on every grounded step, whether or not the clip was started, so volume and pitch glide
    // with the speed instead of jumping. Pitch follows half the speed.
    const float dt = engine().time().deltaTime;
    rolling->SetVolume(
        ClampAndInterpolate(rolling->volume(), m_Speed, k_GroundedRollingVolume, dt));
    rolling->SetPitch(
        ClampAndInterpolate(rolling->pitch(), m_Speed * 0.5f, k_GroundedRollingPitch, dt));
}

void MarbleAudio::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // m_Speed is the speed before the impact: the contact has already changed the body's own.
    const std::string& other = collision.gameObject().name();
    const float impactPitch =
        std::clamp(m_Speed * k_ImpactPitch.speedTo, k_ImpactPitch.min, k_ImpactPitch.max);
    // The order of the tests decides the sound: another marble by its name, then a bumper by its
    // piece type, and anything else as an ordinary impact.
    if (Contains(other, "TheBall")) {
        engine::AudioSource* source = ballsTouchSource.Get();
        if (!source) return;
        source->SetPitch(impactPitch);
        if (Granted(*source))
            if (auto clip = Pick(clashes_)) source->PlayOneShot(clip, 1);
    } else if (PieceTypeOf(collision.gameObject()) == kBumperCode) {
        engine::AudioSource* source = bounceSource.Get();
        if (!source) return;
        // The same product drives both values within different ranges: speed 4 gives 0.2, so pitch
        // 0.5 and volume 0.2; speed 30 gives 1.5, so pitch 1.25 and volume 1.
        source->SetPitch(std::clamp(m_Speed * kBounceSpeedTo, 0.5f, 1.25f));
        source->SetVolume(std::clamp(m_Speed * kBounceSpeedTo, 0.01f, 1.0f));
        if (Granted(*source) && bounce_) source->PlayOneShot(bounce_, 1);
    } else {
        engine::AudioSource* source = impactAudioSource.Get();
        if (!source) return;
        source->SetPitch(impactPitch);
        // The volume goes with the single shot here, so the source's own volume is left alone,
        // unlike for the bumper.
        if (Granted(*source) && source->enabled())
            if (auto clip = Pick(impacts_))
                source->PlayOneShot(clip,
                                    std::clamp(m_Speed * k_OtherImpactSpeedToVolume, 0.0f, 1.0f));
    }
}

void MarbleAudio::PlayDrain() {
    const GameModes* modes = FindGameModes(engine());
    engine::AudioSource* source = ballDrainSource.Get();
    // GetSFXMute returning true lets the sound play, so true means that effects are on. With no
    // game modes found, the drain is silent. The limiter is not asked, so a drain is heard however
    // many voices are in use.
    if (modes && modes->GetSFXMute() && source && drain_) source->PlayOneShot(drain_, kDrainVolume);
}

}  // namespace tumblewick
