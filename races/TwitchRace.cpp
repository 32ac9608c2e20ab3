/*
 * Keeps the Twitch race's rules apart from the scene: chat messages and panel calls change the
 * lists and flags here, and the field is told what to do with the marbles. twitchUsernames_ holds
 * who has joined, while ownedBall_ holds who has a marble in this race, so a player can be in the
 * first and not the second. A race runs from gathering through the countdown to the release, and
 * ResetTwitchRace opens joins again.
 */
#include "races/TwitchRace.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>

namespace tumblewick {

namespace {

/// The whole text as a number of type T, or 0 when it is not one.
template <class T>
T ParsedOr0(std::string_view text) {
    // The number must fill the whole text: "100" gives 100, but "100x", " 100", an empty text or a
    // value too large for T gives 0.
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : T{};
}

std::string OneDecimal(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

void TwitchRace::GameInputs(const std::string& chatName, std::string_view chatMessage) {
    if (Contains(chatMessage, "!play") || Contains(chatMessage, "!join")) {
        SetPlayerLimit();
        const bool known = std::find(twitchUsernames_.begin(), twitchUsernames_.end(), chatName) !=
                           twitchUsernames_.end();
        // The signed cast keeps a negative limit negative; compared as unsigned it would let
        // nearly everyone in. After joins shut, a new name is still listed but gets no marble
        // until a reset that keeps players.
        if (!known && static_cast<int64_t>(twitchUsernames_.size()) < playerLimit_) {
            twitchUsernames_.push_back(chatName);
            if (canJoin_) Spawn(chatName);
        }
    }
    if (Contains(chatMessage, "!boost") && boostsOn_) {
        const auto owned = ownedBall_.find(chatName);
        if (owned != ownedBall_.end() && !owned->second) {
            if (!field_.BoostMarble(chatName)) {
                // The field no longer has this marble, so the owner entry goes too and later
                // boosts stop at the lookup.
                ownedBall_.erase(owned);
            } else if (!spamBoost_) {
                owned->second = true;
            }
        }
    }
}

void TwitchRace::TwitchRaceCountdown() {
    if (countingDown_ || !canJoin_) return;
    firstCount_ = ParsedOr0<double>(countdownText);
    countDown_ = firstCount_;
    countingDown_ = true;
}

// From 5, a step of 0.5 shows "4.5". A length of 0, which unreadable text also gives, ends on the
// first step. Joins stay shut afterwards, which also blocks a new countdown until the reset.
void TwitchRace::CountdownStep(double dt) {
    if (!countingDown_) return;
    countDown_ -= dt;
    if (countDown_ > 0) {
        countdownText = OneDecimal(countDown_);
        return;
    }
    canJoin_ = false;
    countingDown_ = false;
    countDown_ = 0;
    countdownText = "0";
    StartTwitchRace();
}

void TwitchRace::StartTwitchRace() {
    field_.ReleaseMarbles(Owners());
}

// Old marbles and owners go before the respawn, so each kept player starts with one new marble and
// an unused boost. The countdown text returns to the last length started, with one decimal: 5
// becomes "5.0".
void TwitchRace::ResetTwitchRace() {
    countingDown_ = false;
    field_.RemoveAllMarbles();
    SetPlayerLimit();
    ClearFinishList();
    countDown_ = firstCount_;
    finishedPlace_ = 0;
    countdownText = OneDecimal(countDown_);
    ownedBall_.clear();
    if (clearPlayersEachRace) {
        twitchUsernames_.clear();
    } else {
        for (const std::string& player : twitchUsernames_) Spawn(player);
    }
    canJoin_ = true;
}

void TwitchRace::ClearTwitchNames() {
    ownedBall_.clear();
    twitchUsernames_.clear();
    field_.ForgetOwners();
    ClearFinishList();
}

std::string TwitchRace::ToggleBoosts() {
    boostsOn_ = !boostsOn_;
    return boostsOn_ ? "Boosts Enabled\nType !boost to use" : "Boosts Disabled";
}

std::string TwitchRace::ToggleSpam() {
    spamBoost_ = !spamBoost_;
    return spamBoost_ ? "Unlimited Boosts Enabled" : "Unlimited Boosts Disabled";
}

void TwitchRace::Finished(const std::string& player) {
    ++finishedPlace_;
    // Later finishers still raise the count but are not listed, so an eleventh leaves
    // finishedPlace_ at 11 and the list at ten names.
    if (finishedPlace_ > kWinnerLimit) return;
    finishText_ += std::to_string(finishedPlace_) + ": " + player + "\n";
    finishNames_.push_back(player);
}

void TwitchRace::Disconnected() {
    ownedBall_.clear();
    twitchUsernames_.clear();
    ClearFinishList();
}

std::vector<std::string> TwitchRace::Owners() const {
    std::vector<std::string> owners;
    owners.reserve(ownedBall_.size());
    // The map is sorted by name, so owners come out in that order, not in join order.
    for (const auto& [player, used] : ownedBall_) owners.push_back(player);
    return owners;
}

void TwitchRace::SetPlayerLimit() {
    playerLimit_ = ParsedOr0<int32_t>(playerLimitText);
}

void TwitchRace::Spawn(const std::string& player) {
    field_.SpawnMarble(player);
    ownedBall_[player] = false;
}

// Leaves finishedPlace_ alone; only ResetTwitchRace sets it back to 0.
void TwitchRace::ClearFinishList() {
    finishText_.clear();
    finishNames_.clear();
}

}  // namespace tumblewick
