// The real game binary, played headless by the scripts beside this file. The first run buys a
// dispenser, the starter slide and the goal through their shop buttons and snapshots the game
// as marbles earn; the second run, on the same data folder, must bring the run back.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/platform/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The local x and y of a direct child ("InBlock", "OutBlock") of the piece template of a type
// code: what chaining lines up.
std::pair<double, double> TriggerOf(const std::string& code, const std::string& trigger) {
    for (const auto& file : fs::directory_iterator(fs::path(TW_CONTENT_DIR) / "Pieces")) {
        if (file.path().filename().string().rfind(code + "_", 0) != 0) continue;
        const Json piece = Json::parse(ReadFile(file.path()));
        for (const Json& child : piece.value("children", Json::array()))
            if (child.value("name", "") == trigger)
                return {child["position"][0].get<double>(), child["position"][1].get<double>()};
    }
    throw std::runtime_error("no " + trigger + " in the template of " + code);
}

class ScriptedSession : public testing::Test {
protected:
    // Runs the game on a script, with the temporary folder as working directory (where `state`
    // writes) and under it as data folder; its output goes to <script>.out. The exit status.
    int Play(const std::string& script) {
        const std::string path = std::string(TW_SESSION_DIR) + "/" + script;
        const std::string data = (folder.path() / "data").string();
        const std::string out = (folder.path() / (script + ".out")).string();
        const pid_t child = fork();
        if (child == 0) {
            if (chdir(folder.path().c_str()) != 0) _exit(126);
            if (!freopen(out.c_str(), "w", stdout) || dup2(fileno(stdout), 2) < 0) _exit(126);
            execl(TW_GAME_PATH, TW_GAME_PATH, "--headless", "--scene", "Final Scene", "--script",
                  path.c_str(), "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // What the game printed for a script, for failure messages.
    std::string Output(const std::string& script) {
        return ReadFile(folder.path() / (script + ".out"));
    }

    Json State(const std::string& name) {
        const fs::path path = folder.path() / (name + ".json");
        if (!fs::exists(path)) throw std::runtime_error("the script wrote no " + path.string());
        return Json::parse(ReadFile(path));
    }

    // The snapshots <prefix>01 … <prefix>count.
    std::vector<Json> Series(const std::string& prefix, int count) {
        std::vector<Json> states;
        for (int i = 1; i <= count; ++i)
            states.push_back(State(prefix + (i < 10 ? "0" : "") + std::to_string(i)));
        return states;
    }

    static std::vector<std::string> Names(const Json& state) {
        std::vector<std::string> names;
        for (const Json& piece : state["pieces"]) names.push_back(piece["name"]);
        return names;
    }

    platform_test::TempFolder folder;
};

TEST_F(ScriptedSession, AStarterRunBoughtInTheShopEarnsDrainsAndComesBackOnTheNextStart) {
    ASSERT_EQ(Play("BuyAndEarn.txt"), 0) << Output("BuyAndEarn.txt");

    const Json start = State("start");
    EXPECT_TRUE(start["panels"].empty()) << start["panels"];
    EXPECT_TRUE(start["pieces"].empty());
    const double startPoints = start["points"];

    // Each purchase selects the new piece, so the next one continues it.
    const Json dispenser = State("dispenser");
    ASSERT_EQ(dispenser["pieces"].size(), 1u);
    EXPECT_EQ(dispenser["pieces"][0]["name"].get<std::string>().rfind("ID000_", 0), 0u);
    EXPECT_EQ(dispenser["selected"], dispenser["pieces"][0]["name"]);
    EXPECT_EQ(dispenser["points"], startPoints);  // the first dispenser is free
    const Json slide = State("slide");
    ASSERT_EQ(slide["pieces"].size(), 2u);
    EXPECT_EQ(slide["pieces"][1]["name"].get<std::string>().rfind("ID002_", 0), 0u);
    EXPECT_EQ(slide["selected"], slide["pieces"][1]["name"]);

    // Marbles roll and earn before there is a goal: every rise is a whole number of passes,
    // the smallest rise one pass.
    std::vector<Json> earning = Series("earn-", 9);
    std::vector<double> rises;
    double last = slide["points"];
    int mostMarbles = 0;
    for (const Json& earn : earning) {
        rises.push_back(earn["points"].get<double>() - last);
        last = earn["points"];
        mostMarbles = std::max(mostMarbles, earn["marbles"].get<int>());
    }
    EXPECT_GT(mostMarbles, 0);
    double pass = 0;
    for (double rise : rises)
        if (rise > 0 && (pass == 0 || rise < pass)) pass = rise;
    ASSERT_GT(pass, 0) << "the marbles earned nothing";
    for (size_t i = 0; i < rises.size(); ++i) {
        const double passes = rises[i] / pass;
        EXPECT_NEAR(passes, std::round(passes), 1e-9) << "rise " << i;
    }

    const Json goal = State("goal");
    ASSERT_EQ(goal["pieces"].size(), 3u) << "the goal was not bought: " << goal["points"];
    EXPECT_EQ(goal["pieces"][2]["name"].get<std::string>().rfind("ID001_", 0), 0u);
    EXPECT_LT(goal["points"].get<double>(), last);  // paid for

    // The three pieces lie end to end: each one's entrance on the exit of the one before.
    const char* codes[] = {"ID000", "ID002", "ID001"};
    for (int i = 1; i < 3; ++i) {
        const Json& before = goal["pieces"][i - 1];
        const Json& after = goal["pieces"][i];
        auto [outX, outY] = TriggerOf(codes[i - 1], "OutBlock");
        auto [inX, inY] = TriggerOf(codes[i], "InBlock");
        EXPECT_NEAR(after["x"].get<double>() + inX, before["x"].get<double>() + outX, 1e-4) << i;
        EXPECT_NEAR(after["y"].get<double>() + inY, before["y"].get<double>() + outY, 1e-4) << i;
        EXPECT_EQ(after["sx"], 1.0);
    }

    // Marbles now drain at the goal, which pays for the pieces they passed on top of what the
    // pieces pay: closing the run with a goal raises the income.
    last = goal["points"];
    const std::vector<Json> draining = Series("drain-", 12);
    for (const Json& drain : draining) {
        EXPECT_GE(drain["points"].get<double>() - last, 0);
        last = drain["points"];
    }
    auto rate = [](const Json& from, const Json& to) {
        return (to["points"].get<double>() - from["points"].get<double>()) /
               (to["time"].get<double>() - from["time"].get<double>());
    };
    const double without = rate(earning.front(), earning.back());
    const double with = rate(draining.front(), draining.back());
    EXPECT_GT(with, 1.5 * without)
        << "income per second with the goal " << with << ", without " << without;
    const Json& end = draining.back();
    EXPECT_EQ(Names(end), Names(goal));

    // The next start on the same data folder loads the saved run, which keeps earning.
    ASSERT_EQ(Play("LoadAgain.txt"), 0) << Output("LoadAgain.txt");
    const Json loaded = State("loaded");
    EXPECT_EQ(Names(loaded), Names(end));
    // Saves keep two decimals; chaining a piece that came in at a random spot leaves float noise
    // far below that.
    for (size_t i = 0; i < loaded["pieces"].size() && i < end["pieces"].size(); ++i) {
        EXPECT_NEAR(loaded["pieces"][i]["x"].get<double>(), end["pieces"][i]["x"].get<double>(),
                    1e-4)
            << i;
        EXPECT_NEAR(loaded["pieces"][i]["y"].get<double>(), end["pieces"][i]["y"].get<double>(),
                    1e-4)
            << i;
    }
    EXPECT_GE(loaded["points"].get<double>(), last);
    const Json running = State("running");
    EXPECT_GT(running["points"].get<double>(), loaded["points"].get<double>());
}

}  // namespace
