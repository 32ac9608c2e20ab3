#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tumblewick {

/// One line from an IRC chat server, taken apart: "@tags :prefix COMMAND params :trailing".
/// Twitch puts message tags in front of chat lines, so the sender and the text are read from the
/// prefix and the last parameter, never from fixed positions in the line.
struct ChatLine {
    /// The tags without the leading "@"; empty when there are none.
    std::string tags;
    /// The prefix without the leading ":" ("nick!user@host" or a server name).
    std::string prefix;
    /// The command as sent ("PRIVMSG", "PING", "001").
    std::string command;
    /// The parameters, the trailing one (after " :") last and whole, colons and all.
    std::vector<std::string> params;

    /// The sender's nick: the prefix up to its "!"; empty when the prefix names no user.
    std::string_view Nick() const;
    /// Parameter i, or empty when there is none.
    std::string_view Param(size_t i) const;
};

/// The line taken apart, or nothing when it has no command.
std::optional<ChatLine> ParseChatLine(std::string_view line);

}  // namespace tumblewick
