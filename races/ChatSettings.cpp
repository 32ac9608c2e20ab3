/*
 * Loads and stores the chat's settings record, then layers one run's overrides on it to get the
 * connection settings. Reading falls back to defaults rather than failing. EffectiveChatSettings
 * narrows the record's port to 16 bits and relies on the range check made while reading.
 */
#include "races/ChatSettings.h"

#include "engine/platform/Log.h"

namespace tumblewick {

ChatSettingsRecord ReadChatSettings(const engine::DataFolder& folder, bool* readable) {
    ChatSettingsRecord record;
    if (readable) *readable = true;
    if (!folder.Exists(kSettingsFileName)) return record;
    const std::optional<std::string> text = folder.ReadText(kSettingsFileName);
    std::string error;
    // Parsed into a second record, so a parse that fails halfway cannot leak partial values into
    // the defaults returned.
    ChatSettingsRecord read;
    if (!text || !engine::FromJson(*text, read, &error)) {
        engine::Log::Warning(std::string(kSettingsFileName) +
                             " could not be read; the chat uses its defaults this run" +
                             (error.empty() ? std::string() : ": " + error));
        if (readable) *readable = false;
        return record;
    }
    // A port such as 70000 is replaced by the default 6697 alone; the other fields stand and
    // readable remains true.
    if (read.chatPort < 1 || read.chatPort > 65535) {
        engine::Log::Warning(std::string(kSettingsFileName) + ": chatPort " +
                             std::to_string(read.chatPort) + " is not a port; using " +
                             std::to_string(record.chatPort));
        read.chatPort = record.chatPort;
    }
    return read;
}

bool WriteChatSettings(const engine::DataFolder& folder, const ChatSettingsRecord& record) {
    return folder.ReplaceAtomically(kSettingsFileName, engine::ToJson(record));
}

ChatSettings EffectiveChatSettings(const ChatSettingsRecord& record,
                                   const ChatOverrides& overrides) {
    ChatSettings settings;
    settings.chatHost = overrides.chatHost.value_or(record.chatHost);
    settings.port = overrides.port.value_or(static_cast<uint16_t>(record.chatPort));
    settings.tls = overrides.tls.value_or(record.chatTls);
    settings.chatServerName = overrides.chatServerName.value_or(record.chatServerName);
    // The record has no such field, so only an override can set it.
    settings.caFile = overrides.caFile.value_or("");
    return settings;
}

}  // namespace tumblewick
