/*
 * Runs a race marble from its start to its finish on top of RollingMarble's movement. Start looks
 * up the race controller and sets colours, Update rolls the marble and times random nudges, and
 * the trigger callbacks pass regions to the base class and watch for the goal. KillEvent and
 * ReportFinished are virtual, so a derived marble can answer to another race while the rest stays
 * shared. Destruction can come from a goal, from leaving the field or from the kill event.
 */
#include "races/RaceBall.h"

#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "marbles/MarbleAudio.h"
#include "pieces/Catalogue.h"
#include "pieces/SlideScript.h"
#include "races/RaceIntegration.h"

namespace tumblewick {

namespace {

constexpr const char* kBodyColor = "#D61DA2";
constexpr const char* kEyeColor = "#D71EA3DD";
constexpr float kNudgeMin = 5;
constexpr float kNudgeMax = 10;
constexpr int kNudgeTorque = 40;
constexpr float kStillSpeed = 0.00001f;

}  // namespace

// Every seventh "SwapLayer" entry resets the layer (the normal marble's fifth): race marbles
// crowd through drains together.
RaceBall::RaceBall() : RollingMarble(kRaceLayer) {
    swapDrainLayerTimer = 6;
}

void RaceBall::Start() {
    TakeReferences();
    if (engine::GameObject* scripts = engine().FindWithTag("scriptRepoTag"))
        raceIntegration = scripts->GetComponent<RaceIntegration>();
    // Fixed colours step in only when TakeThemeColours returns false; if a hex string fails to
    // parse, the current colour stays.
    if (!TakeThemeColours()) {
        unPhasedColor = engine::ParseHexColor(kBodyColor).value_or(unPhasedColor);
        eyeColor = engine::ParseHexColor(kEyeColor).value_or(eyeColor);
    }
    SetMarbleColor(unPhasedColor);
    SetEyeColor(eyeColor);
    KeepShownColours();
}

void RaceBall::SetMarbleColor(engine::Color /*col*/) {
    if (!marbleSR) return;
    engine::Random& random = engine().random();
    const float r = random.Value();
    const float g = random.Value();
    marbleSR->color = {r, g, random.Value(), 1};
}

void RaceBall::SetEyeColor(engine::Color col) {
    if (eyeSR) eyeSR->color = col;
}

void RaceBall::OnEnable() {
    RollingMarble::OnEnable();
    RollingMarble* self = this;
    KillEvent().Subscribe(self, &RollingMarble::KillTheBall);
}

void RaceBall::OnDisable() {
    RollingMarble::OnDisable();
    const RollingMarble* self = this;
    KillEvent().Unsubscribe(self);
}

void RaceBall::Update() {
    const float dt = engine().time().deltaTime;
    // Zero means no goal is drawn. With a goal of 7 s the marble is nudged in the first frame past
    // 7, then both values return to 0 and the next frame draws anew.
    if (randomTimerGoal == 0) randomTimerGoal = engine().random().Range(kNudgeMin, kNudgeMax);
    randomTimer += dt;
    if (randomTimer > randomTimerGoal) {
        randomTimer = 0;
        randomTimerGoal = 0;
        RandomNudge();
    }
    Roll(dt);
}

void RaceBall::RandomNudge() {
    const int n = engine().random().Range(-kNudgeTorque, kNudgeTorque);
    if (rb2D) rb2D->AddTorque(static_cast<float>(n));
}

void RaceBall::Boost() {
    if (!canBoost) return;
    const engine::Vec2 v = rb2D ? rb2D->velocity() : engine::Vec2{};
    const float speed = v.Length();
    // A velocity of (3, 4) has speed 5 and direction (0.6, 0.8), so the force is (300, 400). At or
    // below kStillSpeed the direction is zero, which avoids dividing by zero.
    const engine::Vec2 d =
        speed > kStillSpeed ? engine::Vec2{v.x / speed, v.y / speed} : engine::Vec2{};
    if (rb2D) rb2D->AddForce({d.x * kBoostForce, d.y * kBoostForce});
    if (!spamBoost) canBoost = false;
}

void RaceBall::RaceName(const std::string& raceName) {
    go = AttachNameTag(raceText, raceName);
    raceNameString = raceName;
}

void RaceBall::OnTriggerEnter2D(engine::Collider2D& other) {
    // A marble already on its way out must not report a second finish when another trigger fires.
    if (gameObject().isBeingDestroyed()) return;
    EnterRegion(other);
    if (other.gameObject().name() == "InBlock" && PieceTypeOf(PieceOf(other)) == kGoalCode) {
        if (ballAudioScript) ballAudioScript->PlayDrain();
        ReportFinished();
        KillTheBall();
    }
}

engine::Event<>& RaceBall::KillEvent() const {
    return RaceIntegration::KillAllRaceBalls;
}

void RaceBall::ReportFinished() {
    // Without a script object carrying a RaceIntegration the Ref is null and the finish goes
    // unreported.
    if (raceIntegration) raceIntegration->Finished(raceNameString);
}

void RaceBall::OnTriggerStay2D(engine::Collider2D& other) {
    StayInRegion(other);
}

void RaceBall::OnTriggerExit2D(engine::Collider2D& other) {
    if (gameObject().isBeingDestroyed()) return;
    // Piece exits pay nothing. A marble that falls clear of the field cannot finish any more;
    // it goes, unlisted, rather than falling for the rest of the race.
    const std::string& name = other.gameObject().name();
    if (name == "Goal" || name == "OutOfBounds")
        KillTheBall();
    else
        LeaveRegion(other);
}

}  // namespace tumblewick
