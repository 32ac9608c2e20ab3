#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"
#include "pieces/Dispenser.h"

namespace engine {
class Camera;
}

namespace tumblewick {

class PointerInput;
class TheBall;
class Wallet;

/// A marble dispenser's controller, on the dispenser piece's child "BallSpawningChild": it
/// releases a marble at its own position every release interval while fewer of its marbles live
/// than its marble limit, sells the rate and marble-limit levels, and hands the next marble it
/// releases to the camera when the marble cam asks for it.
class BallSpawnerScript final : public Dispenser {
public:
    /// Slots in theBalls: the marbles KillAllBalls can reach.
    static constexpr int kBallSlots = 30;
    /// Interval of rate level 1, in seconds; level n releases every kBaseInterval / n.
    static constexpr float kBaseInterval = 2;
    /// Half the width of the square a random release may land in around the outlet.
    static constexpr float kRandomOffset = 0.2f;

    /// Prefix of every released marble's name.
    std::string baseName = "TheBall";
    /// Content path of the marble template.
    std::string theBall = "Marbles/TheBall";
    /// The marble released last.
    engine::Ref<engine::GameObject> newBall;
    /// Where the last marble was released.
    engine::Vec2 spawnPos;
    /// Seconds until the next release becomes due.
    float countdownSpawn = kBaseInterval;
    /// The release interval: kBaseInterval / currentRateLevel.
    float spawnTimer = kBaseInterval;
    /// A release is due; it waits here while the dispenser is full.
    bool spawnNextFrame = false;
    /// Running number of marble names: counts every release and never goes down.
    int32_t num = 0;
    /// This dispenser's marbles alive now.
    int32_t spawnedBalls = 0;
    /// Offset of the last release from the outlet.
    float offsetX = 0.1f;
    float offsetY = 0;
    /// Seconds since the first tap of a possible double tap; 0 when no tap is pending.
    float doubleTapTimer = 0;
    /// Longest gap between the two taps of a double tap.
    float doubleTapLimit = 1;
    /// Handed to every new marble; true while sound effects are on (the event's meaning).
    bool SFXMuted = true;
    /// The rate level in use, 1 to maxRateLevel.
    int32_t currentRateLevel = 1;
    /// The highest rate level bought.
    int32_t maxRateLevel = 1;
    /// The highest rate level that can be bought.
    int32_t maxRateLimit = 5;
    /// Base price of a rate level.
    int64_t upgradeCost = 1;
    /// Price factor of the next rate level; grows by one per purchase. It is not saved: a save
    /// restores it from the highest rate level bought.
    int64_t upgradeMulti = 1;
    /// Base of the marble-limit price curve.
    int64_t upgradeMaxBallMulti = 25;
    /// Marble limit before any marble-limit level.
    int32_t maxBallDefault = 4;
    /// The marble limit now.
    int32_t maxBalls = 5;
    /// Marble-limit level: maxBalls = maxBallDefault + maxBallLevel × ballLevelIncrement.
    int32_t maxBallLevel = 1;
    /// The marble limit beyond which no marble-limit level is sold.
    int32_t maxBallLimit = 10;
    /// Marbles each marble-limit level adds.
    int32_t ballLevelIncrement = 1;
    /// The marbles this dispenser released (the first kBallSlots alive at a time).
    std::array<engine::Ref<TheBall>, kBallSlots> theBalls;
    /// The next released marble is followed by the camera.
    bool ballCam = false;
    /// Releases land at a random offset around the outlet.
    bool spawnRNG = false;
    /// The marble the camera follows.
    engine::Ref<engine::GameObject> followBall;
    /// A followed marble existed: when it goes, the next release is followed.
    bool wasFollowingBall = false;
    /// The main camera, taken at start-up.
    engine::Ref<engine::Camera> mainCam;
    /// The wallet on the main camera's object, taken at start-up.
    engine::Ref<Wallet> wallet;
    /// The pointer reader on the main camera's object, taken at start-up.
    engine::Ref<PointerInput> inputScript;

    // --- Operations ----------------------------------------------------------------------------

    /// Control: buys the next rate level, when there is one and the wallet pays for it.
    void UpgradeSpawnLevel();
    /// Control: buys the next marble-limit level; true when bought.
    bool UpgradeMaxBalls();
    /// Control (rate slider): uses rate level newLevel from the next release on.
    void ChangeCurrentLevel(int32_t newLevel);
    /// Restores saved levels: the rate level in use with its release interval, the highest rate
    /// level bought with the next one's price, the marble-limit level and random releases.
    void SetUpgrades(int32_t up1, int32_t up2, int32_t up3, bool rng) override;
    /// Control: random releases on or off.
    void ToggleRNGSpawn(bool toggle) { spawnRNG = toggle; }
    /// Whether releases are random.
    bool GetRNGToggle() const { return spawnRNG; }
    /// The marble cam: follow the next release.
    void BallCamOn() { ballCam = true; }
    /// Ends following and switches the marble-cam button off.
    void DisableBallCam();
    /// Three times the release interval.
    float GetBallSpawnRate() const { return spawnTimer * 3; }
    /// The highest rate level bought.
    int32_t GetMaxLevel() const { return maxRateLevel; }
    /// The rate level in use.
    int32_t GetCurrentLevel() const { return currentRateLevel; }
    /// The marble limit.
    int32_t GetBallLimit() const { return maxBalls; }
    /// Price of the next marble-limit level.
    int64_t GetBallLimitPrice() const;
    /// Price of the next rate level.
    int64_t GetRateLevelPrice() const { return upgradeCost * upgradeMulti; }
    /// Everything paid for marble-limit levels so far (what deleting the dispenser refunds).
    int64_t GetUpgradeCosts() const override;
    /// Removes every recorded marble of this dispenser that still exists.
    void KillAllBalls() override;
    /// One of this dispenser's marbles is gone.
    void RemoveBall();
    /// Shows the count of living marbles on the dispenser panel when this dispenser is selected.
    void UpdateBallNumDisplay();
    /// Event SFXMuter: the flag handed to new marbles.
    void MuteSFX(bool mute) { SFXMuted = mute; }
    /// Event BallRestart: the countdown starts over at the full interval.
    void ResetSpawnTimer() { countdownSpawn = spawnTimer; }

    /// Price of marble-limit level `level`: base^level in single precision, converted to a 32-bit
    /// integer the way the hardware does it (anything out of range, infinity included, becomes
    /// INT32_MIN).
    static int64_t BallLimitPrice(int64_t base, int32_t level);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Release();
    void CountDownOrRelease(float dt);
    void FollowAndDoubleTap(float dt);
    void ReportLevels();
    void ShowHelp(const std::string& text);
};

}  // namespace tumblewick
