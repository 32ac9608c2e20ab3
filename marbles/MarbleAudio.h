#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class AudioSource;
class Rigidbody2D;
}  // namespace engine

namespace tumblewick {

class SoundLimiter;

/// How a sound value follows a marble's speed: toward clamp(speed * speedTo, min, max), moving
/// by changeRate * step time of the remaining distance per step.
struct AudioAdjustmentSettings {
    float speedTo = 1;
    float min = 0;
    float max = 1;
    float changeRate = 1;
};

/// value moved toward the speed's target by one step of dt seconds; the step's fraction is
/// clamped to 0..1, so a long step lands on the target rather than past it.
float ClampAndInterpolate(float value, float speed, const AudioAdjustmentSettings& settings,
                          float dt);

/// The sound of one marble: a rolling sound whose volume and pitch follow its speed while a
/// track is under it, clicks against other marbles, a bounce off the bumper, knocks on everything
/// else, and the drain at the goal. Every sound but the drain asks the voice limiter first.
class MarbleAudio final : public engine::Component {
public:
    /// Length of the downward ground probe, in world units.
    float distanceToGround = 0.28f;
    engine::Ref<engine::AudioSource> rollingAudioSource;
    engine::Ref<engine::AudioSource> impactAudioSource;
    engine::Ref<engine::AudioSource> ballsTouchSource;
    engine::Ref<engine::AudioSource> ballDrainSource;
    engine::Ref<engine::AudioSource> bounceSource;
    /// Content paths of the clips.
    std::string rollingClip = "SFX/Rolling";
    std::vector<std::string> impactClip = {"SFX/Knock1", "SFX/Knock2", "SFX/Knock3", "SFX/Knock4",
                                           "SFX/Knock5"};
    std::vector<std::string> ballsClash = {"SFX/Click1", "SFX/Click2", "SFX/Click3", "SFX/Click4"};
    std::string ballDrainClip = "SFX/Drain";
    std::string bounceClip = "SFX/BumperBounce";

    /// The ground probe hit a track, a secret-loop track, at the last physics step.
    bool m_IsGrounded1 = false;
    bool m_IsGrounded2 = false;
    /// The marble's speed at the last physics step.
    float m_Speed = 0;
    /// The marble touched a track at the last step.
    bool wasGrounded = false;

    static constexpr AudioAdjustmentSettings k_GroundedRollingVolume{2.0f / 3, 0, 0.5f, 25};
    static constexpr AudioAdjustmentSettings k_GroundedRollingPitch{5.0f / 6, 0.85f, 3, 15};
    static constexpr AudioAdjustmentSettings k_ImpactPitch{5.0f / 6, 0.8f, 2, 1e30f};
    /// Volume per unit of speed of the rolling sound's start.
    static constexpr float k_ImpactSpeedToVolume = 1.0f / 3;
    /// Volume per unit of speed of a knock.
    static constexpr float k_OtherImpactSpeedToVolume = 0.1f;

    /// The drain sound at the goal, when sound effects are on; it skips the voice limiter so
    /// the payout is always heard.
    void PlayDrain();

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    engine::AudioClipPtr Clip(const std::string& path) const;
    engine::AudioClipPtr Pick(const std::vector<engine::AudioClipPtr>& clips);
    bool Granted(engine::AudioSource& source) const;

    engine::Ref<SoundLimiter> gSoundManager_;
    engine::Ref<engine::Rigidbody2D> rigidbody_;
    uint32_t fLayer_ = 0;
    uint32_t sLayer_ = 0;
    engine::AudioClipPtr rolling_;
    std::vector<engine::AudioClipPtr> impacts_;
    std::vector<engine::AudioClipPtr> clashes_;
    engine::AudioClipPtr drain_;
    engine::AudioClipPtr bounce_;
};

}  // namespace tumblewick
