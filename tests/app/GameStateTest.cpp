#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Launch.h"
#include "tests/engine/platform/TestSupport.h"

namespace {

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// A scripted session in the game scene: the first tap closes the welcome window, the options
// slide in from the left, a click opens their pop-up, and the snapshot shows what a player would
// see.
TEST(GameState, AScriptWritesASnapshotOfTheRunningGame) {
    platform_test::TempFolder folder;
    auto script = folder.path() / "play.txt";
    auto state = folder.path() / "state.json";
    std::ofstream(script) << "wait 0.5\ntap 640 360\nwait 0.5\nclick Left Panel Pullout\n"
                             "click More Options Button\n"
                             "frames 2\nstate "
                          << state.string() << "\n";
    std::string scriptArg = script.string();
    std::string dataArg = (folder.path() / "data").string();
    std::vector<std::string_view> args = {"--headless", "--scene",    "Final Scene",
                                          "--seconds",  "1.5",        "--script",
                                          scriptArg,    "--data-dir", dataArg};
    ASSERT_EQ(tumblewick::Launch(args), 0);

    nlohmann::json s = ReadJson(state);
    ASSERT_TRUE(s.is_object()) << "the snapshot is JSON";
    EXPECT_EQ(s["scene"], "Final Scene");
    EXPECT_GT(s["time"].get<double>(), 1.0);
    EXPECT_EQ(s["sandbox"], false);
    EXPECT_EQ(s["panels"], nlohmann::json::array({"Advanced Options Panel"}));
    // The welcome window said it, so no help message repeated it over the window.
    EXPECT_TRUE(s["help"].is_null()) << s["help"];
    EXPECT_TRUE(s["selected"].is_null());
    for (const char* key : {"points", "pieces", "marbles", "raceMarbles", "twitchMarbles", "camera",
                            "jacks", "average"})
        EXPECT_TRUE(s.contains(key)) << key;
    EXPECT_GT(s["camera"]["size"].get<double>(), 0);
}

}  // namespace
