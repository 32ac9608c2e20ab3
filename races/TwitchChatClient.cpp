/*
 * Runs a Twitch chat login as a state machine that the caller drives through Step. Connect checks
 * the input and opens a connection; Step sends the login once the connection is open, feeds
 * received lines to Handle and returns what they brought. An ended connection goes either to Lose,
 * which keeps the token and schedules a retry, or to Refuse, which wipes it and stops. Status
 * texts collect in notices_ between Steps, so those raised by Connect and Disconnect go out with
 * the next Step.
 */
#include "races/TwitchChatClient.h"

#include "engine/platform/Log.h"
#include "races/ChatLine.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tumblewick {

namespace {

constexpr std::string_view kConnecting = "Connecting...";
constexpr std::string_view kConnected = "Connected!\nType !join or !play in chat to participate!";
constexpr std::string_view kLost = "Client disconnected.\nAttempting to reconnect...";
constexpr std::string_view kDisconnected = "Disconnection Complete";
constexpr std::string_view kRefused =
    "Twitch refused the login. Check your user name and get a new chat token.";

// Twitch tells a refused token with one of these notices before it closes the connection.
constexpr std::string_view kRefusalNotices[] = {"Login authentication failed",
                                                "Improperly formatted auth"};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

/// Twitch user and channel names: letters, digits and underscores. Anything else could end the
/// login line early and smuggle in a command of its own.
bool IsChatName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_';
    });
}

/// A token is sent as it was typed, so it must not hold a line break or a space that would
/// split the PASS line.
bool IsSendableToken(std::string_view token) {
    // The comparison with ' ' covers the space and every control character below it, line breaks
    // included; 0x7F is the delete character.
    return !token.empty() && std::none_of(token.begin(), token.end(),
                                          [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

}  // namespace

TwitchChatClient::TwitchChatClient(ChatSettings settings) : settings_(std::move(settings)) {}

TwitchChatClient::~TwitchChatClient() = default;

void TwitchChatClient::Connect(std::string_view userName, std::string& token,
                               std::string_view channel) {
    // The old connection and any pending retry go before the input is checked, so a rejected
    // Connect also leaves the client offline.
    connection_.reset();
    token_ = engine::SecretText(token);
    // Only one '#' is dropped: "#name" becomes "name", while "##name" keeps one and fails the name
    // check below.
    if (!channel.empty() && channel.front() == '#') channel.remove_prefix(1);
    userName_ = Lower(userName);
    channel_ = Lower(channel);
    retryAt_ = -1;
    retryDelay_ = kFirstRetryDelay;
    if (!IsChatName(userName_) || !IsChatName(channel_) || !IsSendableToken(token_.View())) {
        token_.Wipe();
        status_ = Status::Error;
        message_ =
            "Enter your Twitch user name and channel (letters, digits and _) and your chat token.";
        notices_.push_back(message_);
        return;
    }
    Open();
}

void TwitchChatClient::Disconnect() {
    // Without a connection, a token or a retry time, Step has nothing left to do until the next
    // Connect.
    connection_.reset();
    token_.Wipe();
    retryAt_ = -1;
    status_ = Status::Idle;
    message_ = kDisconnected;
    notices_.push_back(message_);
}

// Replaces any current connection but leaves token_ and the names alone, so first connects,
// retries and RECONNECT can all share it. Clearing loginSent_ makes a later Step log in again on
// the new connection.
void TwitchChatClient::Open() {
    connection_ = std::make_unique<engine::LineConnection>(
        engine::LineEndpoint{settings_.chatHost, settings_.port, settings_.tls, settings_.caFile});
    loginSent_ = false;
    status_ = Status::Connecting;
    message_ = kConnecting;
    notices_.push_back(message_);
    engine::Log::Info("Connecting to the chat at " + settings_.chatHost + ":" +
                      std::to_string(settings_.port) + (settings_.tls ? " (TLS)" : " (plain)") +
                      " as " + userName_ + " for #" + channel_);
}

// PASS goes first because IRC wants the password before NICK and USER register the user. From here
// until the join is confirmed the status is Joining, in which a closed connection counts as a
// refusal rather than a loss.
void TwitchChatClient::SendLogin() {
    std::string pass = "PASS ";
    pass += token_.View();
    connection_->Send(std::move(pass));
    connection_->Send("NICK " + userName_);
    connection_->Send("USER " + userName_ + " 8 * :" + userName_);
    connection_->Send("JOIN #" + channel_);
    loginSent_ = true;
    status_ = Status::Joining;
}

TwitchChatClient::Update TwitchChatClient::Step(double now, size_t maxLines) {
    now_ = now;
    Update update;
    // A negative retryAt_ means no retry is planned. It is cleared before opening, so each loss
    // leads to one attempt.
    if (retryAt_ >= 0 && now_ >= retryAt_) {
        retryAt_ = -1;
        Open();
    }
    if (engine::LineConnection* reading = connection_.get()) {
        const engine::LineConnection::Status status = reading->CurrentStatus();
        if (status.state == engine::LineConnection::State::Open && !loginSent_) SendLogin();
        // Lines that arrived before a close are still read: a refusal notice comes just before it.
        // A line that ends or replaces the connection ends the batch.
        for (std::string& line : reading->TakeLines(maxLines)) {
            Handle(line, update);
            // Handle may have dropped the connection (null) or replaced it. Open builds the new
            // object before the old one is freed, so the two addresses always differ. The rest of
            // the batch belongs to the old connection and is left unread.
            if (connection_.get() != reading) break;
        }
        const bool ended = status.state == engine::LineConnection::State::Closed ||
                           status.state == engine::LineConnection::State::Failed;
        // With more than maxLines lines queued, the end is acted on only in a later Step, once the
        // queue is empty. A connection that failed before the login was sent is still Connecting
        // and so goes to Lose.
        if (connection_.get() == reading && ended && !reading->HasLines()) {
            if (status_ == Status::Joining)
                Refuse("The chat server closed the connection before the join was confirmed.");
            else
                Lose(status.message);
        }
    }
    // A moved-from vector has no guaranteed content, so the clear makes sure no notice is
    // delivered twice.
    update.notices = std::move(notices_);
    notices_.clear();
    return update;
}

bool TwitchChatClient::HasWaitingLines() const {
    return connection_ && connection_->HasLines();
}

void TwitchChatClient::Handle(std::string_view line, Update& update) {
    const auto parsed = ParseChatLine(line);
    if (!parsed) return;
    const std::string& command = parsed->command;
    if (command == "PING") {
        // The reply echoes the server's own text: a first parameter of "abc" is answered with
        // "PONG :abc".
        connection_->Send(parsed->params.empty() ? std::string("PONG")
                                                 : "PONG :" + std::string(parsed->Param(0)));
    } else if (command == "PRIVMSG") {
        if (!parsed->Nick().empty())
            update.messages.push_back({std::string(parsed->Nick()), std::string(parsed->Param(1))});
    } else if (command == "JOIN") {
        // Other viewers' joins arrive as JOIN lines too, so the nick and the channel must both be
        // ours. The Joining test lets one login announce itself only once, but joined is reported
        // again after each reconnect, so callers must cope with repeats.
        const bool ours =
            Lower(parsed->Nick()) == userName_ && Lower(parsed->Param(0)) == "#" + channel_;
        if (status_ == Status::Joining && ours &&
            parsed->prefix.find(settings_.chatServerName) != std::string::npos) {
            status_ = Status::Connected;
            message_ = kConnected;
            notices_.push_back(message_);
            // Only a confirmed join resets the back-off; merely reaching the server does not.
            retryDelay_ = kFirstRetryDelay;
            update.joined = true;
            engine::Log::Info("Joined #" + channel_);
        }
    } else if (command == "RECONNECT") {
        engine::Log::Info("The chat server asked to reconnect");
        // The server asked for this, so it reconnects at once, without a wait and without
        // lengthening the back-off.
        Open();
    } else if (command == "NOTICE" && status_ == Status::Joining) {
        // Notices count only while joining, so a later notice with the same words cannot end a
        // working session.
        const std::string_view text = parsed->Param(1);
        for (std::string_view refusal : kRefusalNotices)
            if (text.find(refusal) != std::string_view::npos) return Refuse(std::string(text));
    } else if (command == "ERROR") {
        const std::string why(parsed->Param(0));
        if (status_ == Status::Joining)
            Refuse(why);
        else
            Lose("The chat server ended the connection: " + why);
    }
}

// Needs now_ from the current Step to set the retry time. Losses in a row wait 1, 2, 4, 8, 16 and
// then 30 seconds, as 32 is capped. The status becomes Connecting after a working session but
// Error otherwise, so Error alone does not mean that the client has given up.
void TwitchChatClient::Lose(std::string why) {
    const bool wasConnected = status_ == Status::Connected;
    connection_.reset();
    retryAt_ = now_ + retryDelay_;
    const int wait = static_cast<int>(std::lround(retryDelay_));
    retryDelay_ = std::min(retryDelay_ * 2, kMaxRetryDelay);
    engine::Log::Warning("Chat connection lost (" + why + "), trying again in " +
                         std::to_string(wait) + " s");
    if (wasConnected) {
        status_ = Status::Connecting;
        message_ = kLost;
    } else {
        status_ = Status::Error;
        message_ = why + "\nTrying again in " + std::to_string(wait) + " s.";
    }
    notices_.push_back(message_);
}

// The player sees the fixed text whatever the cause, and the server's own words go only to the
// log. With the token wiped and no retry set, only a new Connect starts again.
void TwitchChatClient::Refuse(std::string why) {
    connection_.reset();
    token_.Wipe();
    retryAt_ = -1;
    status_ = Status::Error;
    message_ = std::string(kRefused);
    notices_.push_back(message_);
    engine::Log::Warning("Chat login refused: " + why);
}

}  // namespace tumblewick
