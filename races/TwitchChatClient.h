#pragma once

#include "engine/net/LineConnection.h"
#include "engine/platform/SecretText.h"
#include "races/ChatSettings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tumblewick {

/// A chat message from a viewer.
struct ChatMessage {
    std::string sender;
    std::string text;
};

/// The connection half of the Twitch race: logs in to one channel's chat, keeps the connection
/// alive (answers PING, follows RECONNECT, reconnects with back-off after a loss) and hands over
/// the viewers' chat messages. It only reads the chat; the lines it sends are the login, the join
/// and PONG. The network work happens on the connection's own thread, so no call here waits.
class TwitchChatClient {
public:
    /// Where the client is, as the race panel and the snapshot tell it.
    enum class Status { Idle, Connecting, Joining, Connected, Error };

    /// The first wait before a reconnect, doubled after each failure up to kMaxRetryDelay.
    static constexpr double kFirstRetryDelay = 1;
    static constexpr double kMaxRetryDelay = 30;

    explicit TwitchChatClient(ChatSettings settings);
    ~TwitchChatClient();

    /// Connects as userName (lower-cased) with token to #channel (lower-cased), replacing any
    /// connection. The token is taken over and the caller's copy wiped; it is kept in memory only
    /// and sent only in the PASS line.
    void Connect(std::string_view userName, std::string& token, std::string_view channel);
    /// Leaves the chat and wipes the token.
    void Disconnect();

    /// What one Update brought.
    struct Update {
        /// Viewers' messages in the order they came.
        std::vector<ChatMessage> messages;
        /// Status texts to tell the player, in order.
        std::vector<std::string> notices;
        /// The server confirmed the join in this update.
        bool joined = false;
    };

    /// Advances to game time now (seconds): follows the connection, answers the server and takes
    /// up to maxLines received lines.
    Update Step(double now, size_t maxLines);
    /// Whether received lines are still waiting after a Step.
    bool HasWaitingLines() const;

    Status CurrentStatus() const { return status_; }
    /// The last status or error text, in plain words.
    const std::string& Message() const { return message_; }
    /// The lower-cased user name and channel of the current connection.
    const std::string& UserName() const { return userName_; }
    const std::string& Channel() const { return channel_; }
    const ChatSettings& Settings() const { return settings_; }

private:
    void Open();
    void SendLogin();
    void Handle(std::string_view line, Update& update);
    /// A connection that ended unasked: try again after the back-off.
    void Lose(std::string why);
    /// A login the server turned down: stop, and never send the same token again.
    void Refuse(std::string why);

    ChatSettings settings_;
    std::unique_ptr<engine::LineConnection> connection_;
    engine::SecretText token_;
    std::string userName_;
    std::string channel_;
    Status status_ = Status::Idle;
    std::string message_;
    std::vector<std::string> notices_;
    bool loginSent_ = false;
    double now_ = 0;
    double retryAt_ = -1;
    double retryDelay_ = kFirstRetryDelay;
};

}  // namespace tumblewick
