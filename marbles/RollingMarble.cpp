/*
 * Carries a marble through the pieces, with its collision layer as the main shared state: region
 * handlers, phasing and time limits move it between the home layer and the detour layers.
 * FixedUpdate judges from the speed whether the marble is stopped; Roll counts that stop down and
 * starts or ends a phase. TakeReferences has to run before the rest can act on the body, sprite
 * and sound. The clean-up events end in KillTheBall.
 */
#include "marbles/RollingMarble.h"

#include "pieces/Catalogue.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "marbles/BallSpawnerScript.h"
#include "marbles/MarbleAudio.h"
#include "marbles/ParticleEmitterDeathScript.h"
#include "marbles/TheBallHooks.h"
#include "pieces/BoosterScript.h"
#include "services/GameContent.h"
#include "services/GameModes.h"

namespace tumblewick {

namespace {

constexpr const char* kTextureSpriteName = "Ball Texture Sprite";
constexpr const char* kHatName = "Ornament Hat";
constexpr float kPhasedAlpha = 0.2f;
constexpr float kDrainSpeed = 5;
constexpr float kNameTagTilt = 0.5f;
constexpr float kRadToDeg = 57.2957795f;

}  // namespace

engine::GameObject& RollingMarble::PieceOf(const engine::Collider2D& region) {
    engine::GameObject& object = region.gameObject();
    return object.parent() ? *object.parent() : object;
}

void RollingMarble::TakeReferences() {
    engine::Engine& e = engine();
    if (engine::Camera* camera = e.Service<engine::Graphics>().MainCamera()) mainCam = camera;
    sound = gameObject().GetComponent<engine::AudioSource>();
    rb2D = gameObject().GetComponent<engine::Rigidbody2D>();
    ballAudioScript = gameObject().GetComponent<MarbleAudio>();
    if (!emitter) emitter = gameObject().GetComponentInChildren<ParticleEmitterDeathScript>(true);
    // Has to follow the taking of sound above: MuteSFX does nothing while that reference is empty.
    MuteSFX(SFXMuted);
    if (engine::GameObject* texture = gameObject().FindChild(kTextureSpriteName))
        phasedSprite = texture->GetComponent<engine::SpriteRenderer>();
    if (const GameModes* modes = FindGameModes(e)) ballCanStuck = modes->GetStuckToggle();
}

bool RollingMarble::TakeThemeColours() {
    const GameModes* modes = FindGameModes(engine());
    const bool xmas = modes && modes->GetMarbleColors() == "xmas";
    if (xmas) {
        static constexpr const char* kXmasBodies[] = {"#33CCFF", "#FF3E3E", "#44DD44"};
        static constexpr const char* kXmasEyes[] = {"#C0C0C0DD", "#44DD44DD", "#FF3E3EDD"};
        // One index serves both tables, so body and eyes stay a pair: 1 gives body #FF3E3E with
        // eyes #44DD44DD. A string that does not parse leaves its colour as it was.
        const int k = engine().random().Range(0, 3);
        unPhasedColor = engine::ParseHexColor(kXmasBodies[k]).value_or(unPhasedColor);
        eyeColor = engine::ParseHexColor(kXmasEyes[k]).value_or(eyeColor);
    }
    if (engine::GameObject* hat = gameObject().FindChild(kHatName)) hat->SetActive(xmas);
    return xmas;
}

// Must not run during a phase: it would store the faded colour as the normal one.
void RollingMarble::KeepShownColours() {
    if (phasedSprite) unPhasedColor = phasedSprite->color;
    phasedColor = unPhasedColor.WithAlpha(kPhasedAlpha);
}

void RollingMarble::OnEnable() {
    const GameEvents& events = TheGameEvents();
    events.SFXMuter.Subscribe(this, &RollingMarble::MuteSFX);
    events.KillAllBallsForLoad.Subscribe(this, &RollingMarble::KillTheBall);
    events.KillAllBalls.Subscribe(this, &RollingMarble::KillTheBall);
    events.BallsCanStuck.Subscribe(this, &RollingMarble::BallGetsStuck);
}

void RollingMarble::OnDisable() {
    const GameEvents& events = TheGameEvents();
    events.SFXMuter.Unsubscribe(this);
    events.KillAllBallsForLoad.Unsubscribe(this);
    events.KillAllBalls.Unsubscribe(this);
    events.BallsCanStuck.Unsubscribe(this);
}

void RollingMarble::MuteSFX(bool mute) {
    if (sound) sound->SetVolume(mute ? 0 : defaultVolume);
}

void RollingMarble::Roll(float dt) {
    engine::Vec2 v = rb2D ? rb2D->velocity() : engine::Vec2{};
    vel = {v.x, v.y, 0};
    // The phase ends before the stop check below, so a marble still stopped past its cooldown is
    // restored and phased again within one call.
    if (phased) {
        phaseTimer += dt;
        if (phaseTimer > phaseTimerMax) {
            if (phasedSprite) phasedSprite->color = unPhasedColor;
            phased = false;
            gameObject().SetLayer(homeLayer_);
            phaseTimer = 0;
        }
    }
    if (ballStopped) {
        // Not reset by phasing: a marble that stays stopped phases again every frame and so
        // stays phased without flicker.
        stoppedCooldown -= dt;
        // The countdown also runs while sticking is allowed, so switching that off phases an
        // overdue marble on its next frame.
        if (stoppedCooldown < 0 && !ballCanStuck) PhaseTheBall();
    }
    if (v.Length() > kDrainSpeed) playDrain = true;
    CountLayerTime(kPassThroughLayer, swapHPEntryLayerCounter, swapHPEntryLayerTimer, dt);
    CountLayerTime(kSecretLoopLayer, swapSecretCounter, swapSecretTimer, dt);
}

// The counter is kept when the marble leaves the layer early, so visits add up: with a limit of 8,
// a visit of 5 s leaves about 3 s for the next.
void RollingMarble::CountLayerTime(int layer, float& counter, float limit, float dt) {
    if (gameObject().layer() != layer) return;
    counter += dt;
    if (counter > limit) {
        gameObject().SetLayer(homeLayer_);
        counter = 0;
    }
}

// A speed of exactly velMagLimit changes nothing. The cooldown is refilled only on moving again,
// so by default a first stop allows 1 s and later ones 3.5 s. While sticking is allowed no new
// stop begins, but one already begun can still end.
void RollingMarble::FixedUpdate() {
    const float speed = rb2D ? rb2D->velocity().Length() : 0;
    if (!ballStopped) {
        if (speed < velMagLimit && !ballCanStuck) ballStopped = true;
        return;
    }
    if (speed > velMagLimit) {
        ballStopped = false;
        stoppedCooldown = defaultStoppedCooldown;
    }
}

// Leaves phaseTimer alone, so phasing a phased marble does not lengthen the phase. The previous
// layer is not remembered; Roll ends the phase on the home layer.
void RollingMarble::PhaseTheBall() {
    if (phasedSprite) phasedSprite->color = phasedColor;
    phased = true;
    gameObject().SetLayer(kPhasedLayer);
}

// Adds to the velocity, so one call is a kick and repeated calls, as for elevators, build up. A
// piece mirrored by a negative x scale pushes the other way: a BoostX of 3 becomes -3, while
// BoostY keeps its sign.
void RollingMarble::Boost(const engine::Collider2D& region) {
    const auto* booster = region.gameObject().GetComponent<BoosterScript>();
    if (!booster || !rb2D) {
        engine::Log::Error("marble: region " + region.gameObject().name() + " of " +
                           PieceOf(region).name() + " has no BoosterScript");
        return;
    }
    const float sx = PieceOf(region).lossyScale().x;
    rb2D->SetVelocity(rb2D->velocity() +
                      engine::Vec2{sx > 0 ? booster->BoostX : -booster->BoostX, booster->BoostY});
}

void RollingMarble::EnterRegion(const engine::Collider2D& region) {
    const std::string& name = region.gameObject().name();
    if (Contains(name, "Booster")) {
        // These two replace the velocity and stop the spin, so how the marble arrived does not
        // matter. The return keeps Boost from adding its push on top.
        if (Contains(name, "Booster5") || Contains(name, "Booster6")) {
            if (rb2D) {
                rb2D->SetVelocity({0, Contains(name, "Booster5") ? 11.0f : 7.0f});
                rb2D->SetAngularVelocity(0);
            }
            return;
        }
        if (turnedBackIn_.Get() != &PieceOf(region)) Boost(region);
    }
    // A new piece, or another go at the loop, and its boosters push again.
    if (name == "InBlock" || name == "SecretLoopEntrance") turnedBackIn_ = nullptr;
    if (name == "SecretLoopEntrance") RollOnLoopTrack(true);
    if (name == "SecretLoopExit") RollOnLoopTrack(false);
    if (name == "SwapLayer") {
        if (swapDrainLayerCounter < static_cast<float>(swapDrainLayerTimer)) {
            swapDrainLayerCounter += 1;
        } else {
            gameObject().SetLayer(homeLayer_);
            swapDrainLayerCounter = 0;
        }
    }
}

// Both change together: the layer decides what the marble collides with, the sorting layer how its
// child sprites are drawn against the track.
void RollingMarble::RollOnLoopTrack(bool onLoop) {
    gameObject().SetLayer(onLoop ? kSecretLoopLayer : homeLayer_);
    SetSortingLayerOfChildren(onLoop ? "SecretLoopLayer" : "Default");
}

bool RollingMarble::LeftBackwards(const engine::Collider2D& region) const {
    // A switch region's x axis runs along the track, also on a mirrored piece.
    return region.gameObject().InverseTransformPoint(gameObject().position()).x < 0;
}

void RollingMarble::SetSortingLayerOfChildren(const std::string& sortingLayer) {
    for (engine::GameObject* child : gameObject().children())
        if (auto* sprite = child->GetComponent<engine::SpriteRenderer>())
            sprite->SetSortingLayerName(sortingLayer);
}

void RollingMarble::StayInRegion(const engine::Collider2D& region) {
    const std::string& name = region.gameObject().name();
    if (name == "SwapLayer") {
        // Never reset on leaving: time in such regions adds up over the marble's life.
        if (swapDrainLayerStuckCounter < swapDrainLayerStuckTimer) {
            // Each call counts as one physics step, so two overlapping regions would run this
            // clock at double speed.
            swapDrainLayerStuckCounter += engine::kFixedStep;
        } else {
            gameObject().SetLayer(homeLayer_);
            swapDrainLayerStuckCounter = 0;
        }
    }
    if (Contains(name, "Elevator")) Boost(region);
}

void RollingMarble::LeaveRegion(const engine::Collider2D& region) {
    const std::string& name = region.gameObject().name();
    if (name == "NoBallCollideLayer") gameObject().SetLayer(kPassThroughLayer);
    // A marble too slow to climb the loop rolls back out of the switch it has just passed onto
    // walls of the layer it came from; left on the other layer it would fall through them. A
    // phased marble stays phased. The loop's booster does not throw it back up: pushed again at
    // the foot of the turn, it would rock there for ever, never quite over the top.
    const int layer = gameObject().layer();
    // The layer test leaves a marble phased inside the region on its phased layer. LeftBackwards
    // goes by the position on leaving: a local x of -0.3 is back the way it came, 0.3 is onward
    // into the loop.
    if (name == "SecretLoopEntrance" && layer == kSecretLoopLayer && LeftBackwards(region)) {
        RollOnLoopTrack(false);
        turnedBackIn_ = &PieceOf(region);
    }
    // Entering the exit switch had already put the marble on its home layer, so backing out has to
    // return it to the loop's track.
    if (name == "SecretLoopExit" && layer == homeLayer_ && LeftBackwards(region))
        RollOnLoopTrack(true);
}

engine::GameObject* RollingMarble::AttachNameTag(const std::string& tagPath,
                                                 const std::string& name) {
    // An empty path means no tag is wanted, so nothing is logged.
    if (tagPath.empty()) return nullptr;
    auto tmpl = engine().Service<GameContent>().resources().Load(tagPath);
    if (!tmpl) {
        engine::Log::Error("marble: no name tag: " + tmpl.error());
        return nullptr;
    }
    // The quaternion (0, 0, r, 1) once normalised turns by 2·atan(r) about the view axis.
    const float r = engine().random().Range(-kNameTagTilt, kNameTagTilt);
    // At the extremes r is 0.5 either way, and 2·atan(0.5) is about 0.927 rad, a tilt of some 53
    // degrees.
    const float degrees = 2 * std::atan(r) * kRadToDeg;
    engine::GameObject& tag =
        engine::Instantiate(engine(), **tmpl, gameObject().position(), degrees, &gameObject());
    if (auto* nameTag = tag.GetComponent<MarbleNameTag>())
        nameTag->FollowMe(gameObject(), name);
    else
        engine::Log::Error("marble: the name tag " + tagPath + " has no MarbleNameTag");
    // Returned even when MarbleNameTag is missing, so a non-null result does not promise that the
    // name shows.
    return &tag;
}

void RollingMarble::KillTheBall() {
    // A second removal in the same step (the goal's and a clear-all) must not count twice.
    if (gameObject().isBeingDestroyed()) return;
    if (BallSpawnerScript* spawner = bSpawn.Get()) spawner->RemoveBall();
    // Has to come before Destroy: an emitter still attached as a child would go with the marble,
    // particles and all.
    if (emitter) emitter->DetachEmitter();
    engine().Destroy(gameObject());
}

}  // namespace tumblewick
