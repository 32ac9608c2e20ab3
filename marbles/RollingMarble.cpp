#include "marbles/RollingMarble.h"

#include "pieces/Catalogue.h"

#include <cmath>

#include "core/GameContent.h"
#include "core/GameScript.h"
#include "core/SaveLoadManager.h"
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
    if (engine::Camera* camera = e.Service<engine::Graphics>().MainCamera()) {
        mainCam = camera;
        gs = camera->gameObject().GetComponent<GameScript>();
    }
    sound = gameObject().GetComponent<engine::AudioSource>();
    rb2D = gameObject().GetComponent<engine::Rigidbody2D>();
    ballAudioScript = gameObject().GetComponent<MarbleAudio>();
    if (!emitter) emitter = gameObject().GetComponentInChildren<ParticleEmitterDeathScript>(true);
    MuteSFX(SFXMuted);
    if (engine::GameObject* texture = gameObject().FindChild(kTextureSpriteName))
        phasedSprite = texture->GetComponent<engine::SpriteRenderer>();
    if (GameScript* game = gs.Get()) ballCanStuck = game->GetStuckToggle();
}

bool RollingMarble::TakeThemeColours() {
    const bool xmas = gs && gs->marbleTheme == "xmas";
    if (xmas) {
        static constexpr const char* kXmasBodies[] = {"#33CCFF", "#FF3E3E", "#44DD44"};
        static constexpr const char* kXmasEyes[] = {"#C0C0C0DD", "#44DD44DD", "#FF3E3EDD"};
        const int k = engine().random().Range(0, 3);
        unPhasedColor = engine::ParseHexColor(kXmasBodies[k]).value_or(unPhasedColor);
        eyeColor = engine::ParseHexColor(kXmasEyes[k]).value_or(eyeColor);
    }
    if (engine::GameObject* hat = gameObject().FindChild(kHatName)) hat->SetActive(xmas);
    return xmas;
}

void RollingMarble::KeepShownColours() {
    if (phasedSprite) unPhasedColor = phasedSprite->color;
    phasedColor = unPhasedColor.WithAlpha(kPhasedAlpha);
}

void RollingMarble::OnEnable() {
    GameScript::SFXMuter.Subscribe(this, &RollingMarble::MuteSFX);
    SaveLoadManager::KillAllBalls.Subscribe(this, &RollingMarble::KillTheBall);
    GameScript::KillAllBalls.Subscribe(this, &RollingMarble::KillTheBall);
    GameScript::BallsCanStuck.Subscribe(this, &RollingMarble::BallGetsStuck);
}

void RollingMarble::OnDisable() {
    GameScript::SFXMuter.Unsubscribe(this);
    SaveLoadManager::KillAllBalls.Unsubscribe(this);
    GameScript::KillAllBalls.Unsubscribe(this);
    GameScript::BallsCanStuck.Unsubscribe(this);
}

void RollingMarble::MuteSFX(bool mute) {
    if (sound) sound->SetVolume(mute ? 0 : defaultVolume);
}

void RollingMarble::Roll(float dt) {
    engine::Vec2 v = rb2D ? rb2D->velocity() : engine::Vec2{};
    vel = {v.x, v.y, 0};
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
        if (stoppedCooldown < 0 && !ballCanStuck) PhaseTheBall();
    }
    if (v.Length() > kDrainSpeed) playDrain = true;
    CountLayerTime(kPassThroughLayer, swapHPEntryLayerCounter, swapHPEntryLayerTimer, dt);
    CountLayerTime(kSecretLoopLayer, swapSecretCounter, swapSecretTimer, dt);
}

void RollingMarble::CountLayerTime(int layer, float& counter, float limit, float dt) {
    if (gameObject().layer() != layer) return;
    counter += dt;
    if (counter > limit) {
        gameObject().SetLayer(homeLayer_);
        counter = 0;
    }
}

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

void RollingMarble::PhaseTheBall() {
    if (phasedSprite) phasedSprite->color = phasedColor;
    phased = true;
    gameObject().SetLayer(kPhasedLayer);
}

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
        if (Contains(name, "Booster5") || Contains(name, "Booster6")) {
            if (rb2D) {
                rb2D->SetVelocity({0, Contains(name, "Booster5") ? 11.0f : 7.0f});
                rb2D->SetAngularVelocity(0);
            }
            return;
        }
        Boost(region);
    }
    if (name == "SecretLoopEntrance") {
        gameObject().SetLayer(kSecretLoopLayer);
        SetSortingLayerOfChildren("SecretLoopLayer");
    }
    if (name == "SecretLoopExit") {
        gameObject().SetLayer(homeLayer_);
        SetSortingLayerOfChildren("Default");
    }
    if (name == "SwapLayer") {
        if (swapDrainLayerCounter < static_cast<float>(swapDrainLayerTimer)) {
            swapDrainLayerCounter += 1;
        } else {
            gameObject().SetLayer(homeLayer_);
            swapDrainLayerCounter = 0;
        }
    }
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
            swapDrainLayerStuckCounter += engine::kFixedStep;
        } else {
            gameObject().SetLayer(homeLayer_);
            swapDrainLayerStuckCounter = 0;
        }
    }
    if (Contains(name, "Elevator")) Boost(region);
}

void RollingMarble::LeaveRegion(const engine::Collider2D& region) {
    if (region.gameObject().name() == "NoBallCollideLayer")
        gameObject().SetLayer(kPassThroughLayer);
}

engine::GameObject* RollingMarble::AttachNameTag(const std::string& tagPath,
                                                 const std::string& name) {
    if (tagPath.empty()) return nullptr;
    auto tmpl = engine().Service<GameContent>().resources().Load(tagPath);
    if (!tmpl) {
        engine::Log::Error("marble: no name tag: " + tmpl.error());
        return nullptr;
    }
    // The quaternion (0, 0, r, 1) once normalised turns by 2·atan(r) about the view axis.
    const float r = engine().random().Range(-kNameTagTilt, kNameTagTilt);
    const float degrees = 2 * std::atan(r) * kRadToDeg;
    engine::GameObject& tag =
        engine::Instantiate(engine(), **tmpl, gameObject().position(), degrees, &gameObject());
    if (auto* nameTag = tag.GetComponent<MarbleNameTag>())
        nameTag->FollowMe(gameObject(), name);
    else
        engine::Log::Error("marble: the name tag " + tagPath + " has no MarbleNameTag");
    return &tag;
}

void RollingMarble::KillTheBall() {
    // A second removal in the same step (the goal's and a clear-all) must not count twice.
    if (gameObject().isBeingDestroyed()) return;
    if (BallSpawnerScript* spawner = bSpawn.Get()) spawner->RemoveBall();
    if (emitter) emitter->DetachEmitter();
    engine().Destroy(gameObject());
}

}  // namespace tumblewick
