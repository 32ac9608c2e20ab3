#pragma once

#include "engine/platform/DataFolder.h"
#include "engine/resources/JsonRecord.h"
#include "engine/scene/EngineService.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace tumblewick {

/// Where the chat lives and how to reach it.
struct ChatSettings {
    std::string chatHost = "irc.chat.twitch.tv";
    uint16_t port = 6697;
    /// TLS with the server's certificate and name verified; plain TCP only when switched off.
    bool tls = true;
    /// The server name in the prefix of the join confirmation.
    std::string chatServerName = "tmi.twitch.tv";
    /// PEM certificates to trust instead of the system's (tests); empty for the system's.
    std::string caFile;
};

/// The chat part of the player's settings file: the server, and the streamer's user name and
/// channel so they need not be typed again. Never the token.
struct ChatSettingsRecord {
    std::string chatHost = ChatSettings{}.chatHost;
    int chatPort = ChatSettings{}.port;
    bool chatTls = ChatSettings{}.tls;
    std::string chatServerName = ChatSettings{}.chatServerName;
    std::string twitchUserName;
    std::string twitchChannel;
};
TW_RECORD(ChatSettingsRecord, chatHost, chatPort, chatTls, chatServerName, twitchUserName,
          twitchChannel)

/// The player's settings file in the data folder.
inline constexpr std::string_view kSettingsFileName = "Settings.json";

/// The settings in folder; the defaults when there is no file. A file that cannot be read is
/// logged and left as it is, and the defaults are used for this run; readable (when given) tells
/// which, so that a broken file is not written over.
ChatSettingsRecord ReadChatSettings(const engine::DataFolder& folder, bool* readable = nullptr);
/// Stores record through an atomic replace; false (logged) on failure.
bool WriteChatSettings(const engine::DataFolder& folder, const ChatSettingsRecord& record);

/// What the command line sets for one run, over the settings file.
struct ChatOverrides {
    std::optional<std::string> chatHost;
    std::optional<uint16_t> port;
    std::optional<bool> tls;
    std::optional<std::string> chatServerName;
    std::optional<std::string> caFile;
};

/// The connection settings: the file's, then the run's overrides.
ChatSettings EffectiveChatSettings(const ChatSettingsRecord& record,
                                   const ChatOverrides& overrides);

/// The command line's chat overrides for this engine, set by the launcher.
class ChatLaunchOverrides final : public engine::EngineService {
public:
    explicit ChatLaunchOverrides(engine::Engine&) {}
    ChatOverrides overrides;
};

}  // namespace tumblewick
