// A busy chat on the real scene: a Twitch-like server floods the game with viewers typing
// "!join", and the game keeps up within a second of play while the player limit holds.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "races/ChatSettings.h"
#include "tests/races/RaceFixture.h"
#include "tests/races/chat/ChatPeers.h"
#include "tests/races/twitch/NetworkFrames.h"

namespace twitch_test {
namespace {

using chat_test::LineSocket;
using chat_test::ScriptedServer;
using Names = std::vector<std::string>;

constexpr int kBurstLines = 2000;

std::string BurstViewerName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "viewer%04d", number);
    return name;
}

/// A viewer's "!join" as Twitch sends it, tags and all.
std::string BurstJoinLine(const std::string& viewer) {
    return "@badge-info=;badges=;color=#1E90FF;display-name=" + viewer +
           ";emotes=;mod=0;subscriber=0;user-type= :" + viewer + "!" + viewer + "@" + viewer +
           ".tmi.twitch.tv PRIVMSG #mychannel :!join\r\n";
}

class TwitchChatBurst : public race_test::RaceTest {
protected:
    void SetUp() override {
        // As --chat-host 127.0.0.1 --chat-port N --chat-tls off --chat-server-name tmi.twitch.tv.
        auto& overrides = engine.Service<tumblewick::ChatLaunchOverrides>().overrides;
        overrides.chatHost = "127.0.0.1";
        overrides.port = static_cast<uint16_t>(server.Port());
        overrides.tls = false;
        overrides.chatServerName = "tmi.twitch.tv";
        RaceTest::SetUp();
    }

    nlohmann::json Twitch() { return State()["twitch"]; }

    template <typename Done>
    bool FramesUntil(Done done) {
        return twitch_test::FramesUntil([this] { Frame(); }, done);
    }

    /// Connects through the panel and confirms the join the way Twitch does.
    void ConnectThroughThePanel() {
        Type("TwitchUserName", "StreamerName");
        Type("TwitchChannel", "MyChannel");
        Type("TwitchToken", "oauth:burst-token");
        Press("ButtonTwitchInfo");
        ASSERT_TRUE(FramesUntil([&] {
            if (!peer.Valid()) peer = server.Accept(std::chrono::milliseconds(1));
            return peer.Valid();
        }));
        ASSERT_TRUE(FramesUntil([&] {
            const auto line = peer.ReadLine(std::chrono::milliseconds(1));
            return line && *line == "JOIN #mychannel";
        }));
        peer.SendLine(":streamername!streamername@streamername.tmi.twitch.tv JOIN #mychannel");
        ASSERT_TRUE(FramesUntil([&] { return Twitch()["status"] == "connected"; }))
            << Twitch().dump();
    }

    /// Sends the burst of viewers' joins, then a PING, from a thread of its own: the burst is
    /// larger than the socket buffers, so the game must read while it is sent.
    void SendBurst() {
        std::string burst;
        for (int n = 1; n <= kBurstLines; ++n) burst += BurstJoinLine(BurstViewerName(n));
        burst += "PING :tmi.twitch.tv\r\n";
        sender = std::thread([this, burst = std::move(burst)] {
            peer.SendRaw(burst);
            sent = true;
        });
    }
    void TearDown() override {
        if (sender.joinable()) sender.join();
        RaceTest::TearDown();
    }

    ScriptedServer server;
    LineSocket peer;
    std::thread sender;
    std::atomic<bool> sent = false;
};

TEST_F(TwitchChatBurst, TwoThousandJoinsAreReadWithinASecondOfPlayAndTheLimitHolds) {
    const struct {
        const char* limit;  // typed into PlayerLimitEntry; nullptr keeps the default
        int players;
    } cases[] = {{nullptr, 100}, {"2000", kBurstLines}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit ? c.limit : "default limit");
        ConnectThroughThePanel();
        if (c.limit) Type("PlayerLimitEntry", c.limit);
        SendBurst();
        // One second of play; the frames run a little real time apart, as the network needs,
        // but what is asserted is game frames only.
        for (int frame = 0; frame < 60; ++frame) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        sender.join();
        ASSERT_TRUE(sent);
        const auto state = State();
        Names expected;
        for (int n = 1; n <= c.players; ++n) expected.push_back(BurstViewerName(n));
        EXPECT_EQ(state["twitch"]["players"].get<Names>(), expected);
        EXPECT_EQ(state["twitchMarbles"], c.players);
        EXPECT_EQ(state["twitch"]["waiting"], c.players);
        // The PING after the burst was answered within that second: every line was read.
        EXPECT_EQ(peer.ReadLine(std::chrono::milliseconds(0)).value_or(""), "PONG :tmi.twitch.tv");

        Press("DisconnectFromTwitch");
        EXPECT_TRUE(peer.ClosedByPeer());
        peer.Close();
    }
}

TEST_F(TwitchChatBurst, TheHundredAndFirstViewerJoinsOnlyOnceTheLimitIsRaised) {
    ConnectThroughThePanel();
    EXPECT_EQ(State()["twitch"]["players"].size(), 0u);
    std::string lines;
    for (int n = 1; n <= 101; ++n) lines += BurstJoinLine(BurstViewerName(n));
    peer.SendRaw(lines);
    ASSERT_TRUE(FramesUntil([&] { return Twitch()["players"].size() == 100; }));
    for (int frame = 0; frame < 30; ++frame) Frame();
    auto state = State();
    EXPECT_EQ(state["twitch"]["players"].size(), 100u);
    EXPECT_EQ(state["twitch"]["players"].back(), "viewer0100");
    EXPECT_EQ(state["twitchMarbles"], 100);

    Type("PlayerLimitEntry", "101");
    peer.SendRaw(BurstJoinLine(BurstViewerName(101)));
    ASSERT_TRUE(FramesUntil([&] { return Twitch()["players"].size() == 101; }));
    state = State();
    EXPECT_EQ(state["twitch"]["players"].back(), "viewer0101");
    EXPECT_EQ(state["twitchMarbles"], 101);
}

}  // namespace
}  // namespace twitch_test
