/*
 * Passes the controller's "adBoost" factor to the wallet and formats durations as text. Awake
 * registers the scene instance and finds the wallet, which Start then needs to set the boost,
 * once; OnDestroy gives the instance up. TimeConversion is static and uses none of that state.
 */
#include "economy/AdScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "economy/Wallet.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "services/GameModes.h"

namespace tumblewick {

namespace {

constexpr int64_t kMillisPerSecond = 1000;
constexpr int64_t kMillisPerMinute = 60 * kMillisPerSecond;
constexpr int64_t kMillisPerHour = 60 * kMillisPerMinute;
constexpr int64_t kMillisPerDay = 24 * kMillisPerHour;
// About 29000 years: far beyond any countdown, and far inside int64 milliseconds.
constexpr double kLongestSeconds = 9.2e11;

// At least two digits; a negative part keeps its minus sign in front of them.
std::string TwoDigits(int64_t part) {
    // The sign is taken off before padding: "-5" already has two characters and would miss its
    // zero, whereas this gives "-05".
    std::string digits = std::to_string(std::llabs(part));
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return (part < 0 ? "-" : "") + digits;
}

}  // namespace

void AdScript::Awake() {
    SceneInstance<AdScript>::Take(*this);
    if (!wallet) wallet = gameObject().GetComponent<Wallet>();
}

void AdScript::Start() {
    const GameModes* modes = FindGameModes(engine());
    // Without either one the wallet's boost is left as it was and only the log tells.
    if (!wallet || !modes) {
        engine::Log::Error(
            "AdScript: no Wallet beside it or no game controller; income is not "
            "boosted");
        return;
    }
    wallet->BoostPoints(modes->GetEventBoost("adBoost"));
}

void AdScript::OnDestroy() {
    SceneInstance<AdScript>::Leave(*this);
}

std::string AdScript::TimeConversion(double timeToConvert) {
    // Tested first because clamp lets NaN through and llround has no defined result for it.
    // Infinities need no test: the clamp makes them finite.
    if (std::isnan(timeToConvert)) {
        engine::Log::Error("AdScript: a duration that is not a number shows as 00");
        return TwoDigits(0);
    }
    double seconds = std::clamp(timeToConvert, -kLongestSeconds, kLongestSeconds);
    // Rounding comes before the split so that a carry reaches every part: 59.9996 s becomes 60000
    // ms and prints "01:00".
    int64_t millis = std::llround(seconds * 1000);
    int64_t days = millis / kMillisPerDay;
    int64_t hours = millis / kMillisPerHour % 24;
    int64_t minutes = millis / kMillisPerMinute % 60;
    int64_t secs = millis / kMillisPerSecond % 60;
    // The absolute length chooses the form, so -61 s prints as "-01:-01", just as 61 s prints as
    // "01:01".
    int64_t length = std::llabs(millis);
    // Whole days are folded back into the hours: 90000 s is 1 day and 1 hour, printed "25:00:00".
    if (length >= kMillisPerDay)
        return TwoDigits(hours + 24 * days) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
    if (length >= kMillisPerHour)
        return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
    if (length >= kMillisPerMinute) return TwoDigits(minutes) + ":" + TwoDigits(secs);
    return TwoDigits(secs);
}

}  // namespace tumblewick
