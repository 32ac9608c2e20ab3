// Offline earnings: while the game is closed or in the background the run keeps earning at its
// recent average, for 48 hours at most.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "economy/Wallet.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "services/GameModes.h"
#include "services/GamePanels.h"

namespace tumblewick {

namespace {

// Away longer than this, the player is told what was earned even on a resume.
constexpr int64_t kTellAfterSeconds = 300;

}  // namespace

void Wallet::IdleTimeCalcs(int64_t oldEpoc, double avgIdle, int64_t /*lastBoostTime*/, bool pop) {
    int64_t now = engine().EpochSeconds();
    epocCurrentTime = now;
    int64_t elapsed = 0;
    // A damaged save may hold any time at all; the difference saturates instead of wrapping.
    if (__builtin_sub_overflow(now, oldEpoc, &elapsed))
        elapsed =
            oldEpoc < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    if (!std::isfinite(avgIdle) || avgIdle < 0) {
        engine::Log::Warning("Wallet: an offline income of " + std::to_string(avgIdle) +
                             " per 5 s counts as 0");
        avgIdle = 0;
    }
    // A clock set back earns nothing rather than taking points away.
    idleTime = std::clamp<int64_t>(elapsed, 0, idleEarningLimit);
    // The income boost is permanent, so every second away counts as boosted.
    const GameModes* modes = FindGameModes(engine());
    idleTime *= modes ? modes->GetEventBoost("adBoost") : 1;
    double earned = static_cast<double>(idleTime / 5) * avgIdle;

    if (pop || elapsed > kTellAfterSeconds) TellTimeAway(earned);

    averagePoints = oldAverage = avgIdle;
    // The baseline moves with the total: offline earnings are not income of the next tick.
    totalPoints += earned;
    oldTotalPoints = totalPoints;
    setPointsText();
}

void Wallet::TellTimeAway(double earned) {
    std::string text = "While Away, You Earned\n$" + shortNotation(earned) + "!";
    if (!startupPanel) {
        engine::Log::Info("Wallet: no startup panel to tell: " + text);
        return;
    }
    if (GamePanels* panels = FindGamePanels(engine()))
        panels->PopUpPanel(*startupPanel, true);
    else
        startupPanel->SetActive(true);
    if (auto* label = startupPanel->GetComponentInChildren<engine::Text>(true)) label->text = text;
}

}  // namespace tumblewick
