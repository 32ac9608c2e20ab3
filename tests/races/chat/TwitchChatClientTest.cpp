// The chat client against real peers on loopback: an ngircd server (plain and TLS) with viewers
// typing in its channel, and a scripted server that speaks Twitch's own lines.
#include "engine/platform/Log.h"
#include "races/TwitchChatClient.h"
#include "tests/races/chat/ChatPeers.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace chat_test;
using namespace tumblewick;
using Status = TwitchChatClient::Status;

namespace {

// Game time per step, not real time: Frame() sleeps about a millisecond for each one.
constexpr double kFrame = 1.0 / 60;

/// Drives the client a frame at a time, as the game does, collecting what it hands over.
struct ChatDriver {
    TwitchChatClient client;
    // The clock handed to the client. It moves in Frame() alone, so the client's retry waits pass
    // in game time, much faster than real time.
    double now = 0;
    std::vector<ChatMessage> messages;
    std::vector<std::string> notices;
    int joins = 0;

    explicit ChatDriver(ChatSettings settings) : client(std::move(settings)) {}

    // The token is taken by value, so the client empties this copy and the caller's string, such
    // as the fixture's token, stays usable.
    void Connect(std::string user, std::string token, std::string channel) {
        client.Connect(user, token, channel);
        EXPECT_TRUE(token.empty()) << "the caller's copy of the token is wiped";
    }

    // Each Step hands over what is new, so the results are appended here for the tests to look at
    // later. The short sleep gives the sockets and peers real time to work: one game second is
    // about 60 frames, or some 60 ms at the least.
    void Frame() {
        auto update = client.Step(now, 1000);
        now += kFrame;
        for (auto& message : update.messages) messages.push_back(std::move(message));
        for (auto& notice : update.notices) notices.push_back(std::move(notice));
        joins += update.joined ? 1 : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    /// Runs frames until done() holds or ten real seconds pass.
    bool RunUntil(const std::function<bool()>& done) {
        // The limit is real time, unlike the client's own clock, so a condition that never comes
        // true fails the test instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
        }
        return true;
    }

    /// Runs frames for this much game time.
    void RunFor(double seconds) {
        const double until = now + seconds;
        while (now < until) Frame();
    }

    bool Connected() {
        return RunUntil([&] { return client.CurrentStatus() == Status::Connected; });
    }
};

ChatSettings PlainSettings(int port) {
    ChatSettings settings;
    settings.chatHost = "127.0.0.1";
    settings.port = static_cast<uint16_t>(port);
    settings.tls = false;
    settings.chatServerName = "127.0.0.1";
    return settings;
}

/// The scripted server speaks as Twitch does, server name and all.
ChatSettings TwitchLikeSettings(int port) {
    ChatSettings settings = PlainSettings(port);
    settings.chatServerName = "tmi.twitch.tv";
    return settings;
}

// One server for the suite: making its certificate is the slow part.
class ChatAgainstIrcServer : public testing::Test {
protected:
    static void SetUpTestSuite() { shared = new IrcServer(); }
    static void TearDownTestSuite() {
        delete shared;
        shared = nullptr;
    }
    // A missing ngircd skips the test, but any other start failure fails it. installed_ starts out
    // true and is cleared just when the spawn fails, so trouble with openssl counts as a failure.
    void SetUp() override {
        if (!server.Installed()) GTEST_SKIP() << server.Why();
        ASSERT_TRUE(server.Running()) << server.Why();
    }
    static inline IrcServer* shared = nullptr;
    // Bound when a test's fixture is built, which GoogleTest does after SetUpTestSuite, so shared
    // is already set.
    IrcServer& server = *shared;
};

TEST_F(ChatAgainstIrcServer, LogsInLowerCasedAndHandsOverViewersMessagesWhole) {
    // The watcher joins before the client does, because a channel's JOIN lines go to those already
    // in it.
    Viewer watcher(server.PlainPort(), "watcher", "#mychannel");
    ASSERT_TRUE(watcher.Joined());
    ChatDriver chat(PlainSettings(server.PlainPort()));
    chat.Connect("StreamerName", IrcServer::kToken, "MyChannel");
    ASSERT_TRUE(chat.Connected()) << chat.client.Message();
    EXPECT_EQ(chat.client.Message(), "Connected!\nType !join or !play in chat to participate!");
    // The names were given as "StreamerName" and "MyChannel"; the server must see both in lower
    // case.
    EXPECT_TRUE(watcher.Socket().WaitFor(":streamername!~streamername@127.0.0.1 JOIN :#mychannel"));

    Viewer viewer(server.PlainPort(), "viewer1", "#mychannel");
    ASSERT_TRUE(viewer.Joined());
    viewer.Say("hello !join");
    // A colon inside the text must not be taken for the start of the message.
    viewer.Say("x: !play");
    ASSERT_TRUE(chat.RunUntil([&] { return chat.messages.size() == 2; }));
    EXPECT_EQ(chat.messages[0].sender, "viewer1");
    EXPECT_EQ(chat.messages[0].text, "hello !join");
    EXPECT_EQ(chat.messages[1].text, "x: !play");
}

TEST_F(ChatAgainstIrcServer, TlsConnectsOnlyWhenTheServersCertificateIsTrusted) {
    ChatSettings settings = PlainSettings(server.TlsPort());
    // localhost is among the names in the test certificate, so the name check can pass once the
    // certificate itself is trusted.
    settings.chatHost = "localhost";
    settings.tls = true;
    settings.caFile = server.CaFile();
    ChatDriver trusted(settings);
    trusted.Connect("streamer", IrcServer::kToken, "chan");
    EXPECT_TRUE(trusted.Connected()) << trusted.client.Message();

    // The test certificate is no system authority's: with the system's trust the handshake
    // must fail, and say why, before any login line is sent.
    settings.caFile.clear();
    ChatDriver untrusted(settings);
    untrusted.Connect("streamer", IrcServer::kToken, "chan");
    ASSERT_TRUE(
        untrusted.RunUntil([&] { return untrusted.client.CurrentStatus() == Status::Error; }));
    EXPECT_NE(untrusted.client.Message().find("could not prove who it is"), std::string::npos)
        << untrusted.client.Message();
}

TEST_F(ChatAgainstIrcServer, AWrongTokenIsToldInPlainWordsAndNotRetried) {
    ChatDriver chat(PlainSettings(server.PlainPort()));
    chat.Connect("streamer", "oauth:wrong", "chan");
    ASSERT_TRUE(chat.RunUntil([&] { return chat.client.CurrentStatus() == Status::Error; }));
    EXPECT_EQ(chat.client.Message(),
              "Twitch refused the login. Check your user name and get a new chat token.");
    // Five game seconds outlast the first two retry waits of 1 s and 2 s together, so a retry
    // would have had time to change the status.
    chat.RunFor(5);
    EXPECT_EQ(chat.client.CurrentStatus(), Status::Error);
}

// Plays the server's side by hand, on the same thread as the client. The client moves just when
// Frame() runs, so waiting for its input means giving the peer very short timeouts inside
// RunUntil; one long blocking read would stall the client that is meant to send.
class ChatAgainstScriptedServer : public testing::Test {
protected:
    /// Connects the client and reads its four login lines.
    LineSocket Login(ChatDriver& chat, std::vector<std::string>* lines = nullptr) {
        chat.Connect("StreamerName", token, "MyChannel");
        LineSocket peer;
        chat.RunUntil([&] {
            if (!peer.Valid()) peer = server.Accept(std::chrono::milliseconds(1));
            return peer.Valid();
        });
        const std::vector<std::string> seen = ReadLines(chat, peer, 4);
        if (lines) *lines = seen;
        return peer;
    }

    /// The next count lines the client sends, read while the game keeps running.
    static std::vector<std::string> ReadLines(ChatDriver& chat, LineSocket& peer, int count) {
        std::vector<std::string> seen;
        for (int i = 0; i < count; ++i) {
            std::optional<std::string> line;
            // The predicate stores the line as it tests for it. Each try waits 1 ms at most, then
            // the client gets another frame.
            chat.RunUntil(
                [&] { return (line = peer.ReadLine(std::chrono::milliseconds(1))).has_value(); });
            // A line that never came is recorded as empty, so the result still has count entries
            // and back() stays valid.
            seen.push_back(line.value_or(""));
        }
        return seen;
    }

    // The client's own JOIN echoed back by the server is what takes it from Joining to Connected.
    // A failed assertion here leaves this helper, not the calling test.
    void Join(ChatDriver& chat, LineSocket& peer) {
        peer.SendLine(":streamername!streamername@streamername.tmi.twitch.tv JOIN #mychannel");
        ASSERT_TRUE(chat.Connected());
    }

    // The order matters: chat is built from server.Port() and so must come after server. Members
    // are destroyed in reverse, so the client goes before the listener.
    ScriptedServer server;
    std::string token = "oauth:abc123";
    ChatDriver chat{TwitchLikeSettings(server.Port())};
};

TEST_F(ChatAgainstScriptedServer, SendsTheLoginLinesInOrder) {
    std::vector<std::string> lines;
    LineSocket peer = Login(chat, &lines);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"PASS oauth:abc123", "NICK streamername",
                                        "USER streamername 8 * :streamername", "JOIN #mychannel"}));
    // Sending JOIN is not enough to count as connected; the server has not confirmed it yet.
    EXPECT_EQ(chat.client.CurrentStatus(), Status::Joining);
    Join(chat, peer);
    // A second confirmation changes nothing.
    peer.SendLine(":streamername!streamername@streamername.tmi.twitch.tv JOIN #mychannel");
    chat.RunFor(0.2);
    EXPECT_EQ(chat.joins, 1);
}

TEST_F(ChatAgainstScriptedServer, ReadsTwitchsTaggedLinesAndAnswersPing) {
    LineSocket peer = Login(chat);
    Join(chat, peer);
    // The display name "Viewer_One" differs from the login name in the prefix, which shows that
    // the sender is taken from the prefix. The tags must not leak into the text.
    peer.SendLine(
        "@badge-info=;color=#FF0000;display-name=Viewer_One;mod=0 "
        ":viewer_one!viewer_one@viewer_one.tmi.twitch.tv PRIVMSG #mychannel :go !boost");
    peer.SendLine("PING :tmi.twitch.tv");
    ASSERT_TRUE(chat.RunUntil([&] { return !chat.messages.empty(); }));
    EXPECT_EQ(chat.messages[0].sender, "viewer_one");
    EXPECT_EQ(chat.messages[0].text, "go !boost");
    std::optional<std::string> pong;
    ASSERT_TRUE(chat.RunUntil(
        [&] { return (pong = peer.ReadLine(std::chrono::milliseconds(1))).has_value(); }));
    EXPECT_EQ(*pong, "PONG :tmi.twitch.tv");
}

TEST_F(ChatAgainstScriptedServer, RefusalNoticeEndsTheAttemptForGood) {
    LineSocket peer = Login(chat);
    // The notice arrives just ahead of the close, so the client must act on the refusal and not
    // treat this as a lost connection to be retried.
    peer.SendLine(":tmi.twitch.tv NOTICE * :Login authentication failed");
    peer.Close();
    ASSERT_TRUE(chat.RunUntil([&] { return chat.client.CurrentStatus() == Status::Error; }));
    EXPECT_EQ(chat.client.Message(),
              "Twitch refused the login. Check your user name and get a new chat token.");
    chat.RunFor(3);
    // Connections wait in the listen backlog, so this short look would find any attempt made
    // during the three game seconds before it.
    EXPECT_FALSE(server.Accept(std::chrono::milliseconds(10)).Valid()) << "no second try";
}

TEST_F(ChatAgainstScriptedServer, ReconnectRequestReconnectsAtOnce) {
    LineSocket peer = Login(chat);
    Join(chat, peer);
    peer.SendLine(":tmi.twitch.tv RECONNECT");
    LineSocket second;
    ASSERT_TRUE(chat.RunUntil([&] {
        if (!second.Valid()) second = server.Accept(std::chrono::milliseconds(1));
        return second.Valid();
    }));
    // now counts from the start of the test, login included. Staying under one second shows that
    // the first back-off of 1 s was not waited out.
    EXPECT_LT(chat.now, 1.0);
    // A new connection needs the whole login again, and JOIN is the fourth and last of its lines.
    EXPECT_EQ(ReadLines(chat, second, 4).back(), "JOIN #mychannel");
}

TEST_F(ChatAgainstScriptedServer, ALostConnectionReconnectsAfterABackOff) {
    LineSocket peer = Login(chat);
    Join(chat, peer);
    peer.Close();
    ASSERT_TRUE(chat.RunUntil([&] { return chat.client.CurrentStatus() != Status::Connected; }));
    EXPECT_EQ(chat.client.Message(), "Client disconnected.\nAttempting to reconnect...");
    const double lostAt = chat.now;
    LineSocket again;
    ASSERT_TRUE(chat.RunUntil([&] {
        if (!again.Valid()) again = server.Accept(std::chrono::milliseconds(1));
        return again.Valid();
    }));
    // Frame() moves now on after stepping, so lostAt is already one frame past the step that
    // noticed the loss. The allowance of kFrame covers that.
    EXPECT_GE(chat.now - lostAt, TwitchChatClient::kFirstRetryDelay - kFrame);
    ASSERT_EQ(ReadLines(chat, again, 4).back(), "JOIN #mychannel");
    again.SendLine(":streamername!streamername@streamername.tmi.twitch.tv JOIN #mychannel");
    EXPECT_TRUE(chat.Connected());
}

TEST(ChatClient, AnUnreachableServerIsToldAndRetriedWithGrowingWaits) {
    // Nobody listens on this port, so connecting is refused at once instead of timing out.
    const int closedPort = FreePort();
    ChatDriver chat(PlainSettings(closedPort));
    chat.Connect("streamer", "oauth:x", "chan");
    std::vector<std::string> retries;
    ASSERT_TRUE(chat.RunUntil([&] {
        // Collects the retry notices in order, skipping one that repeats the last kept. The
        // driver's list is cleared after each look so that no notice is read twice.
        for (const auto& notice : chat.notices)
            if (notice.find("Trying again") != std::string::npos &&
                (retries.empty() || retries.back() != notice))
                retries.push_back(notice);
        chat.notices.clear();
        return retries.size() >= 3;
    }));
    // The wait doubles from one failure to the next: 1, 2, then 4 seconds of game time. The third
    // notice comes after just the first two waits, about 180 frames, well within RunUntil's limit.
    EXPECT_NE(retries[0].find("refused the connection"), std::string::npos) << retries[0];
    EXPECT_NE(retries[0].find("in 1 s"), std::string::npos);
    EXPECT_NE(retries[1].find("in 2 s"), std::string::npos);
    EXPECT_NE(retries[2].find("in 4 s"), std::string::npos);
}

TEST_F(ChatAgainstScriptedServer, DropsOverlongLinesWholeAndRepairsBrokenUtf8) {
    LineSocket peer = Login(chat);
    Join(chat, peer);
    const std::string prefix = ":a!a@a.tmi.twitch.tv PRIVMSG #mychannel :";
    // The command sits at the very end: if the line were cut into pieces instead of dropped, its
    // tail could still be read as a "!join".
    peer.SendLine(prefix + std::string(9000, 'x') + " !join");
    peer.SendLine(prefix + "caf\xC3 \xFF!play");
    ASSERT_TRUE(chat.RunUntil([&] { return !chat.messages.empty(); }));
    // A few more frames, so that a second, unwanted message would have time to show up before the
    // count is checked.
    chat.RunFor(0.1);
    ASSERT_EQ(chat.messages.size(), 1u);
    // C3 opens a two-byte sequence but a space follows, and FF is never valid in UTF-8. Each
    // becomes U+FFFD, the bytes EF BF BD, while the space and the command after them are kept.
    EXPECT_EQ(chat.messages[0].text, "caf\xEF\xBF\xBD \xEF\xBF\xBD!play");
}

TEST_F(ChatAgainstScriptedServer, RefusesNamesThatCouldSmuggleInACommand) {
    // The CR LF would end the PASS line and make the rest a command of its own.
    std::string newlineToken = "oauth:abc\r\nPRIVMSG #x :hi";
    // Goes to the client directly, since the driver's Connect also checks that the token was
    // wiped.
    chat.client.Connect("streamer", newlineToken, "chan");
    EXPECT_EQ(chat.client.CurrentStatus(), Status::Error);
    std::string goodToken = "oauth:abc";
    // A space would split the name into two IRC parameters.
    chat.client.Connect("stream er", goodToken, "chan");
    EXPECT_EQ(chat.client.CurrentStatus(), Status::Error);
    chat.RunFor(0.2);
    EXPECT_FALSE(server.Accept(std::chrono::milliseconds(10)).Valid());
}

TEST_F(ChatAgainstScriptedServer, TheTokenNeverReachesTheLog) {
    std::string logged;
    // logged is declared before the sink because the callback writes into it by reference.
    const auto sink = engine::Log::AddSink(
        [&](engine::LogLevel, const std::string& line) { logged += line + "\n"; });
    LineSocket peer = Login(chat);
    Join(chat, peer);
    peer.SendLine(":tmi.twitch.tv NOTICE * :Login authentication failed");
    peer.Close();
    chat.RunFor(1.5);
    chat.client.Disconnect();
    // Shows that the sink really received lines; with an empty log the search below would pass
    // without proving a thing.
    EXPECT_FALSE(logged.empty());
    // Looks for the part after "oauth:", so the token is found whether or not it was logged with
    // its prefix.
    EXPECT_EQ(logged.find("abc123"), std::string::npos) << logged;
}

}  // namespace
