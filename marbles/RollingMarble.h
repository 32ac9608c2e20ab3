#pragma once

#include <string>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class AudioSource;
class Camera;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace tumblewick {

class BallSpawnerScript;
class MarbleAudio;
class ParticleEmitterDeathScript;

/// What every marble does as it rolls, whoever owns it: boosters, elevators, layer switches and
/// the secret loop, stuck detection and phasing, the sound switch and the clean-up events. A
/// normal marble (TheBall) adds scoring; a race marble (RaceBall) adds a name and a finish.
/// Each kind keeps to its own home layer, where the layer resets take it back.
class RollingMarble : public engine::Component {
public:
    static constexpr int kPassThroughLayer = 11;
    static constexpr int kSecretLoopLayer = 15;
    static constexpr int kPhasedLayer = 16;

    /// The main camera, taken at start-up.
    engine::Ref<engine::Camera> mainCam;
    /// Stop time before phasing, once the marble has moved again.
    float defaultStoppedCooldown = 3.5f;
    /// Stop time left; the first stop of a new marble allows 1 s.
    float stoppedCooldown = 1;
    /// The marble is slower than velMagLimit.
    bool ballStopped = false;
    /// The stuck setting: marbles never phase and may stay stuck.
    bool ballCanStuck = false;
    /// The marble's own audio source, silenced while the event says sound effects are on.
    engine::Ref<engine::AudioSource> sound;
    /// Volume of sound when not muted.
    float defaultVolume = 0.5f;
    /// The flag the dispenser hands over at release, applied by MuteSFX at start-up.
    bool SFXMuted = true;
    /// The marble's sound model, taken at start-up; it plays the drain.
    engine::Ref<MarbleAudio> ballAudioScript;
    /// Speed (units per second) below which the marble counts as stopped.
    float velMagLimit = 1;
    /// The marble is phased: it falls free of the track.
    bool phased = false;
    /// Seconds phased so far.
    float phaseTimer = 0;
    /// Length of a phase.
    float phaseTimerMax = 1;
    /// The sprite of the child "Ball Texture Sprite", faded while phased.
    engine::Ref<engine::SpriteRenderer> phasedSprite;
    /// Body colour while phased (alpha 0.2).
    engine::Color phasedColor;
    /// Body colour, restored after a phase.
    engine::Color unPhasedColor{0.84f, 0.11f, 0.64f, 1};
    /// Eye colour.
    engine::Color eyeColor{0.86f, 0.13f, 0.66f, 1};
    /// "SwapLayer" entries counted; every (swapDrainLayerTimer + 1)-th entry resets the layer.
    float swapDrainLayerCounter = 0;
    int swapDrainLayerTimer = 4;
    /// Seconds spent inside "SwapLayer" regions over the marble's life, and the limit.
    float swapDrainLayerStuckCounter = 0;
    float swapDrainLayerStuckTimer = 2.5f;
    /// Seconds on the pass-through layer, and the limit after which the layer resets.
    float swapHPEntryLayerCounter = 0;
    float swapHPEntryLayerTimer = 40;
    /// Seconds on the secret-loop layer, and the limit after which the layer resets.
    float swapSecretCounter = 0;
    float swapSecretTimer = 8;
    /// The body's velocity in the current frame.
    engine::Vec3 vel;
    /// The marble's rigidbody, taken at start-up.
    engine::Ref<engine::Rigidbody2D> rb2D;
    /// The dispenser that released the marble, if one did.
    engine::Ref<BallSpawnerScript> bSpawn;
    /// Set once the marble has been faster than 5.
    bool playDrain = false;
    /// Body and eye sprites.
    engine::Ref<engine::SpriteRenderer> marbleSR;
    engine::Ref<engine::SpriteRenderer> eyeSR;
    /// The marble's particle emitter (the first one below the marble when not set).
    engine::Ref<ParticleEmitterDeathScript> emitter;

    /// Removes the marble: tells its dispenser, lets its particles play out, destroys it.
    void KillTheBall();
    /// Starts a phase: faded body, layer 16.
    void PhaseTheBall();
    /// Event SFXMuter (true while sound effects are on): the own source's volume 0, else
    /// defaultVolume.
    void MuteSFX(bool mute);
    /// Sets the flag applied at start-up.
    void SetMute(bool mute) { SFXMuted = mute; }
    /// Event BallsCanStuck.
    void BallGetsStuck(bool stick) { ballCanStuck = stick; }
    /// The layer the marble rolls on between its detours.
    int homeLayer() const { return homeLayer_; }

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

protected:
    explicit RollingMarble(int homeLayer) : homeLayer_(homeLayer) {}

    /// The piece a region belongs to: its parent (regions are direct children of a piece).
    static engine::GameObject& PieceOf(const engine::Collider2D& region);

    /// Takes the marble's own parts and the controller's settings, and applies SFXMuted.
    void TakeReferences();
    /// With the holiday theme, one of its body and eye colour pairs and the hat; returns whether
    /// the theme is on (the hat is hidden otherwise).
    bool TakeThemeColours();
    /// Once the sprites are coloured: the body as it shows is what a phase ends on.
    void KeepShownColours();
    /// The frame's rolling work: phase end, stop countdown, drain speed, layer time limits.
    void Roll(float dt);
    /// Boosters, speed pads, the secret loop and "SwapLayer" entries.
    void EnterRegion(const engine::Collider2D& region);
    /// Time inside "SwapLayer" regions and the lift of "Elevator" regions.
    void StayInRegion(const engine::Collider2D& region);
    /// Leaving a "NoBallCollideLayer" region puts the marble on the pass-through layer; leaving
    /// a loop's switch back the way it came puts it on the layer of the track it came from.
    void LeaveRegion(const engine::Collider2D& region);
    /// Creates the name-tag template at tagPath as a slightly tilted child showing name;
    /// nullptr (logged) when there is no such template.
    engine::GameObject* AttachNameTag(const std::string& tagPath, const std::string& name);

private:
    void CountLayerTime(int layer, float& counter, float limit, float dt);
    void SetSortingLayerOfChildren(const std::string& sortingLayer);
    /// Puts the marble on the loop's own track layer, or back on its home layer.
    void RollOnLoopTrack(bool onLoop);
    /// Whether the marble, leaving region, is behind it along the track.
    bool LeftBackwards(const engine::Collider2D& region) const;
    void Boost(const engine::Collider2D& region);

    int homeLayer_;
    /// The loop the marble rolled back out of, whose boosters leave it alone until it enters a
    /// piece or the loop's switch again.
    engine::Ref<engine::GameObject> turnedBackIn_;
};

}  // namespace tumblewick
