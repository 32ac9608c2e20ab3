/*
 * Tests how chat settings are stored in a data folder and turned into the settings for a run.
 * Values flow from the file through ReadChatSettings into a record, and EffectiveChatSettings then
 * lays the run's overrides on top. Each test works in its own folder, removed afterwards.
 */
#include "races/ChatSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using namespace tumblewick;

namespace {

// The test name plus a clock count keeps tests and repeated runs apart. The returned path does not
// exist yet.
std::filesystem::path FreshFolder() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    auto root = std::filesystem::temp_directory_path() /
                (std::string("tw-chat-settings-") + test->name() + "-" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::remove_all(root);
    return root;
}

class ChatSettingsFile : public testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(folder.Root()); }
    engine::DataFolder folder{FreshFolder()};
};

TEST_F(ChatSettingsFile, RemembersTheServerUserAndChannelAndTheRunOverridesThem) {
    // Nothing has been written yet, so this is the built-in default.
    EXPECT_EQ(EffectiveChatSettings(ReadChatSettings(folder), {}).chatHost, "irc.chat.twitch.tv");

    ChatSettingsRecord stored;
    stored.chatHost = "chat.example";
    stored.chatPort = 6667;
    stored.chatTls = false;
    stored.twitchUserName = "streamer";
    stored.twitchChannel = "channel";
    ASSERT_TRUE(WriteChatSettings(folder, stored));
    const ChatSettingsRecord read = ReadChatSettings(folder);
    EXPECT_EQ(read.twitchUserName, "streamer");
    EXPECT_EQ(read.twitchChannel, "channel");

    const ChatSettings fromFile = EffectiveChatSettings(read, {});
    EXPECT_EQ(fromFile.chatHost, "chat.example");
    EXPECT_EQ(fromFile.port, 6667);
    EXPECT_FALSE(fromFile.tls);

    ChatOverrides overrides;
    overrides.chatHost = "127.0.0.1";
    overrides.tls = true;
    overrides.caFile = "ca.pem";
    const ChatSettings forThisRun = EffectiveChatSettings(read, overrides);
    EXPECT_EQ(forThisRun.chatHost, "127.0.0.1");
    // The overrides set no port, so the stored 6667 must come through beside the replaced host.
    EXPECT_EQ(forThisRun.port, 6667);
    EXPECT_TRUE(forThisRun.tls);
    EXPECT_EQ(forThisRun.caFile, "ca.pem");
}

TEST_F(ChatSettingsFile, ABrokenFileGivesTheDefaultsAndIsLeftAsItWas) {
    // Cut off after a colon; the readable "x" before it must not be taken over either.
    const std::string broken = "{\"chatHost\": \"x\", \"chatPort\": ";
    ASSERT_TRUE(folder.WriteText(kSettingsFileName, broken));
    EXPECT_EQ(ReadChatSettings(folder).chatHost, ChatSettings{}.chatHost);
    // Reading must not replace a damaged file, whose text the user may still want to mend.
    EXPECT_EQ(folder.ReadText(kSettingsFileName), broken);

    // 70000 is above 65535, the highest TCP port. Just that field falls back to its default; the
    // host "h" is kept.
    ASSERT_TRUE(folder.WriteText(kSettingsFileName, R"({"chatHost":"h","chatPort":70000})"));
    const ChatSettingsRecord outOfRange = ReadChatSettings(folder);
    EXPECT_EQ(outOfRange.chatHost, "h");
    EXPECT_EQ(outOfRange.chatPort, ChatSettings{}.port);
}

}  // namespace
