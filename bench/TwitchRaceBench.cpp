// The Twitch race at stream scale on the full field: 1,000 viewers type "!join" into a
// Twitch-like chat over ten seconds of play, then their 1,000 marbles race among 150 normal
// marbles on a 300-piece run. The bare baseline is the same field, panel and marbles without the
// chat: the same viewers' marbles are hung and released directly, at the same frames. Afterwards
// a burst of chat lines tells how fast the chat is read while the race runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/GameBenchField.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/InputField.h"
#include "races/BadTwitchIntegration.h"
#include "races/ChatSettings.h"
#include "races/TwitchState.h"
#include "tests/races/chat/ChatPeers.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kViewers = 1000;
constexpr int kNormalMarbles = 150;
constexpr int kJoinFrames = 500;  // ten seconds of play at the fixed step
constexpr int kRaceFrames = 250;
constexpr int kReadBurstLines = 20000;

std::string ChatViewer(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "viewer%04d", number);
    return name;
}

std::string ChatLineFrom(const std::string& viewer, const std::string& text) {
    return "@badge-info=;badges=;color=#1E90FF;display-name=" + viewer +
           ";emotes=;mod=0;subscriber=0;user-type= :" + viewer + "!" + viewer + "@" + viewer +
           ".tmi.twitch.tv PRIVMSG #mychannel :" + text + "\r\n";
}

/// The field's Twitch panel connected to a scripted Twitch-like server, the join confirmed.
struct ChatOnTheField {
    chat_test::ScriptedServer server;
    chat_test::LineSocket peer;
    tumblewick::BadTwitchIntegration* twitch = nullptr;

    bool Connect(benchfield::GameField& field) {
        auto& overrides = field.engine.Service<tumblewick::ChatLaunchOverrides>().overrides;
        overrides.chatHost = "127.0.0.1";
        overrides.port = static_cast<uint16_t>(server.Port());
        overrides.tls = false;
        overrides.chatServerName = "tmi.twitch.tv";
        twitch = field.engine.FindObjectOfType<tumblewick::BadTwitchIntegration>();
        if (!twitch || !twitch->userNameField || !twitch->channelField || !twitch->tokenField ||
            !twitch->playerLimitEntry)
            return false;
        twitch->userNameField->SetText("StreamerName");
        twitch->channelField->SetText("MyChannel");
        twitch->tokenField->SetText("oauth:bench-token");
        twitch->playerLimitEntry->SetText(std::to_string(kViewers));
        twitch->ButtonTwitchInfo();
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!peer.Valid() && Clock::now() < deadline) {
            field.Step();
            peer = server.Accept(std::chrono::milliseconds(1));
        }
        for (bool joinSent = false; !joinSent && Clock::now() < deadline;) {
            field.Step();
            const auto line = peer.ReadLine(std::chrono::milliseconds(1));
            joinSent = line && *line == "JOIN #mychannel";
        }
        peer.SendLine(":streamername!streamername@streamername.tmi.twitch.tv JOIN #mychannel");
        while (Clock::now() < deadline) {
            field.Step();
            if (twitch->client()->CurrentStatus() ==
                tumblewick::TwitchChatClient::Status::Connected)
                return true;
        }
        return false;
    }
};

void BM_TwitchRaceFrame(benchmark::State& state) {
    const bool chat = state.range(0) != 0;
    benchfield::GameField field;
    field.BuildRun(300, 0);
    ChatOnTheField twitchChat;
    if (!twitchChat.Connect(field)) {
        state.SkipWithError("the scripted chat did not connect");
        return;
    }
    tumblewick::BadTwitchIntegration& twitch = *twitchChat.twitch;
    auto topUp = [&] {
        field.TopUp(kNormalMarbles + static_cast<int>(tumblewick::TwitchMarbleCount(field.engine)));
    };
    for (int step = 0; step < 120; ++step) {
        topUp();
        field.Step();
    }
    benchfield::Timings frames;
    std::vector<std::string> viewers;
    int frame = 0;
    for (auto _ : state) {
        // Viewers join at an even pace over the join frames; the race starts after them.
        const int due = std::min(kViewers, (frame + 1) * kViewers / kJoinFrames);
        std::string lines;
        for (; static_cast<int>(viewers.size()) < due;) {
            viewers.push_back(ChatViewer(static_cast<int>(viewers.size()) + 1));
            if (chat)
                lines += ChatLineFrom(viewers.back(), "!join");
            else
                twitch.SpawnMarble(viewers.back());
        }
        if (!lines.empty()) twitchChat.peer.SendRaw(lines);
        if (frame == kJoinFrames) {
            if (chat)
                twitch.StartTwitchRace();
            else
                twitch.ReleaseMarbles(viewers);
        }
        topUp();
        const auto begin = Clock::now();
        field.Step();
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        frames.Add(seconds);
        state.SetIterationTime(seconds);
        ++frame;
    }
    state.counters["frame_med_ms"] = frames.QuantileMs(0.5);
    state.counters["frame_p99_ms"] = frames.QuantileMs(0.99);
    state.counters["physics_fingerprint"] =
        benchfield::PhysicsFingerprint(field.engine.physics().box2dWorld());
    state.counters["marbles"] = field.MarblesAlive();
    state.counters["twitch_marbles"] =
        static_cast<double>(tumblewick::TwitchMarbleCount(field.engine));
    if (!chat) return;
    state.counters["joined"] = static_cast<double>(twitch.race().Players().size());

    // A burst of chatter mid-race, then a PING: the frames until its PONG give the reading pace.
    // It is larger than the socket buffers, so it is sent while the game reads.
    std::string burst;
    for (int n = 0; n < kReadBurstLines; ++n)
        burst += ChatLineFrom(ChatViewer(n % kViewers + 1), "gg");
    burst += "PING :tmi.twitch.tv\r\n";
    std::thread sender([&] { twitchChat.peer.SendRaw(burst); });
    int readFrames = 0;
    for (bool answered = false; !answered && readFrames < 6000; ++readFrames) {
        field.Step();
        answered = twitchChat.peer.ReadLine(std::chrono::milliseconds(0)).has_value();
    }
    sender.join();
    state.counters["burst_frames"] = readFrames;
    state.counters["lines_per_frame"] = static_cast<double>(kReadBurstLines) / readFrames;
    state.counters["lines_per_game_s"] = kReadBurstLines / (readFrames * engine::kFixedStep);
}
BENCHMARK(BM_TwitchRaceFrame)
    ->ArgName("chat")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(benchfield::CaseIterations(kJoinFrames + kRaceFrames))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
