// The Twitch race on the real scene, played through the Twitch panel against an ngircd server
// on loopback: viewers join and boost from the chat, the marbles race to a goal, and resets and
// leaving the chat clear what they should. The token stays out of every file and text.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "pieces/PieceSpawner.h"
#include "races/BadTwitchIntegration.h"
#include "races/ChatSettings.h"
#include "races/TwitchBall.h"
#include "tests/races/RaceFixture.h"
#include "tests/races/chat/ChatPeers.h"
#include "tests/races/twitch/NetworkFrames.h"

namespace twitch_test {
namespace {

using chat_test::IrcServer;
using chat_test::Viewer;
using Names = std::vector<std::string>;

constexpr const char* kChannel = "#mychannel";

class TwitchPanel : public race_test::RaceTest {
protected:
    // One server serves the whole suite: gtest calls this before the first test and
    // TearDownTestSuite after the last. Channel members live on that shared server, while the game
    // scene and the fields below belong to a single test.
    static void SetUpTestSuite() { server = new IrcServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    void SetUp() override {
        // A machine without the server skips the tests, but a server that is installed and does
        // not run fails them. Either way SetUp returns here and the test body is not run, so
        // twitch is still null at that point.
        if (!server->Installed()) GTEST_SKIP() << server->Why();
        ASSERT_TRUE(server->Running()) << server->Why();
        // Added before RaceTest::SetUp() so that lines logged while the scene starts are kept as
        // well. The sink writes into logged through this; logSink is declared after logged, so it
        // is destroyed first.
        logSink = engine::Log::AddSink(
            [this](engine::LogLevel, const std::string& line) { logged += line + "\n"; });
        // As --chat-host 127.0.0.1 --chat-port N --chat-tls off --chat-server-name 127.0.0.1.
        auto& overrides = engine.Service<tumblewick::ChatLaunchOverrides>().overrides;
        // The overrides have to be in place before RaceTest::SetUp() runs below, so that set-up
        // already finds the loopback server in them.
        overrides.chatHost = "127.0.0.1";
        overrides.port = static_cast<uint16_t>(server->PlainPort());
        overrides.tls = false;
        overrides.chatServerName = "127.0.0.1";
        RaceTest::SetUp();
        twitch = engine.FindObjectOfType<tumblewick::BadTwitchIntegration>();
        ASSERT_NE(twitch, nullptr);
    }

    // Each call takes a new State(), so a condition that polls through this or Players() sees the
    // current frame. A state kept in a local variable stays as it was when taken.
    nlohmann::json Twitch() { return State()["twitch"]; }
    Names Players() { return Twitch()["players"].get<Names>(); }

    /// Runs frames, a little real time apart so the network can answer, until done holds or
    /// ten real seconds pass.
    bool RunUntil(const std::function<bool()>& done) {
        // The condition is tested before the first frame. If it already holds, this returns true
        // without running any, so waiting for a value that is already there gives the chat no time
        // to change it; RunRealFor is for that.
        return FramesUntil([this] { Frame(); }, done);
    }
    /// Runs frames for this much real time.
    void RunRealFor(std::chrono::milliseconds span) {
        // Measured in real time because the server answers by the wall clock. The number of game
        // frames that fit in the span varies from run to run, so callers must not count on it.
        const auto until = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < until) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    /// Connects through the panel as StreamerName to MyChannel.
    void ConnectThroughThePanel() {
        Type("TwitchUserName", "StreamerName");
        Type("TwitchChannel", "MyChannel");
        Type("TwitchToken", IrcServer::kToken);
        Press("ButtonTwitchInfo");
        ASSERT_TRUE(RunUntil([&] { return Twitch()["status"] == "connected"; })) << Twitch().dump();
    }
    /// Viewers of these nicks in the channel, each having typed command and joined in turn.
    std::vector<std::unique_ptr<Viewer>> Join(const Names& nicks, const std::string& command) {
        // Held by pointer, so a Viewer stays at one address while the vector grows. Tests keep the
        // returned vector even when they don't use it again, because the viewers live only as long
        // as it does.
        std::vector<std::unique_ptr<Viewer>> viewers;
        Names joined;
        for (const std::string& nick : nicks) {
            viewers.push_back(std::make_unique<Viewer>(server->PlainPort(), nick, kChannel));
            EXPECT_TRUE(viewers.back()->Joined()) << nick;
            viewers.back()->Say(command);
            joined.push_back(nick);
            // Waiting for the exact list before the next viewer speaks fixes the order of players:
            // for ann and bo it must be {ann}, then {ann, bo}. The list must be empty when Join is
            // called, since joined starts empty. EXPECT is used because gtest's ASSERT macros need
            // a function that returns void.
            EXPECT_TRUE(RunUntil([&] { return Players() == joined; })) << Twitch().dump();
        }
        return viewers;
    }

    std::vector<tumblewick::TwitchBall*> TwitchMarbles() {
        std::vector<tumblewick::TwitchBall*> marbles;
        // The tag alone is not enough: objects without a TwitchBall are passed over, and so are
        // marbles already marked for destruction but still found by the search.
        for (engine::GameObject* marble : engine.FindGameObjectsWithTag("ballTag"))
            if (auto* t = marble->GetComponent<tumblewick::TwitchBall>();
                t && !marble->isBeingDestroyed())
                marbles.push_back(t);
        return marbles;
    }
    tumblewick::TwitchBall* MarbleOf(const std::string& player) {
        for (tumblewick::TwitchBall* marble : TwitchMarbles())
            if (marble->twitchNameString() == player) return marble;
        return nullptr;
    }

    /// Holds player's released marble in free air moving right at 1 unit/s, frame after frame,
    /// while the chat says text, and counts the frames in which something pushed it on.
    int PushesWhileSaying(Viewer& viewer, const std::string& player, const std::string& text) {
        tumblewick::TwitchBall* marble = MarbleOf(player);
        if (!marble) {
            ADD_FAILURE() << "no marble for " << player;
            return 0;
        }
        auto* body = marble->gameObject().GetComponent<engine::Rigidbody2D>();
        int pushes = 0;
        // Every released marble is held, so none is lost off the field meanwhile.
        auto held = [&] {
            // The marbles are set in a row at x = 43, 46, 49 and so on, all at y = 40, so that
            // they keep clear of each other and a collision is not counted as a push.
            float x = 40;
            for (tumblewick::TwitchBall* each : TwitchMarbles()) {
                each->gameObject().SetPosition({x += 3, 40, 0});
                each->gameObject().GetComponent<engine::Rigidbody2D>()->SetVelocity({1, 0});
            }
        };
        held();
        viewer.Say(text);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
        while (std::chrono::steady_clock::now() < until) {
            held();
            Frame();
            // held() puts the speed back to 1 before each frame, so a push shows only in the frame
            // it happens in and one boost counts once. Passing 4 takes a gain of more than 3
            // units/s within a single frame.
            if (body->velocity().x > 4) ++pushes;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pushes;
    }

    /// A goal below the pegs at the origin, fed by a funnel, a tube and a slide.
    void BuildRunToAGoal() {
        auto* spawner = engine.FindWithTag("spawnerTag")->GetComponent<tumblewick::PieceSpawner>();
        // The field is cleared first, and a frame is run so that anything the clearing leaves for
        // the next frame is done before the new pieces arrive.
        spawner->KillAllPieces(false);
        Frame();
        struct Step {
            const char* code;
            engine::Vec3 at;
        };
        // Each step lies lower than the one before, from y = -4 down to -13, and the last two move
        // right by 1.5 each, to x = 1.5 and then 3.
        const Step run[] = {{"ID024", {0, -4, 0}},
                            {"ID008", {0, -8.5f, 0}},
                            {"ID002", {1.5f, -11.5f, 0}},
                            {"ID001", {3, -13, 0}}};
        for (const Step& step : run) {
            spawner->SpawnPiece(step.code, false, step.at, {1, 1, 1}, 1, 1, 1, false, {}, {}, {},
                                false);
            // The new piece is reached as the game's selected slide, so nothing may change the
            // selection between the spawn and this read. The position is set again after
            // deselecting, so the piece ends up exactly at step.at.
            tumblewick::SlideScript* piece = game->selectedSlide.Get();
            ASSERT_NE(piece, nullptr) << step.code;
            game->DeSelectSlide(false);
            piece->gameObject().SetPosition(step.at);
        }
    }

    static inline IrcServer* server = nullptr;
    tumblewick::BadTwitchIntegration* twitch = nullptr;
    std::string logged;
    engine::Log::SinkToken logSink;
};

TEST_F(TwitchPanel, ConnectsThroughThePanelAndPutsThePegsAtTheOriginInView) {
    // The watcher has to be in the channel before the game connects, or the server would not show
    // it the streamer's JOIN.
    Viewer watcher(server->PlainPort(), "watcher", kChannel);
    ASSERT_TRUE(watcher.Joined());
    // Moved off to one side first, so that the camera checks below can only pass if connecting
    // moved it back.
    game->cameraRig.Cam->gameObject().SetPosition({12, 7, -10});
    ConnectThroughThePanel();
    // The names were typed as StreamerName and MyChannel; on the wire both are lower case and the
    // channel has gained its "#".
    EXPECT_TRUE(watcher.Socket().WaitFor(":streamername!~streamername@127.0.0.1 JOIN :#mychannel"));
    const auto state = State();
    EXPECT_EQ(state["twitch"]["message"],
              "Connected!\nType !join or !play in chat to participate!");
    EXPECT_EQ(Message(), "Connected!\nType !join or !play in chat to participate!");
    ASSERT_NE(twitch->twitchStarterPegs.Get(), nullptr);
    EXPECT_EQ(twitch->twitchStarterPegs->position(), (engine::Vec3{0, 0, 0}));
    // The view takes in the pegs and the marbles hanging over them, names and all.
    EXPECT_EQ(state["camera"]["x"], 0);
    EXPECT_EQ(state["camera"]["y"], 6);
    EXPECT_EQ(state["twitch"]["countdown"], "5");
    EXPECT_EQ(state["twitch"]["boosts"], false);
    EXPECT_EQ(state["twitch"]["unlimited"], false);
    EXPECT_EQ(twitch->tokenField->text(), "") << "the token leaves its field at connect";

    // The user name and channel are remembered for the next run, as typed.
    const auto settings = tumblewick::ReadChatSettings(engine::DataFolder(folder.path()));
    EXPECT_EQ(settings.twitchUserName, "StreamerName");
    EXPECT_EQ(settings.twitchChannel, "MyChannel");
}

TEST_F(TwitchPanel, ViewersJoinOnceEachUpToTheLimitAndGetAWaitingMarble) {
    ConnectThroughThePanel();
    Viewer ann(server->PlainPort(), "ann", kChannel);
    Viewer bo(server->PlainPort(), "bo", kChannel);
    Viewer cy(server->PlainPort(), "cy", kChannel);
    Viewer dee(server->PlainPort(), "dee", kChannel);
    // Being in the channel is not being in the race: all four are present before anyone speaks,
    // yet the first case expects ann alone.
    for (Viewer* v : {&ann, &bo, &cy, &dee}) ASSERT_TRUE(v->Joined());

    // players is the whole list expected after the line, not just the newcomer, so the cases build
    // on each other and their order matters.
    const struct {
        Viewer* viewer;
        const char* text;
        Names players;
    } cases[] = {
        {&ann, "!join", {"ann"}},
        {&ann, "!play", {"ann"}},  // already in
        {&bo, "!Join", {"ann"}},   // commands are case-sensitive
        {&bo, "me too: !play", {"ann", "bo"}},
        {&cy, "hello !join and !boost", {"ann", "bo", "cy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        c.viewer->Say(c.text);
        ASSERT_TRUE(RunUntil([&] { return Players() == c.players; })) << Twitch().dump();
        // Where a case expects no change, as with ann's second command, the wait above returns at
        // once. These 100 ms give the line time to arrive, so that a wrongly accepted join would
        // show.
        RunRealFor(std::chrono::milliseconds(100));
        const auto state = State();
        EXPECT_EQ(state["twitch"]["players"].get<Names>(), c.players);
        EXPECT_EQ(state["twitchMarbles"], c.players.size());
        EXPECT_EQ(state["twitch"]["waiting"], c.players.size());
        EXPECT_EQ(state["raceMarbles"], 0) << "Twitch marbles are not the local race's";
    }

    // A limit typed into the panel holds for the next joins.
    Type("PlayerLimitEntry", "3");
    // Three players are already in, so dee would be the fourth. No change is expected that could
    // be waited for, hence the fixed time.
    dee.Say("!join");
    RunRealFor(std::chrono::milliseconds(400));
    EXPECT_EQ(Players(), (Names{"ann", "bo", "cy"}));
    EXPECT_EQ(State()["twitchMarbles"], 3);
}

TEST_F(TwitchPanel, BoostsPushOnlyWhenOnAndOnceEachUnlessUnlimited) {
    ConnectThroughThePanel();
    const auto viewers = Join({"ann", "bo"}, "!join");
    Viewer& ann = *viewers[0];
    Viewer& bo = *viewers[1];
    // Releases the marbles with no countdown. PushesWhileSaying needs released marbles, so this
    // comes before the boosts.
    Press("StartTwitchRace");
    EXPECT_EQ(Twitch()["rolling"], 2);

    // A boost said while boosts are off is neither spent nor saved up: after the switch ann still
    // has one, and it works only when said again. Her three tries give 0, 1, 0.
    EXPECT_EQ(PushesWhileSaying(ann, "ann", "!boost"), 0) << "boosts are off";
    Press("ToggleBoosts");
    EXPECT_EQ(Message(), "Boosts Enabled\nType !boost to use");
    EXPECT_EQ(Twitch()["boosts"], true);
    EXPECT_EQ(PushesWhileSaying(ann, "ann", "!boost"), 1);
    EXPECT_EQ(PushesWhileSaying(ann, "ann", "!boost"), 0) << "the boost is used up";

    Press("ToggleSpam");
    EXPECT_EQ(Message(), "Unlimited Boosts Enabled");
    EXPECT_EQ(Twitch()["unlimited"], true);
    // bo has not boosted yet, so the first push would be allowed anyway; the second and third show
    // that the limit of one is lifted.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PushesWhileSaying(bo, "bo", "!boost"), 1) << i;
    Press("ToggleSpam");
    Press("ToggleBoosts");
    EXPECT_EQ(Message(), "Boosts Disabled");
    EXPECT_EQ(PushesWhileSaying(bo, "bo", "!boost"), 0);
}

TEST_F(TwitchPanel, ACountdownReleasesTheMarblesTheFinishListFillsAndResetsKeepOrClear) {
    BuildRunToAGoal();
    ConnectThroughThePanel();
    const Names joined{"ann", "bo", "cy"};
    const auto viewers = Join(joined, "!play");

    Type("RaceCountdownEntry", "1");
    Press("TwitchRaceCountdown");
    std::vector<std::string> shown;
    // Notes each new countdown text once, so "1.0", "1.0", "0.9" is kept as "1.0", "0.9". The loop
    // ends when marbles roll; 90 frames, one and a half seconds at 60 a second, bound it if they
    // never do.
    for (int frame = 0; frame < 90 && Twitch()["rolling"] == 0; ++frame) {
        const std::string text = Twitch()["countdown"];
        if (shown.empty() || shown.back() != text) shown.push_back(text);
        Frame();
    }
    // The loop stops before noting the text of the frame that released the marbles, so that last
    // one is added here.
    shown.push_back(Twitch()["countdown"]);
    // The seconds left with one decimal, falling, then "0".
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown.back(), "0");
    // Leaves out the final "0", which has no decimal. The others must look like "0.9": three
    // characters with a point in the middle, each smaller than the one before.
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        EXPECT_EQ(shown[i].size(), 3u) << shown[i];
        EXPECT_EQ(shown[i][1], '.') << shown[i];
        if (i > 0) {
            EXPECT_LT(std::stod(shown[i]), std::stod(shown[i - 1]));
        }
    }
    EXPECT_EQ(Twitch()["rolling"], 3);
    EXPECT_EQ(Twitch()["waiting"], 0);

    // Allows up to 3600 frames, a minute of play at 60 a second, for all three to reach the goal.
    for (int frame = 0; frame < 60 * 60 && Twitch()["finished"] < 3; ++frame) Frame();
    auto state = State();
    ASSERT_EQ(state["twitch"]["finished"], 3) << state["twitch"].dump();
    Names listed = state["twitch"]["finish"].get<Names>();
    // Who finishes first is up to the physics, so the names are sorted before comparing; joined is
    // already in alphabetical order.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, joined);
    EXPECT_EQ(state["twitchMarbles"], 0);

    // A reset with the switch off hangs a fresh marble for every player and clears the list.
    Press("ResetTwitchRace");
    state = State();
    EXPECT_EQ(state["twitch"]["players"].get<Names>(), joined);
    EXPECT_EQ(state["twitch"]["waiting"], 3);
    EXPECT_EQ(state["twitch"]["finish"].size(), 0u);
    EXPECT_EQ(state["twitch"]["finished"], 0);
    // Back to the typed second, not to the "5" shown before any entry is made.
    EXPECT_EQ(state["twitch"]["countdown"], "1.0");

    // With "clear players each race" on, the reset leaves nobody.
    Press("ClearPlayersEachRace");
    Press("ResetTwitchRace");
    state = State();
    EXPECT_EQ(state["twitch"]["players"].size(), 0u);
    EXPECT_EQ(state["twitchMarbles"], 0);
}

TEST_F(TwitchPanel, TheRaceCardShowsPlayersCountdownAndFinishersUntilTheStreamerHidesIt) {
    EXPECT_FALSE(twitch->card->activeInHierarchy()) << "no card before the chat is joined";
    ConnectThroughThePanel();
    const auto viewers = Join({"ann", "bo"}, "!join");
    game->CloseAllPanels();
    Frame();
    ASSERT_TRUE(twitch->card->activeInHierarchy());
    EXPECT_EQ(twitch->cardPlayers->text, "2 players");
    EXPECT_TRUE(twitch->cardJoinHint->activeInHierarchy());

    Type("RaceCountdownEntry", "3");
    Press("TwitchRaceCountdown");
    game->CloseAllPanels();
    Frame();
    // rfind with position 0 matches only at the start of the text, so this checks the prefix and
    // leaves the time that follows open.
    EXPECT_EQ(twitch->cardCountdown->text.rfind("Starting in ", 0), 0u)
        << twitch->cardCountdown->text;
    Wait(3);
    EXPECT_EQ(twitch->cardCountdown->text, "Race on!");
    EXPECT_FALSE(twitch->cardJoinHint->activeInHierarchy()) << "joins are shut after a countdown";
    // Reported directly, since this test builds no goal for a marble to reach.
    twitch->Finished("ann");
    Frame();
    EXPECT_EQ(twitch->cardFinish->text, "1: ann\n");

    Press("ToggleTwitchCard");
    EXPECT_FALSE(twitch->card->activeInHierarchy());
    Press("ToggleTwitchCard");
    EXPECT_TRUE(twitch->card->activeInHierarchy());
}

TEST_F(TwitchPanel, LeavingTheChatClearsEverythingAndTheTokenIsWrittenNowhere) {
    ConnectThroughThePanel();
    const auto viewers = Join({"ann", "bo"}, "!join");
    Viewer& ann = *viewers[0];
    Press("StartTwitchRace");
    Wait(0.5);
    // Taken while connected and racing, so the search for the token at the end covers this state
    // as well as the one after leaving.
    const std::string during = State().dump();

    Press("DisconnectFromTwitch");
    Frame();
    const auto state = State();
    EXPECT_EQ(state["twitch"]["status"], "idle");
    EXPECT_EQ(state["twitch"]["players"].size(), 0u);
    EXPECT_EQ(state["twitch"]["finish"].size(), 0u);
    EXPECT_EQ(state["twitchMarbles"], 0);
    EXPECT_EQ(twitch->twitchStarterPegs.Get(), nullptr);
    EXPECT_EQ(Message(), "Disconnection Complete");
    EXPECT_EQ(twitch->playerNumber->text, "Players: 0");
    EXPECT_EQ(twitch->finishedNameList->text, "");

    // Nothing more is read from the chat.
    ann.Say("!play");
    RunRealFor(std::chrono::milliseconds(300));
    EXPECT_EQ(Players().size(), 0u);

    // The saves run every 5 s; let one happen, then look through every file the game wrote.
    Wait(6);
    // Has pending file work finished before the folder is read, so the search sees complete files.
    FlushSaves();
    // This has to be part of the token typed in ConnectThroughThePanel; otherwise the searches
    // below would find nothing whatever the game wrote.
    const std::string secret = "test-token-5ecret";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_EQ(text.str().find(secret), std::string::npos) << entry.path();
    }
    // Shows that a save did take place; without it, the search above would also pass on an empty
    // folder.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "Settings.json"));
    EXPECT_EQ(logged.find(secret), std::string::npos);
    EXPECT_EQ(during.find(secret), std::string::npos);
    EXPECT_EQ(State().dump().find(secret), std::string::npos);
}

}  // namespace
}  // namespace twitch_test
