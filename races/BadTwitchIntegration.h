#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/ObjectSlots.h"
#include "races/TwitchChatClient.h"
#include "races/TwitchRace.h"

namespace engine {
class Button;
class InputField;
class Text;
class Toggle;
}  // namespace engine

namespace tumblewick {

class TwitchBall;

/// The Twitch race on the field: connects to the streamer's chat from the Twitch panel, hands
/// the viewers' messages to the race rules, and does the rules' marbles: one per joined viewer,
/// hanging on the Twitch pegs until the race starts. It lives on the scene's script object,
/// where Twitch marbles find it.
class BadTwitchIntegration final : public engine::Component, public TwitchRaceField {
public:
    /// Raised to destroy every Twitch marble.
    static engine::Event<> KillAllBalls;
    /// Real time a frame may spend on received chat lines; the rest wait for the next frame.
    static constexpr double kReadBudgetSeconds = 0.002;

    /// Content paths of the Twitch marble, the Twitch pegs and the panel's controls.
    std::string twitchBall = "Races/TwitchBall";
    std::string twitchPegs = "Races/TwitchMarbleStarter";
    std::string controlsTemplate = "Races/TwitchControls";
    /// Where the controls go (the Twitch panel).
    engine::Ref<engine::GameObject> controlsParent;
    /// The made controls; the fields below are found in them by their object names.
    engine::Ref<engine::GameObject> controls;
    engine::Ref<engine::InputField> userNameField;
    engine::Ref<engine::InputField> channelField;
    engine::Ref<engine::InputField> tokenField;
    engine::Ref<engine::InputField> playerLimitEntry;
    engine::Ref<engine::InputField> raceCountdown;
    engine::Ref<engine::Text> playerNumber;
    engine::Ref<engine::Text> finishedNameList;
    engine::Ref<engine::Toggle> clearPlayersEachRace;
    /// Content path of the race card the stream's viewers see, and where in the interface it goes.
    std::string cardTemplate = "Races/TwitchRaceCard";
    engine::Ref<engine::GameObject> cardParent;
    /// The made card and its texts.
    engine::Ref<engine::GameObject> card;
    engine::Ref<engine::Text> cardPlayers;
    engine::Ref<engine::Text> cardCountdown;
    engine::Ref<engine::GameObject> cardJoinHint;
    engine::Ref<engine::Text> cardFinish;
    /// The streamer has hidden the card.
    bool cardHidden = false;
    /// The Twitch pegs, made on the first join confirmation.
    engine::Ref<engine::GameObject> twitchStarterPegs;
    /// Where the pegs were at the last spawn.
    engine::Vec3 twitchStarterPos;

    BadTwitchIntegration();
    ~BadTwitchIntegration() override;

    /// Control: connects with the user name, token and channel typed into the panel. The user
    /// name and channel are remembered in the settings file; the token is cleared from its field.
    void ButtonTwitchInfo();
    /// Control: leaves the chat; the pegs, their marbles, the players and the finish list go.
    void DisconnectFromTwitch();
    /// Controls of the race: see TwitchRace.
    void TwitchRaceCountdown();
    void StartTwitchRace();
    void ResetTwitchRace();
    void ClearTwitchNames();
    void ToggleBoosts();
    void ToggleSpam();
    /// Control: hides the race card, or shows it again.
    void ToggleTwitchCard();
    /// A Twitch marble reached a goal.
    void Finished(const std::string& finishedName);

    /// What the state snapshot shows.
    const TwitchRace& race() const { return race_; }
    /// The chat client; nullptr until the first connect.
    const TwitchChatClient* client() const { return client_.get(); }

    // The field of the race rules.
    void SpawnMarble(const std::string& player) override;
    void ReleaseMarbles(const std::vector<std::string>& players) override;
    bool BoostMarble(const std::string& player) override;
    void RemoveAllMarbles() override;
    void ForgetOwners() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void MakeControls();
    void MakeCard();
    void ShowCard();
    void WireControls();
    void ReadChat();
    void Take(TwitchChatClient::Update update);
    void MakePegs();
    /// Puts the race's texts into the panel.
    void ShowRace();
    void ShowHelp(const std::string& text) const;

    std::unique_ptr<TwitchChatClient> client_;
    TwitchRace race_;
    std::map<std::string, engine::Ref<TwitchBall>> ownedBall_;
    std::vector<engine::Ref<engine::Button>> buttons_;
};

}  // namespace tumblewick
