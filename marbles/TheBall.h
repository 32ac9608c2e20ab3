#pragma once

#include <array>
#include <string>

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
struct Template;
}  // namespace engine

namespace tumblewick {

class BallSpawnerScript;
class ColorScript;
class GameScript;
class MarbleAudio;
class ParticleEmitterDeathScript;
class ParticleSpawner;
class Wallet;

/// A normal marble: it rolls through the placed pieces and reacts to their named trigger
/// regions (boosters, elevators, layer switches, the secret loop, the goal, the field's bounds),
/// earns points for every piece it properly passes and a goal payout scaled by how many pieces
/// it passed, turns golden after both bonus pieces, and phases through the track when it has
/// been stuck for a while. It always leaves through KillTheBall, so its dispenser's count stays
/// right.
class TheBall final : public engine::Component {
public:
    /// Layers a marble moves between.
    static constexpr int kMarbleLayer = 8;
    static constexpr int kPassThroughLayer = 11;
    static constexpr int kSecretLoopLayer = 15;
    static constexpr int kPhasedLayer = 16;
    /// Places in the entered-pieces list.
    static constexpr int kListSize = 10;
    /// Point cooldown after entering a catcher, which marbles leave in quick bursts.
    static constexpr float kCatcherCooldown = 0.05f;
    /// Time between entering the goal and leaving the field.
    static constexpr float kDrainDelay = 0.25f;
    /// Colour of the golden bonus.
    static constexpr engine::Color kGold{1, 0.85f, 0, 1};

    /// The main camera, taken at start-up.
    engine::Ref<engine::Camera> mainCam;
    /// Names of the pieces whose entrance the marble has passed and whose exit it has not yet.
    std::array<std::string, kListSize> bList;
    /// Points per pass of a piece that has no placed-piece behaviour.
    double basePoints = 1;
    /// While above 0, piece entrances are not registered.
    float pointCooldown = 0;
    /// The point cooldown each registered entrance sets.
    float pointCooldownDefault = 0.25f;
    /// Stop time before phasing, once the marble has moved again.
    float defaultStoppedCooldown = 3.5f;
    /// Stop time left; the first stop of a new marble allows 1 s.
    float stoppedCooldown = 1;
    /// The marble is slower than velMagLimit.
    bool ballStopped = false;
    /// The stuck setting: marbles never phase and may stay stuck.
    bool ballCanStuck = false;
    /// Content path of the upward earning pop-up.
    std::string ParticleSpawnerPath = "Shared/ParticleSpawner";
    /// Content path of the goal pop-up.
    std::string ParticleSpawnerDownPath = "Shared/ParticleSpawnerDown";
    /// The pop-up templates, loaded at start-up (nullptr when they did not load).
    const engine::Template* ParticleSpawner = nullptr;
    const engine::Template* ParticleSpawnerDown = nullptr;
    /// The pop-up created last.
    engine::Ref<tumblewick::ParticleSpawner> pSpawn;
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
    /// The dispenser that released the marble.
    engine::Ref<BallSpawnerScript> bSpawn;
    /// Set once the marble has been faster than 5.
    bool playDrain = false;
    /// The controller on the main camera's object, taken at start-up.
    engine::Ref<GameScript> gs;
    /// Body and eye sprites.
    engine::Ref<engine::SpriteRenderer> marbleSR;
    engine::Ref<engine::SpriteRenderer> eyeSR;
    /// Passed one bonus piece: gold eyes, particles playing.
    bool bonusHit = false;
    /// Passed bonus pieces twice: gold body, trails, and piece points count double.
    bool fullBonus = false;
    /// The wallet on the main camera's object, taken at start-up.
    engine::Ref<Wallet> wallet;
    /// Earning pop-ups are shown.
    bool showPops = true;
    /// Pieces scored so far, capped below twice the pieces on the field.
    double piecesPassed = 0;
    /// Sum of the piece points scored so far.
    double accumulatedPoints = 0;
    /// The goal payout has not been made yet.
    bool canEarn = true;
    /// The marble's particle emitter (the first one below the marble when not set).
    engine::Ref<ParticleEmitterDeathScript> emitter;
    /// Content path of the name-tag template.
    std::string twitchText;
    /// The name tag created by TwitchUser.
    engine::Ref<engine::GameObject> go;

    // --- Operations ----------------------------------------------------------------------------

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
    /// Event PopUpToggler.
    void TogglePopUp(bool toggle) { showPops = toggle; }
    /// Sets the dispenser.
    void SetSpawner(BallSpawnerScript* bsScript);
    /// Colours the body sprite (a random colour instead when random marble colours are on).
    void SetMarbleColor(engine::Color col);
    /// Colours the eye sprite (a random colour instead when random marble colours are on).
    void SetEyeColor(engine::Color col);
    /// Points per pass of a piece: its placed-piece behaviour's, else basePoints.
    double GetPoints(const engine::GameObject& theSlide) const;
    /// basePoints.
    double GetBasePoints() const { return basePoints; }
    /// Credits points scored at a piece and shows an upward pop-up.
    void addPoints(double points);
    /// Credits the goal payout and shows the goal pop-up; altPop is not used.
    void addPoints(double points, bool altPop);
    /// Creates an upward earning pop-up showing text, when pop-ups are shown.
    void PopUp(const std::string& text);
    /// Creates a goal pop-up showing text that stays where it was created.
    void PopDown(const std::string& text);
    /// The golden bonus's first stage: start the particles.
    void Starticle();
    /// The second stage: the particles leave trails.
    void Endicle();
    /// Attaches a name tag showing userName, slightly tilted.
    void TwitchUser(const std::string& userName);

    /// The goal payout for accumulated points a after n scored pieces on a field of N pieces:
    /// a × 2 × (1 − |N − n| / N).
    static double GoalPayout(double a, double n, double N);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void TakeColours();
    void CountLayerTime(int layer, float& counter, float limit, float dt);
    void SetSortingLayerOfChildren(const std::string& sortingLayer);
    void Boost(const engine::Collider2D& region);
    void EnterGoal();
    void RegisterEntrance(const engine::GameObject& entered);
    void ScoreExit(engine::GameObject& piece);
    void Credit(double points, bool goal);
    engine::GameObject* ShowPopUp(const engine::Template* tmpl, const std::string& text);
    engine::Color RandomOr(engine::Color col);

    engine::Ref<ColorScript> colorScript_;
};

}  // namespace tumblewick
