/*
 * Runs a marble's scoring, from its start-up references and colours to its payout at the goal.
 * Leaving an InBlock region lists the piece in bList, and leaving an OutBlock region scores it
 * only if it is listed, so both have to lead to the same piece name. Piece points go to the wallet
 * through Credit and also build up in accumulatedPoints, while piecesPassed counts the passes.
 * Entering the goal turns these two into one payout, guarded by canEarn. Bonus pieces take their
 * own branch, which pays nothing itself.
 */
#include "marbles/TheBall.h"

#include <cmath>

#include "core/GameContent.h"
#include "core/GameScript.h"
#include "economy/Wallet.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "look/ColorScript.h"
#include "marbles/BallSpawnerScript.h"
#include "marbles/MarbleAudio.h"
#include "marbles/ParticleEmitterDeathScript.h"
#include "marbles/ParticleSpawner.h"
#include "pieces/Catalogue.h"
#include "pieces/SlideScript.h"

namespace tumblewick {

// Pays twice the earned points when the passes equal the pieces, and less for fewer or more. With
// a 100 and N 10, n 10 gives 200, n 5 or 15 gives 100, and n 0 gives 0. The negated test also
// turns away a NaN N before the division.
double TheBall::GoalPayout(double a, double n, double N) {
    if (!(N > 0)) return 0;
    return a * ((1 - std::fabs(N - n) / N) * 2);
}

void TheBall::Start() {
    engine::Engine& e = engine();
    TakeReferences();
    if (engine::Camera* camera = mainCam.Get())
        wallet = camera->gameObject().GetComponent<Wallet>();
    if (engine::GameObject* scripts = e.FindWithTag("scriptRepoTag"))
        colorScript_ = scripts->GetComponent<ColorScript>();
    // Dispensers release marbles without a parent; a marble made anywhere else still has to
    // roll in world space.
    gameObject().SetParent(nullptr, true);
    bList = {};
    if (GameScript* game = gs.Get()) showPops = game->pointPopUps;
    engine::Resources& resources = e.Service<GameContent>().resources();
    // A template that is already set is kept and an empty path is skipped. After a failed load the
    // pointer stays null, and ShowPopUp then creates nothing.
    for (auto [path, slot] : {std::pair{&ParticleSpawnerPath, &ParticleSpawner},
                              std::pair{&ParticleSpawnerDownPath, &ParticleSpawnerDown}}) {
        if (*slot || path->empty()) continue;
        auto loaded = resources.Load(*path);
        if (loaded) *slot = *loaded;
    }
    TakeColours();
}

void TheBall::TakeColours() {
    if (!TakeThemeColours() && colorScript_) {
        unPhasedColor = colorScript_->GetBallCol();
        eyeColor = colorScript_->GetEyeCol();
    }
    SetMarbleColor(unPhasedColor);
    SetEyeColor(eyeColor);
    KeepShownColours();
}

void TheBall::SetMarbleColor(engine::Color col) {
    if (marbleSR) marbleSR->color = RandomOr(col);
}

void TheBall::SetEyeColor(engine::Color col) {
    if (eyeSR) eyeSR->color = RandomOr(col);
}

// Each call draws a fresh colour, so body and eyes are coloured independently, and even the bonus
// gold becomes random while the setting is on.
engine::Color TheBall::RandomOr(engine::Color col) {
    if (!colorScript_ || !colorScript_->randomMarbleCol) return col;
    engine::Random& random = engine().random();
    const float r = random.Value();
    const float g = random.Value();
    return {r, g, random.Value(), 1};
}

void TheBall::OnEnable() {
    RollingMarble::OnEnable();
    // The event belongs to the class and is handed this marble's pointer, so OnDisable has to take
    // it out again before the marble goes away.
    GameScript::PopUpToggler.Subscribe(this, &TheBall::TogglePopUp);
}

void TheBall::OnDisable() {
    RollingMarble::OnDisable();
    GameScript::PopUpToggler.Unsubscribe(this);
}

void TheBall::Update() {
    const float dt = engine().time().deltaTime;
    if (pointCooldown > 0) pointCooldown -= dt;
    Roll(dt);
}

void TheBall::OnTriggerEnter2D(engine::Collider2D& other) {
    EnterRegion(other);
    const std::string& name = other.gameObject().name();
    if (name == "InBlock" && PieceTypeOf(PieceOf(other)) == kGoalCode && canEarn) EnterGoal();
}

// canEarn is cleared first, because the marble stays on the field for kDrainDelay and could touch
// the goal again in that time. Without a game script the piece count is 0, and GoalPayout then
// gives 0.
void TheBall::EnterGoal() {
    canEarn = false;
    const double pieces = gs ? gs->GetAllPiecesNum() : 0;
    addPoints(GoalPayout(accumulatedPoints, piecesPassed, pieces), true);
    if (ballAudioScript) ballAudioScript->PlayDrain();
    engine().scheduler().Invoke(*this, kDrainDelay, [this] { KillTheBall(); });
}

void TheBall::OnTriggerStay2D(engine::Collider2D& other) {
    StayInRegion(other);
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
    } else {
        LeaveRegion(other);
    }
}

// Lists a piece once, in the first free place, so that its exit can score. With the default
// cooldown of 0.25, an ordinary piece entered 0.1 s after another is not listed, and its exit pays
// nothing.
void TheBall::RegisterEntrance(const engine::GameObject& entered) {
    const std::string& piece = entered.name();
    // The goal and the bonus pieces always count, however close behind another piece.
    if (PieceTypeOf(entered) == kGoalCode || Contains(piece, "Bonus")) pointCooldown = 0;
    if (pointCooldown > 0) return;
    // Set before the duplicate check, so passing the entrance of a listed piece again also
    // restarts the cooldown.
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
    // Places 0 to 7 are free now while 8 and 9 keep their names, so later entrances fill from
    // place 1.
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
    // Freeing the place means the same piece pays again only after its entrance has been
    // registered again.
    entry->clear();
    double p = GetPoints(piece);
    if (fullBonus && gs) p *= gs->GetEventBoost("goldBoost");
    accumulatedPoints += p;
    addPoints(p);
    const double pieces = gs ? gs->GetAllPiecesNum() : 0;
    // With 10 pieces the count stops at 19, where GoalPayout still pays a fifth of the accumulated
    // points; at 20 it would pay nothing.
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

// Sandbox mode stops here, before the wallet and the pop-up. A negative amount is credited and
// shown as 1, while 0 passes unchanged.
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
    // The qualified name is needed because the member ParticleSpawner hides the class of the same
    // name here.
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
    go = AttachNameTag(twitchText, userName);
}

}  // namespace tumblewick
