/*
 * Runs one dispenser from frame to frame: a countdown makes a release due, the release waits for a
 * free place, and the new marble is counted, recorded in a slot and perhaps handed to the camera.
 * The count links the two ends of a marble's life, since Release raises it and RemoveBall lowers
 * it, which lets a waiting release through. Purchases are paid from the wallet that Start finds on
 * the main camera's object, then passed on through ReportLevels. SetUpgrades puts saved levels
 * back without payment or report.
 */
#include "marbles/BallSpawnerScript.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "economy/Wallet.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "marbles/DispenserPanelFeed.h"
#include "marbles/TheBall.h"
#include "pieces/PieceEditing.h"
#include "services/GameContent.h"
#include "services/GameModes.h"
#include "services/HelpMessages.h"
#include "services/PointerInput.h"

namespace tumblewick {

namespace {

constexpr const char* kBetaScene = "Beta Scene";
constexpr int32_t kBetaMarbleLimit = 4;

}  // namespace

// The price is a power, not a multiple: with base 25, level 1 costs 25, level 2 costs 625 and
// level 3 costs 15625.
int64_t BallSpawnerScript::BallLimitPrice(int64_t base, int32_t level) {
    const float price = std::pow(static_cast<float>(base), static_cast<float>(level));
    // What a float-to-int conversion gives on the machines the prices were first set on: every
    // value outside the int32 range (and NaN) turns into the "integer indefinite" INT32_MIN.
    if (!(price > -2147483648.0f && price < 2147483648.0f))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(price);
}

void BallSpawnerScript::Start() {
    engine::Engine& e = engine();
    // Wallet and pointer reader both come from the camera's object. While wallet is empty both
    // upgrades are refused, and while inputScript is empty taps are ignored, but marbles still
    // come out.
    if (engine::Camera* camera = e.Service<engine::Graphics>().MainCamera()) {
        mainCam = camera;
        engine::GameObject& camObject = camera->gameObject();
        wallet = camObject.GetComponent<Wallet>();
        inputScript = camObject.GetComponent<PointerInput>();
    }
    theBalls = {};
    num = 0;
    baseName = "TheBall";
    if (e.activeSceneName() == kBetaScene) maxBalls = kBetaMarbleLimit;
}

void BallSpawnerScript::OnEnable() {
    TheGameEvents().SFXMuter.Subscribe(this, &BallSpawnerScript::MuteSFX);
    TheGameEvents().BallRestart.Subscribe(this, &BallSpawnerScript::ResetSpawnTimer);
}

void BallSpawnerScript::OnDisable() {
    TheGameEvents().SFXMuter.Unsubscribe(this);
    TheGameEvents().BallRestart.Unsubscribe(this);
}

// The release runs before the camera step, so a marble released for the marble cam is already
// followed in the same frame. The tap timer moves only while a first tap is pending and stops once
// it reaches doubleTapLimit.
void BallSpawnerScript::Update() {
    const float dt = engine().time().deltaTime;
    if (doubleTapTimer != 0 && doubleTapTimer < doubleTapLimit) doubleTapTimer += dt;
    CountDownOrRelease(dt);
    FollowAndDoubleTap(dt);
}

void BallSpawnerScript::CountDownOrRelease(float dt) {
    if (spawnNextFrame) {
        // A full dispenser keeps the release pending, so the countdown stands still and the
        // next marble comes out in the first frame one of its marbles is gone.
        if (spawnedBalls < maxBalls) Release();
        return;
    }
    countdownSpawn -= dt;
    if (countdownSpawn < 0) {
        spawnNextFrame = true;
        // Reloaded when the release falls due, but it does not run while spawnNextFrame is set, so
        // the next interval begins only after the marble is out.
        countdownSpawn = spawnTimer;
    }
}

void BallSpawnerScript::Release() {
    // RemoveBall has no lower bound, so a count below zero is lifted here before the new marble is
    // added; otherwise the dispenser could exceed its limit.
    if (spawnedBalls < 0) spawnedBalls = 0;
    engine::Random& random = engine().random();
    offsetX = spawnRNG ? random.Range(-kRandomOffset, kRandomOffset) : 0.0f;
    offsetY = spawnRNG ? random.Range(-kRandomOffset, kRandomOffset) : 0.0f;
    const engine::Vec3 outlet = gameObject().position();
    spawnPos = {outlet.x + offsetX, outlet.y + offsetY};
    // Cleared before the template is loaded: if loading fails, the next attempt comes a full
    // interval later instead of in the next frame.
    spawnNextFrame = false;

    auto tmpl = engine().Service<GameContent>().resources().Load(theBall);
    if (!tmpl) {
        engine::Log::Error("BallSpawnerScript: no marble to release: " + tmpl.error());
        return;
    }
    const float rotation = (*tmpl)->objects.front().rotation.z;
    engine::GameObject& marble =
        engine::Instantiate(engine(), **tmpl, {spawnPos.x, spawnPos.y, 0}, rotation);
    newBall = marble;
    // The request is used up by one marble. FollowAndDoubleTap raises it again when that marble is
    // gone.
    if (ballCam) {
        followBall = marble;
        wasFollowingBall = true;
        ballCam = false;
    }
    // MarbleAudio tells marbles from other objects by "TheBall" in the name, so a changed prefix
    // must still contain it.
    marble.SetName(baseName + std::to_string(num));
    TheBall* ball = marble.GetComponent<TheBall>();
    if (ball) {
        ball->bSpawn = this;
        ball->SFXMuted = SFXMuted;
    } else {
        engine::Log::Error("BallSpawnerScript: the marble template " + theBall + " has no TheBall");
    }
    ++num;
    ++spawnedBalls;
    UpdateBallNumDisplay();
    if (!ball) return;
    // The first empty slot is reused. With all slots taken the marble still counts towards the
    // limit, but KillAllBalls cannot reach it.
    for (auto& slot : theBalls) {
        if (!slot) {
            slot = ball;
            return;
        }
    }
}

void BallSpawnerScript::FollowAndDoubleTap(float dt) {
    if (followBall && mainCam) {
        engine::GameObject& cam = mainCam->gameObject();
        const engine::Vec3 at = followBall->position();
        cam.SetPosition({at.x, at.y, cam.position().z});
    }
    // The followed marble has gone without DisableBallCam being called, so the next release is
    // followed in its place.
    if (!followBall && wasFollowingBall) {
        wasFollowingBall = false;
        ballCam = true;
    }
    const bool tapped = inputScript && inputScript->DownClick() && (ballCam || followBall);
    if (!tapped) return;
    // Zero means that no tap is pending; adding the frame time marks this one as the first of a
    // pair.
    if (doubleTapTimer == 0) {
        doubleTapTimer += dt;
        return;
    }
    // With a limit of 1 second, taps 0.4 seconds apart end the follow mode, while taps 1.5 seconds
    // apart show the hint. Either way the pair is used up, and a late tap does not open a new one.
    if (doubleTapTimer < doubleTapLimit)
        DisableBallCam();
    else
        ShowHelp("Double-Tap To Exit Follow Mode.");
    doubleTapTimer = 0;
}

// wasFollowingBall has to be cleared together with followBall, or the next frame would take the
// marble for lost and follow another.
void BallSpawnerScript::DisableBallCam() {
    followBall = nullptr;
    wasFollowingBall = false;
    ballCam = false;
    if (DispenserPanelFeed* panel = FindDispenserPanelFeed(engine()))
        panel->DisableBallCamButton(false);
}

// Level 4 gives 2 / 4 = 0.5 seconds between releases. Refusing levels below 1 keeps the division
// from meeting zero or giving a negative interval.
void BallSpawnerScript::ChangeCurrentLevel(int32_t newLevel) {
    if (newLevel < 1) {
        engine::Log::Warning("BallSpawnerScript: rate level " + std::to_string(newLevel) +
                             " is below 1; unchanged.");
        return;
    }
    currentRateLevel = newLevel;
    // The running countdown keeps its time; the new interval starts with the next release.
    spawnTimer = kBaseInterval / static_cast<float>(newLevel);
    ReportLevels();
}

void BallSpawnerScript::SetUpgrades(int32_t up1, int32_t up2, int32_t up3, bool rng) {
    currentRateLevel = up1;
    maxRateLevel = up2;
    spawnRNG = rng;
    maxBallLevel = up3;
    // Computed afresh from the default, not added to the current limit, so restoring twice gives
    // the same result: level 3 gives 4 + 3 × 1 = 7 marbles.
    maxBalls = maxBallDefault + up3 * ballLevelIncrement;
    // The saved levels are what the slider shows, so they are what runs; a level below 1 in a
    // damaged save runs as level 1. Every rate level bought raised the price factor by one.
    spawnTimer = kBaseInterval / static_cast<float>(std::max(up1, 1));
    upgradeMulti = std::max<int64_t>(up2, 1);
}

// SpendPoints comes last in the checks, so nothing is paid once the top level is reached. The
// price is upgradeCost times upgradeMulti, so going from level 1 to 5 costs 1 + 2 + 3 + 4 = 10
// points. The rate in use stays as it is until ChangeCurrentLevel picks the new level.
void BallSpawnerScript::UpgradeSpawnLevel() {
    if (maxRateLevel >= maxRateLimit) return;
    if (!wallet || !wallet->SpendPoints(static_cast<double>(GetRateLevelPrice()))) return;
    maxRateLevel += 1;
    upgradeMulti += 1;
    ReportLevels();
}

// The price is taken at the level held before the purchase: going from 5 to 6 marbles at level 1
// costs 25, and the next step costs 625.
bool BallSpawnerScript::UpgradeMaxBalls() {
    if (maxBalls >= maxBallLimit) return false;
    if (!wallet || !wallet->SpendPoints(static_cast<double>(GetBallLimitPrice()))) return false;
    maxBalls += ballLevelIncrement;
    maxBallLevel += 1;
    ReportLevels();
    return true;
}

int64_t BallSpawnerScript::GetBallLimitPrice() const {
    return BallLimitPrice(upgradeMaxBallMulti, maxBallLevel);
}

int64_t BallSpawnerScript::GetUpgradeCosts() const {
    int64_t total = 0;
    // Level 1 is the starting level, and the price at maxBallLevel is that of the next purchase,
    // so the sum stops below it. A dispenser at level 3 has cost 25 + 625 = 650, one at level 1
    // nothing.
    for (int32_t level = 1; level < maxBallLevel; ++level)
        total += BallLimitPrice(upgradeMaxBallMulti, level);
    return total;
}

void BallSpawnerScript::KillAllBalls() {
    for (auto& slot : theBalls)
        if (TheBall* ball = slot.Get()) ball->KillTheBall();
}

// Must be called once for each marble that goes; a missed call would keep its place taken for
// good.
void BallSpawnerScript::RemoveBall() {
    spawnedBalls -= 1;
    UpdateBallNumDisplay();
}

void BallSpawnerScript::UpdateBallNumDisplay() {
    if (DispenserPanelFeed* panel = FindDispenserPanelFeed(engine()))
        panel->UpdateSpawnedBallText(*this, spawnedBalls);
}

// The levels are reported under the name of the parent piece, not of this child object. Without a
// parent or an editing service the change still holds here but is not passed on.
void BallSpawnerScript::ReportLevels() {
    PieceEditing* editing = FindPieceEditing(engine());
    engine::GameObject* piece = gameObject().parent();
    if (!editing || !piece) return;
    editing->PieceChanged(piece->name(), currentRateLevel, maxRateLevel, maxBallLevel, spawnRNG);
}

void BallSpawnerScript::ShowHelp(const std::string& text) {
    engine().Service<HelpMessages>().TriggerHelp(text);
}

}  // namespace tumblewick
