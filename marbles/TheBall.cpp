#include "marbles/TheBall.h"

#include <cmath>

#include "core/GameContent.h"
#include "core/GameScript.h"
#include "core/SaveLoadManager.h"
#include "economy/Wallet.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "look/ColorScript.h"
#include "marbles/BallSpawnerScript.h"
#include "marbles/MarbleAudio.h"
#include "marbles/ParticleEmitterDeathScript.h"
#include "marbles/ParticleSpawner.h"
#include "marbles/TheBallHooks.h"
#include "pieces/BoosterScript.h"
#include "pieces/Catalogue.h"
#include "pieces/SlideScript.h"

namespace tumblewick {

namespace {

constexpr const char* kTextureSpriteName = "Ball Texture Sprite";
constexpr const char* kHatName = "Ornament Hat";
constexpr float kPhasedAlpha = 0.2f;
constexpr float kDrainSpeed = 5;
constexpr float kNameTagTilt = 0.5f;
constexpr float kRadToDeg = 57.2957795f;

// The piece a region belongs to: its parent (regions are direct children of a placed piece).
engine::GameObject& PieceOf(const engine::Collider2D& region) {
    engine::GameObject& object = region.gameObject();
    return object.parent() ? *object.parent() : object;
}

}  // namespace

double TheBall::GoalPayout(double a, double n, double N) {
    if (!(N > 0)) return 0;
    return a * ((1 - std::fabs(N - n) / N) * 2);
}

void TheBall::Start() {
    engine::Engine& e = engine();
    if (engine::Camera* camera = e.Service<engine::Graphics>().MainCamera()) {
        mainCam = camera;
        gs = camera->gameObject().GetComponent<GameScript>();
        wallet = camera->gameObject().GetComponent<Wallet>();
    }
    if (engine::GameObject* scripts = e.FindWithTag("scriptRepoTag"))
        colorScript_ = scripts->GetComponent<ColorScript>();
    sound = gameObject().GetComponent<engine::AudioSource>();
    rb2D = gameObject().GetComponent<engine::Rigidbody2D>();
    ballAudioScript = gameObject().GetComponent<MarbleAudio>();
    if (!emitter) emitter = gameObject().GetComponentInChildren<ParticleEmitterDeathScript>(true);
    MuteSFX(SFXMuted);
    // Dispensers release marbles without a parent; a marble made anywhere else still has to
    // roll in world space.
    gameObject().SetParent(nullptr, true);
    bList = {};
    if (engine::GameObject* texture = gameObject().FindChild(kTextureSpriteName))
        phasedSprite = texture->GetComponent<engine::SpriteRenderer>();
    if (GameScript* game = gs.Get()) {
        ballCanStuck = game->GetStuckToggle();
        showPops = game->pointPopUps;
    }
    engine::Resources& resources = e.Service<GameContent>().resources();
    for (auto [path, slot] : {std::pair{&ParticleSpawnerPath, &ParticleSpawner},
                              std::pair{&ParticleSpawnerDownPath, &ParticleSpawnerDown}}) {
        if (*slot || path->empty()) continue;
        auto loaded = resources.Load(*path);
        if (loaded) *slot = *loaded;
    }
    TakeColours();
}

void TheBall::TakeColours() {
    const bool xmas = gs && gs->marbleTheme == "xmas";
    if (xmas) {
        static constexpr const char* kXmasBodies[] = {"#33CCFF", "#FF3E3E", "#44DD44"};
        static constexpr const char* kXmasEyes[] = {"#C0C0C0DD", "#44DD44DD", "#FF3E3EDD"};
        const int k = engine().random().Range(0, 3);
        unPhasedColor = engine::ParseHexColor(kXmasBodies[k]).value_or(unPhasedColor);
        eyeColor = engine::ParseHexColor(kXmasEyes[k]).value_or(eyeColor);
    } else if (colorScript_) {
        unPhasedColor = colorScript_->GetBallCol();
        eyeColor = colorScript_->GetEyeCol();
    }
    if (engine::GameObject* hat = gameObject().FindChild(kHatName)) hat->SetActive(xmas);
    SetMarbleColor(unPhasedColor);
    SetEyeColor(eyeColor);
    if (phasedSprite) unPhasedColor = phasedSprite->color;
    phasedColor = unPhasedColor.WithAlpha(kPhasedAlpha);
}

void TheBall::SetMarbleColor(engine::Color col) {
    if (marbleSR) marbleSR->color = RandomOr(col);
}

void TheBall::SetEyeColor(engine::Color col) {
    if (eyeSR) eyeSR->color = RandomOr(col);
}

engine::Color TheBall::RandomOr(engine::Color col) {
    if (!colorScript_ || !colorScript_->randomMarbleCol) return col;
    engine::Random& random = engine().random();
    const float r = random.Value();
    const float g = random.Value();
    return {r, g, random.Value(), 1};
}

void TheBall::OnEnable() {
    GameScript::SFXMuter.Subscribe(this, &TheBall::MuteSFX);
    SaveLoadManager::KillAllBalls.Subscribe(this, &TheBall::KillTheBall);
    GameScript::KillAllBalls.Subscribe(this, &TheBall::KillTheBall);
    GameScript::BallsCanStuck.Subscribe(this, &TheBall::BallGetsStuck);
    GameScript::PopUpToggler.Subscribe(this, &TheBall::TogglePopUp);
}

void TheBall::OnDisable() {
    GameScript::SFXMuter.Unsubscribe(this);
    SaveLoadManager::KillAllBalls.Unsubscribe(this);
    GameScript::KillAllBalls.Unsubscribe(this);
    GameScript::BallsCanStuck.Unsubscribe(this);
    GameScript::PopUpToggler.Unsubscribe(this);
}

void TheBall::MuteSFX(bool mute) {
    if (sound) sound->SetVolume(mute ? 0 : defaultVolume);
}

void TheBall::Update() {
    const float dt = engine().time().deltaTime;
    engine::Vec2 v = rb2D ? rb2D->velocity() : engine::Vec2{};
    vel = {v.x, v.y, 0};
    if (pointCooldown > 0) pointCooldown -= dt;
    if (phased) {
        phaseTimer += dt;
        if (phaseTimer > phaseTimerMax) {
            if (phasedSprite) phasedSprite->color = unPhasedColor;
            phased = false;
            gameObject().SetLayer(kMarbleLayer);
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

void TheBall::CountLayerTime(int layer, float& counter, float limit, float dt) {
    if (gameObject().layer() != layer) return;
    counter += dt;
    if (counter > limit) {
        gameObject().SetLayer(kMarbleLayer);
        counter = 0;
    }
}

void TheBall::FixedUpdate() {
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

void TheBall::PhaseTheBall() {
    if (phasedSprite) phasedSprite->color = phasedColor;
    phased = true;
    gameObject().SetLayer(kPhasedLayer);
}

void TheBall::Boost(const engine::Collider2D& region) {
    const auto* booster = region.gameObject().GetComponent<BoosterScript>();
    if (!booster || !rb2D) {
        engine::Log::Error("TheBall: region " + region.gameObject().name() + " of " +
                           PieceOf(region).name() + " has no BoosterScript");
        return;
    }
    const float sx = PieceOf(region).lossyScale().x;
    rb2D->SetVelocity(rb2D->velocity() +
                      engine::Vec2{sx > 0 ? booster->BoostX : -booster->BoostX, booster->BoostY});
}

void TheBall::OnTriggerEnter2D(engine::Collider2D& other) {
    const std::string& name = other.gameObject().name();
    if (Contains(name, "Booster")) {
        if (Contains(name, "Booster5") || Contains(name, "Booster6")) {
            if (rb2D) {
                rb2D->SetVelocity({0, Contains(name, "Booster5") ? 11.0f : 7.0f});
                rb2D->SetAngularVelocity(0);
            }
            return;
        }
        Boost(other);
    }
    if (name == "SecretLoopEntrance") {
        gameObject().SetLayer(kSecretLoopLayer);
        SetSortingLayerOfChildren("SecretLoopLayer");
    }
    if (name == "SecretLoopExit") {
        gameObject().SetLayer(kMarbleLayer);
        SetSortingLayerOfChildren("Default");
    }
    if (name == "SwapLayer") {
        if (swapDrainLayerCounter < static_cast<float>(swapDrainLayerTimer)) {
            swapDrainLayerCounter += 1;
        } else {
            gameObject().SetLayer(kMarbleLayer);
            swapDrainLayerCounter = 0;
        }
    }
    if (name == "InBlock" && PieceTypeOf(PieceOf(other)) == kGoalCode && canEarn) EnterGoal();
}

void TheBall::SetSortingLayerOfChildren(const std::string& sortingLayer) {
    for (engine::GameObject* child : gameObject().children())
        if (auto* sprite = child->GetComponent<engine::SpriteRenderer>())
            sprite->SetSortingLayerName(sortingLayer);
}

void TheBall::EnterGoal() {
    canEarn = false;
    const double pieces = gs ? gs->GetAllPiecesNum() : 0;
    addPoints(GoalPayout(accumulatedPoints, piecesPassed, pieces), true);
    if (ballAudioScript) ballAudioScript->PlayDrain();
    engine().scheduler().Invoke(*this, kDrainDelay, [this] { KillTheBall(); });
}

void TheBall::OnTriggerStay2D(engine::Collider2D& other) {
    const std::string& name = other.gameObject().name();
    if (name == "SwapLayer") {
        // Never reset on leaving: time in such regions adds up over the marble's life.
        if (swapDrainLayerStuckCounter < swapDrainLayerStuckTimer) {
            swapDrainLayerStuckCounter += engine::kFixedStep;
        } else {
            gameObject().SetLayer(kMarbleLayer);
            swapDrainLayerStuckCounter = 0;
        }
    }
    if (Contains(name, "Elevator")) Boost(other);
}

void TheBall::OnTriggerExit2D(engine::Collider2D& other) {
    // A marble on its way out leaves every region at once; it earns nothing more by that.
    if (gameObject().isBeingDestroyed()) return;
    const std::string& name = other.gameObject().name();
    if (name == "InBlock") {
        RegisterEntrance(PieceOf(other));
    } else if (name == "OutBlock") {
        ScoreExit(PieceOf(other));
    } else if (name == "OutOfBounds") {
        KillTheBall();
    } else if (name == "NoBallCollideLayer") {
        gameObject().SetLayer(kPassThroughLayer);
    }
}

void TheBall::RegisterEntrance(const engine::GameObject& entered) {
    const std::string& piece = entered.name();
    // The goal and the bonus pieces always count, however close behind another piece.
    if (PieceTypeOf(entered) == kGoalCode || Contains(piece, "Bonus")) pointCooldown = 0;
    if (pointCooldown > 0) return;
    pointCooldown = Contains(piece, "Catcher") ? kCatcherCooldown : pointCooldownDefault;
    for (const std::string& entry : bList)
        if (entry == piece) return;
    for (std::string& entry : bList) {
        if (entry.empty()) {
            entry = piece;
            return;
        }
    }
    // Full: a marble that never left its last pieces properly starts over, keeping the two
    // newest entrances.
    for (int i = 0; i < kListSize - 2; ++i) bList[i].clear();
    bList[0] = piece;
}

void TheBall::ScoreExit(engine::GameObject& piece) {
    const std::string& pieceName = piece.name();
    std::string* entry = nullptr;
    for (std::string& e : bList)
        if (e == pieceName) entry = &e;
    if (!entry || pieceName.empty()) return;
    if (Contains(pieceName, "Bonus")) {
        // The name stays listed, so passing the same bonus piece again is the second bonus.
        if (!bonusHit) {
            Starticle();
            bonusHit = true;
            SetEyeColor(kGold);
        } else {
            Endicle();
            fullBonus = true;
            SetMarbleColor(kGold);
            unPhasedColor = kGold;
        }
        return;
    }
    entry->clear();
    double p = GetPoints(piece);
    if (fullBonus && gs) p *= gs->GetEventBoost("goldBoost");
    accumulatedPoints += p;
    addPoints(p);
    const double pieces = gs ? gs->GetAllPiecesNum() : 0;
    if (piecesPassed < 2 * pieces - 1) piecesPassed += 1;
}

double TheBall::GetPoints(const engine::GameObject& theSlide) const {
    const auto* slide = theSlide.GetComponent<SlideScript>();
    return slide ? slide->GetNumbersForBall() : basePoints;
}

void TheBall::SetSpawner(BallSpawnerScript* bsScript) {
    bSpawn = bsScript;
}

void TheBall::addPoints(double points) {
    Credit(points, false);
}

void TheBall::addPoints(double points, bool altPop) {
    (void)altPop;
    Credit(points, true);
}

void TheBall::Credit(double points, bool goal) {
    if (gs && gs->sandboxMode) return;
    if (points < 0) points = 1;
    if (wallet) wallet->addPoints(points);
    const std::string text = "$" + Wallet::shortNotation(points);
    if (goal)
        PopDown(text);
    else
        PopUp(text);
}

void TheBall::PopUp(const std::string& text) {
    ShowPopUp(ParticleSpawner, text);
}

void TheBall::PopDown(const std::string& text) {
    // The goal pop-up stays where the marble drained, not with the marble.
    if (engine::GameObject* popUp = ShowPopUp(ParticleSpawnerDown, text))
        popUp->SetParent(nullptr, true);
}

engine::GameObject* TheBall::ShowPopUp(const engine::Template* tmpl, const std::string& text) {
    if (!showPops || !tmpl) return nullptr;
    engine::GameObject& popUp =
        engine::Instantiate(engine(), *tmpl, gameObject().position(), 0, &gameObject());
    pSpawn = popUp.GetComponent<tumblewick::ParticleSpawner>();
    if (!pSpawn) {
        engine::Log::Error("TheBall: the pop-up " + tmpl->path + " has no ParticleSpawner");
        return &popUp;
    }
    pSpawn->Spawn(text);
    return &popUp;
}

void TheBall::Starticle() {
    if (auto* particles = gameObject().GetComponentInChildren<engine::ParticleSystem>())
        particles->Play();
}

void TheBall::Endicle() {
    if (auto* particles = gameObject().GetComponentInChildren<engine::ParticleSystem>()) {
        particles->trails = true;
        particles->startSize = 1;
    }
}

void TheBall::TwitchUser(const std::string& userName) {
    if (twitchText.empty()) return;
    auto tmpl = engine().Service<GameContent>().resources().Load(twitchText);
    if (!tmpl) {
        engine::Log::Error("TheBall: no name tag: " + tmpl.error());
        return;
    }
    // The quaternion (0, 0, r, 1) once normalised turns by 2·atan(r) about the view axis.
    const float r = engine().random().Range(-kNameTagTilt, kNameTagTilt);
    const float degrees = 2 * std::atan(r) * kRadToDeg;
    engine::GameObject& tag =
        engine::Instantiate(engine(), **tmpl, gameObject().position(), degrees, &gameObject());
    go = tag;
    if (auto* nameTag = tag.GetComponent<MarbleNameTag>())
        nameTag->FollowMe(gameObject(), userName);
    else
        engine::Log::Error("TheBall: the name tag " + twitchText + " has no MarbleNameTag");
}

void TheBall::KillTheBall() {
    // A second removal in the same step (the goal's and a clear-all) must not count twice.
    if (gameObject().isBeingDestroyed()) return;
    if (BallSpawnerScript* spawner = bSpawn.Get()) spawner->RemoveBall();
    if (emitter) emitter->DetachEmitter();
    engine().Destroy(gameObject());
}

}  // namespace tumblewick
