/*
 * Runs marble races that are played from a Twitch chat. Awake builds the controls and the race
 * card, Start fills them and connects them to the race, and ButtonTwitchInfo opens the chat
 * client. From then on each Update reads the chat, hands its messages to race_, moves the
 * countdown on and redraws the numbers. The marble methods here do the work in the scene, with
 * ownedBall_ linking a player's name to that player's marble. The slots may be empty, so they are
 * tested before use.
 */
#include "races/BadTwitchIntegration.h"

#include <chrono>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "races/ChatSettings.h"
#include "races/RaceCore.h"
#include "races/RaceField.h"
#include "races/TwitchBall.h"
#include "services/GameContent.h"
#include "services/SaveFolder.h"

namespace tumblewick {

engine::Event<> BadTwitchIntegration::KillAllBalls;

namespace {

// The race card's height above its finish list, and the height of one listed finisher.
constexpr float kCardTop = 220;
constexpr float kCardLine = 40;
// The view is centred this far above the new pegs, so the marbles hanging over them and their
// names are in sight as well as the pins.
constexpr float kViewAbovePegs = 6;
// Lines taken from the client between looks at the clock.
constexpr size_t kLinesPerStep = 64;

// Overwrites the text in place before emptying the field, so a token's characters do not stay
// behind in the field's freed memory.
void WipeField(engine::InputField& field) {
    field.SetTextWithoutNotify(std::string(field.text().size(), '*'));
    field.SetTextWithoutNotify("");
}

}  // namespace

BadTwitchIntegration::BadTwitchIntegration() : race_(*this) {}

BadTwitchIntegration::~BadTwitchIntegration() = default;

// The controls have to exist before Start, which reads their first values and subscribes to them.
void BadTwitchIntegration::Awake() {
    MakeControls();
    MakeCard();
}

void BadTwitchIntegration::MakeControls() {
    if (!controlsParent || controlsTemplate.empty()) return;
    engine::GameObject* made = MakeFromContent(engine(), controlsTemplate, controlsParent.Get(),
                                               "BadTwitchIntegration: no Twitch controls");
    if (!made) return;
    controls = made;
    // A name that is not found leaves the slot as it was, while an object without the wanted
    // component empties it.
    auto find = [made]<class T>(engine::Ref<T>& slot, const char* name) {
        if (engine::GameObject* object = made->FindDescendant(name))
            slot = object->GetComponent<T>();
    };
    find(userNameField, "TwitchUserName");
    find(channelField, "TwitchChannel");
    find(tokenField, "TwitchToken");
    find(playerLimitEntry, "PlayerLimitEntry");
    find(raceCountdown, "RaceCountdownEntry");
    find(playerNumber, "Player Count");
    find(finishedNameList, "Finish List");
    find(clearPlayersEachRace, "ClearPlayersEachRace");
    if (tokenField) tokenField->SetContentType(engine::InputField::ContentType::Password);
}

void BadTwitchIntegration::MakeCard() {
    if (!cardParent || cardTemplate.empty()) return;
    engine::GameObject* made = MakeFromContent(engine(), cardTemplate, cardParent.Get(),
                                               "BadTwitchIntegration: no race card");
    if (!made) return;
    card = made;
    auto text = [made](const char* name) {
        engine::GameObject* object = made->FindDescendant(name);
        return object ? object->GetComponent<engine::Text>() : nullptr;
    };
    cardPlayers = text("Card Players");
    cardCountdown = text("Card Countdown");
    cardFinish = text("Card Finish");
    cardJoinHint = made->FindDescendant("Card Join Hint");
}

void BadTwitchIntegration::Start() {
    // Only the user name and the channel are filled in; the token has to be typed for each
    // connection. Without a data folder the fields keep the text of their template.
    if (const engine::DataFolder* data = engine().Service<SaveFolder>().folder()) {
        const ChatSettingsRecord settings = ReadChatSettings(*data);
        if (userNameField) userNameField->SetTextWithoutNotify(settings.twitchUserName);
        if (channelField) channelField->SetTextWithoutNotify(settings.twitchChannel);
    }
    // The listeners report later edits only, so the values the controls start with are copied to
    // the race by hand.
    if (playerLimitEntry) race_.playerLimitText = playerLimitEntry->text();
    if (raceCountdown) race_.countdownText = raceCountdown->text();
    if (clearPlayersEachRace) race_.clearPlayersEachRace = clearPlayersEachRace->isOn();
    WireControls();
    ShowRace();
}

// The subscriptions carry this component as their owner, which is the key OnDestroy uses to remove
// them again.
void BadTwitchIntegration::WireControls() {
    if (playerLimitEntry)
        playerLimitEntry->onValueChanged.Subscribe(
            [this](const std::string& text) { race_.playerLimitText = text; }, this);
    if (raceCountdown)
        raceCountdown->onValueChanged.Subscribe(
            [this](const std::string& text) { race_.countdownText = text; }, this);
    if (clearPlayersEachRace)
        clearPlayersEachRace->onValueChanged.Subscribe(
            [this](bool on) { race_.clearPlayersEachRace = on; }, this);
    if (!controls) return;
    // Each pair names a button object in the controls and the method its click runs. A renamed
    // object in the template breaks its own button only: that one is logged and the rest are still
    // connected.
    const std::pair<const char*, void (BadTwitchIntegration::*)()> operations[] = {
        {"ButtonTwitchInfo", &BadTwitchIntegration::ButtonTwitchInfo},
        {"DisconnectFromTwitch", &BadTwitchIntegration::DisconnectFromTwitch},
        {"TwitchRaceCountdown", &BadTwitchIntegration::TwitchRaceCountdown},
        {"StartTwitchRace", &BadTwitchIntegration::StartTwitchRace},
        {"ResetTwitchRace", &BadTwitchIntegration::ResetTwitchRace},
        {"ClearTwitchNames", &BadTwitchIntegration::ClearTwitchNames},
        {"ToggleBoosts", &BadTwitchIntegration::ToggleBoosts},
        {"ToggleSpam", &BadTwitchIntegration::ToggleSpam},
        {"ToggleTwitchCard", &BadTwitchIntegration::ToggleTwitchCard},
    };
    for (auto [name, operation] : operations) {
        engine::GameObject* object = controls->FindDescendant(name);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!button) {
            engine::Log::Error(std::string("BadTwitchIntegration: no button ") + name);
            continue;
        }
        button->onClick.Subscribe(this, operation);
        // Kept so that OnDestroy can unsubscribe without searching for the names again.
        buttons_.emplace_back(button);
    }
}

void BadTwitchIntegration::OnDestroy() {
    for (engine::InputField* field : {playerLimitEntry.Get(), raceCountdown.Get()})
        if (field) field->onValueChanged.Unsubscribe(this);
    if (clearPlayersEachRace) clearPlayersEachRace->onValueChanged.Unsubscribe(this);
    for (engine::Ref<engine::Button>& button : buttons_)
        if (button) button->onClick.Unsubscribe(this);
    client_.reset();
}

void BadTwitchIntegration::ButtonTwitchInfo() {
    const std::string user = userNameField ? userNameField->text() : std::string();
    const std::string channel = channelField ? channelField->text() : std::string();
    // The token is copied out and its field wiped before the connection is tried, so the field
    // ends up empty whether or not the connection succeeds.
    std::string token = tokenField ? tokenField->text() : std::string();
    if (tokenField) WipeField(*tokenField);
    const engine::DataFolder* data = engine().Service<SaveFolder>().folder();
    bool readable = true;
    ChatSettingsRecord record = data ? ReadChatSettings(*data, &readable) : ChatSettingsRecord{};
    // This replaces any earlier client. The overrides go into the settings the client is given,
    // while record is what gets saved further down.
    client_ = std::make_unique<TwitchChatClient>(
        EffectiveChatSettings(record, engine().Service<ChatLaunchOverrides>().overrides));
    client_->Connect(user, token, channel);
    // Only names the client took are remembered, and a settings file that could not be read is
    // left for the player to mend rather than written over.
    const bool taken = client_->CurrentStatus() != TwitchChatClient::Status::Error;
    // The file is written only when one of the names changed. The rest of the record goes back as
    // it was read.
    if (data && readable && taken &&
        (record.twitchUserName != user || record.twitchChannel != channel)) {
        record.twitchUserName = user;
        record.twitchChannel = channel;
        WriteChatSettings(*data, record);
    }
}

void BadTwitchIntegration::DisconnectFromTwitch() {
    // Marbles already rolling go too: after leaving the chat nobody is left to list them for.
    RemoveAllMarbles();
    if (engine::GameObject* pegs = twitchStarterPegs.Get()) engine().Destroy(*pegs);
    // Emptied at once, because Take makes new pegs on the next join only while this slot is empty.
    twitchStarterPegs = nullptr;
    race_.Disconnected();
    if (client_) client_->Disconnect();
    ShowRace();
}

void BadTwitchIntegration::Update() {
    if (!client_) return;
    // The chat is read before the countdown moves, so a message that has already arrived counts
    // before a countdown that ends in this frame. The countdown stands still while the client is
    // not connected.
    ReadChat();
    if (client_->CurrentStatus() == TwitchChatClient::Status::Connected)
        race_.CountdownStep(engine().time().deltaTime);
    ShowRace();
}

void BadTwitchIntegration::ReadChat() {
    // A busy chat is read as far as the budget goes, so neither the frame nor the chat lags.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    const double now = engine().time().time;
    // One step is taken whatever the budget, so the chat moves on even in a slow frame. With 150
    // lines waiting, the steps take 64, 64 and 22 if time allows; otherwise the remaining lines
    // wait for the next frame.
    Take(client_->Step(now, kLinesPerStep));
    while (client_->HasWaitingLines() &&
           std::chrono::duration<double>(Clock::now() - begin).count() < kReadBudgetSeconds)
        Take(client_->Step(now, kLinesPerStep));
}

void BadTwitchIntegration::Take(TwitchChatClient::Update update) {
    // Only the newest notice of a batch is shown.
    if (!update.notices.empty()) ShowHelp(update.notices.back());
    // The pegs come before the messages: SpawnMarble does nothing without them, so a player whose
    // message arrives together with the join would get no marble. Pegs that are still there from
    // an earlier join are kept.
    if (update.joined && !twitchStarterPegs) MakePegs();
    for (const ChatMessage& message : update.messages)
        race_.GameInputs(message.sender, message.text);
}

void BadTwitchIntegration::MakePegs() {
    auto tmpl = engine().Service<GameContent>().resources().Load(twitchPegs);
    if (!tmpl) {
        engine::Log::Error("BadTwitchIntegration: no Twitch pegs: " + tmpl.error());
        return;
    }
    // The slot is filled only on success. After a failed load SpawnMarble keeps returning early,
    // and the load is tried again at the next join.
    twitchStarterPegs = &engine::Instantiate(engine(), **tmpl, engine::Vec3{0, 0, 0}, 0, nullptr);
    RaceCore(engine()).CentreCamera({0, kViewAbovePegs});
}

void BadTwitchIntegration::SpawnMarble(const std::string& player) {
    engine::GameObject* pegs = twitchStarterPegs.Get();
    // Pegs marked for destruction can still be reached through the slot, and a marble must not be
    // hung over them.
    if (!pegs || pegs->isBeingDestroyed()) return;
    auto tmpl = engine().Service<GameContent>().resources().Load(twitchBall);
    if (!tmpl) {
        engine::Log::Error("BadTwitchIntegration: no Twitch marble: " + tmpl.error());
        return;
    }
    twitchStarterPos = pegs->position();
    engine::GameObject& marble = HangAbovePegs(engine(), **tmpl, *pegs);
    auto* twitch = marble.GetComponent<TwitchBall>();
    if (!twitch) {
        engine::Log::Error("BadTwitchIntegration: " + twitchBall + " has no TwitchBall");
        // A marble without this component could be neither given its player's name nor tracked, so
        // it is taken out again.
        engine().Destroy(marble);
        return;
    }
    twitch->TwitchUser(player);
    // A player has one entry here. A second marble for the same name takes over the entry, and
    // boosts and releases then reach the new one only.
    ownedBall_[player] = twitch;
}

void BadTwitchIntegration::ReleaseMarbles(const std::vector<std::string>& players) {
    for (const std::string& player : players) {
        const auto owned = ownedBall_.find(player);
        // A player without an entry, or whose marble is gone or going, is passed over, so the list
        // may hold names that have no marble.
        TwitchBall* marble = owned == ownedBall_.end() ? nullptr : owned->second.Get();
        if (marble && !marble->gameObject().isBeingDestroyed()) DropFromPegs(marble->gameObject());
    }
}

bool BadTwitchIntegration::BoostMarble(const std::string& player) {
    const auto owned = ownedBall_.find(player);
    TwitchBall* marble = owned == ownedBall_.end() ? nullptr : owned->second.Get();
    // False tells the caller that this player has no live marble and that nothing was boosted.
    if (!marble || marble->gameObject().isBeingDestroyed()) return false;
    marble->Boost();
    return true;
}

void BadTwitchIntegration::RemoveAllMarbles() {
    // The event does not go through ownedBall_, so raising it works even after ForgetOwners has
    // emptied the map.
    KillAllBalls.Raise();
    ownedBall_.clear();
}

void BadTwitchIntegration::ForgetOwners() {
    // Only the links are dropped and the marbles stay in the scene. Until a player gets a new
    // marble, BoostMarble returns false for that name and ReleaseMarbles skips it.
    ownedBall_.clear();
}

void BadTwitchIntegration::TwitchRaceCountdown() {
    race_.TwitchRaceCountdown();
}

void BadTwitchIntegration::StartTwitchRace() {
    race_.StartTwitchRace();
}

void BadTwitchIntegration::ResetTwitchRace() {
    race_.ResetTwitchRace();
    // Redrawn here because Update redraws only while there is a client, and the button works
    // without one.
    ShowRace();
}

void BadTwitchIntegration::ClearTwitchNames() {
    race_.ClearTwitchNames();
    ShowRace();
}

void BadTwitchIntegration::ToggleBoosts() {
    ShowHelp(race_.ToggleBoosts());
}

void BadTwitchIntegration::ToggleSpam() {
    ShowHelp(race_.ToggleSpam());
}

void BadTwitchIntegration::ToggleTwitchCard() {
    // The choice outlasts a disconnection: a card hidden now stays hidden after the next join
    // until it is toggled again.
    cardHidden = !cardHidden;
    ShowRace();
}

void BadTwitchIntegration::Finished(const std::string& finishedName) {
    race_.Finished(finishedName);
    ShowRace();
}

void BadTwitchIntegration::ShowRace() {
    if (playerNumber) playerNumber->text = "Players: " + std::to_string(race_.Players().size());
    if (finishedNameList) finishedNameList->text = race_.FinishText();
    // The race changes countdownText as it counts, and the field follows. Writing without a
    // notification keeps the field's own listener from sending the text back to the race, and the
    // comparison leaves an unchanged field alone.
    if (raceCountdown && raceCountdown->text() != race_.countdownText)
        raceCountdown->SetTextWithoutNotify(race_.countdownText);
    ShowCard();
}

void BadTwitchIntegration::ShowCard() {
    // The stream sees the card while the chat can take part: from the join to leaving the chat.
    const bool connected =
        client_ && client_->CurrentStatus() == TwitchChatClient::Status::Connected;
    if (!card) return;
    // SetActive is called only when the state really changes, as this runs every frame. A hidden
    // card is not filled in; it gets its texts in the same call that shows it again.
    if (card->activeSelf() != (connected && !cardHidden)) card->SetActive(connected && !cardHidden);
    if (!card->activeSelf()) return;
    const size_t players = race_.Players().size();
    if (cardPlayers)
        cardPlayers->text = std::to_string(players) + (players == 1 ? " player" : " players");
    if (cardCountdown) {
        // The countdown comes first, so it is shown whether or not players can still join. With no
        // countdown the line is empty while joining is open and reads "Race on!" once it is
        // closed.
        if (race_.CountingDown())
            cardCountdown->text = "Starting in " + race_.countdownText;
        else
            cardCountdown->text = race_.CanJoin() ? "" : "Race on!";
    }
    if (cardJoinHint && cardJoinHint->activeSelf() != race_.CanJoin())
        cardJoinHint->SetActive(race_.CanJoin());
    if (cardFinish) cardFinish->text = race_.FinishText();
    // The card grows with the finish list, so while it is short the card hides little of the
    // race.
    if (auto* rect = card->GetComponent<engine::RectTransform>()) {
        // No finishers give a height of 220, and three give 220 + 3 * 40 = 340. The width is left
        // as it is.
        const float height = kCardTop + kCardLine * static_cast<float>(race_.FinishNames().size());
        if (rect->sizeDelta().y != height) rect->SetSizeDelta({rect->sizeDelta().x, height});
    }
}

void BadTwitchIntegration::ShowHelp(const std::string& text) const {
    RaceCore(engine()).ShowHelp(text);
}

}  // namespace tumblewick
