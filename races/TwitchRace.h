#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tumblewick {

/// What the Twitch race asks of the field: its marbles, each owned by one chat name.
class TwitchRaceField {
public:
    virtual ~TwitchRaceField() = default;
    /// Makes player's marble, hanging on the Twitch pegs with the name on its tag.
    virtual void SpawnMarble(const std::string& player) = 0;
    /// Lets these players' waiting marbles fall.
    virtual void ReleaseMarbles(const std::vector<std::string>& players) = 0;
    /// Pushes player's marble along its way; false when it has none any more.
    virtual bool BoostMarble(const std::string& player) = 0;
    /// Removes every Twitch marble.
    virtual void RemoveAllMarbles() = 0;
    /// Forgets which marble is whose; the marbles stay where they are.
    virtual void ForgetOwners() = 0;
};

/// The rules of the Twitch race: who has joined, who owns a marble, the player limit, the
/// countdown, boosts and the finish list. The field does the marbles; the panel shows the texts.
class TwitchRace {
public:
    /// Finishers listed.
    static constexpr int kWinnerLimit = 10;

    explicit TwitchRace(TwitchRaceField& field) : field_(field) {}

    /// The player-limit field's text (a whole number; anything else lets nobody more join).
    std::string playerLimitText = "100";
    /// The countdown field's text: the length typed, then the running countdown.
    std::string countdownText = "5";
    /// A reset also removes every player.
    bool clearPlayersEachRace = false;

    /// A viewer's chat message: "!join" or "!play" joins, "!boost" boosts (both may be in one
    /// message, join first). Commands are matched anywhere in the message, case and all.
    void GameInputs(const std::string& chatName, std::string_view chatMessage);
    /// Starts the countdown from the countdown field's text, unless one runs or joins are shut.
    void TwitchRaceCountdown();
    /// Runs a running countdown by dt seconds; at 0 joins shut and the marbles fall.
    void CountdownStep(double dt);
    /// Lets the marbles fall now; joins stay open.
    void StartTwitchRace();
    /// Back to gathering: marbles removed, then respawned for every player (or players cleared).
    void ResetTwitchRace();
    /// Forgets every player; their marbles stay where they are until the next reset.
    void ClearTwitchNames();
    /// Switches "!boost" on or off; returns the text to tell the streamer.
    std::string ToggleBoosts();
    /// Switches unlimited boosts on or off; returns the text to tell the streamer.
    std::string ToggleSpam();
    /// A marble of player's reached the goal.
    void Finished(const std::string& player);
    /// The streamer left the chat: players, owners and the finish list are cleared.
    void Disconnected();

    /// Joined players in join order.
    const std::vector<std::string>& Players() const { return twitchUsernames_; }
    /// Players who own a marble in this race.
    std::vector<std::string> Owners() const;
    /// The finish list, a line per listed finisher ("1: name\n").
    const std::string& FinishText() const { return finishText_; }
    /// The listed finishers' names in order.
    const std::vector<std::string>& FinishNames() const { return finishNames_; }
    int FinishedPlace() const { return finishedPlace_; }
    bool CanJoin() const { return canJoin_; }
    bool CountingDown() const { return countingDown_; }
    bool BoostsOn() const { return boostsOn_; }
    bool SpamBoost() const { return spamBoost_; }
    int PlayerLimit() const { return playerLimit_; }

private:
    void SetPlayerLimit();
    void Spawn(const std::string& player);
    void ClearFinishList();

    TwitchRaceField& field_;
    std::vector<std::string> twitchUsernames_;
    /// Each owner and whether their boost is used up.
    std::map<std::string, bool> ownedBall_;
    std::string finishText_;
    std::vector<std::string> finishNames_;
    int playerLimit_ = 100;
    int finishedPlace_ = 0;
    double countDown_ = 5;
    double firstCount_ = 5;
    bool canJoin_ = true;
    bool countingDown_ = false;
    bool boostsOn_ = false;
    bool spamBoost_ = false;
};

}  // namespace tumblewick
