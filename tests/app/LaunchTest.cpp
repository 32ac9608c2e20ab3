/*
 * Runs the whole program in-process through tumblewick::Launch and judges it by the returned
 * status, the captured output and the files left in the data folder. The fixture gives each test a
 * folder of its own and deletes it before and after. Status 0 stands for an orderly run, 2 for a
 * bad command line and 3 for a mistake inside a script. Where the random numbers matter, the
 * written saves are decoded and two separate new games are compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Launch.h"
#include "persistence/SaveEncoding.h"
#include "tests/engine/platform/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class LaunchTest : public testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the tests of this suite in separate folders. GoogleTest's seed is
        // 0 unless tests are shuffled, so a later run can get the same path, and leftovers of an
        // aborted run have to go first.
        dataDir =
            fs::temp_directory_path() /
            ("tw-launch-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }

    // The arguments are views, so the strings behind them have to outlive the call: callers keep a
    // path in a local string or in a temporary of the same full expression.
    int Run(std::vector<std::string_view> args) { return tumblewick::Launch(args); }

    fs::path dataDir;
};

TEST_F(LaunchTest, AHeadlessRunPlaysItsFramesAndQuitsInOrder) {
    std::string dir = dataDir.string();
    EXPECT_EQ(Run({"--headless", "--seconds", "2", "--data-dir", dir}), 0);
    std::ifstream log(dataDir / "tumblewick.log");
    std::stringstream text;
    text << log.rdbuf();
    // Two seconds make 120 frames, so a headless run steps 60 frames for each second asked for.
    EXPECT_THAT(text.str(), testing::HasSubstr("quit in order after 120 frames"));
}

TEST_F(LaunchTest, BadCommandLinesExitWithStatusTwoAndOneLine) {
    struct Case {
        std::vector<std::string_view> args;
        const char* message;
    };
    for (const Case& c :
         {Case{{"--bogus"}, "unknown option --bogus"}, Case{{"--frames"}, "--frames needs a value"},
          Case{{"--frames", "-3"}, "--frames must not be negative"},
          Case{{"--seconds", "soon"}, "--seconds"}}) {
        std::vector<std::string_view> args = c.args;
        std::string dir = "--data-dir=" + dataDir.string();
        args.push_back(dir);
        testing::internal::CaptureStderr();
        int status = Run(args);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << c.message;
        EXPECT_THAT(err, testing::HasSubstr(c.message));
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST_F(LaunchTest, AnUnknownSceneIsABadCommandLine) {
    std::string dir = dataDir.string();
    testing::internal::CaptureStderr();
    int status = Run({"--headless", "--scene", "Nowhere", "--frames", "1", "--data-dir", dir});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_THAT(err, testing::HasSubstr("there is no scene named \"Nowhere\""));
}

TEST_F(LaunchTest, VersionAndHelpPrintAndExit) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run({"--version"}), 0);
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::StartsWith("tumblewick "));
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("--headless"));
}

TEST_F(LaunchTest, TheGameSceneRunsHeadlessAndSavesWhenTheRunEnds) {
    std::string dir = dataDir.string();
    // The shop is built and the first load has run well before the run ends; the save comes
    // from the orderly end of the run.
    EXPECT_EQ(Run({"--headless", "--scene", "Final Scene", "--seconds", "4.5", "--data-dir", dir}),
              0);
    EXPECT_TRUE(fs::exists(dataDir / "ManualSave00.json"));
}

// The two spots of the bonus pieces in a save file: a new game draws them at random.
std::string BonusSpots(const fs::path& save) {
    std::ifstream file(save);
    std::stringstream text;
    text << file.rdbuf();
    const std::string decoded = tumblewick::saveStringAnalysis(text.str());
    const size_t at = decoded.find("\"BonusPoses\":");
    if (at == std::string::npos) return "no bonus spots in " + save.string();
    // Cuts from the key up to, but not including, the first closing bracket: "BonusPoses":[1,2]
    // gives "BonusPoses":[1,2. Without a bracket the rest of the text is returned, as substr
    // clamps the length.
    return decoded.substr(at, decoded.find(']', at) - at);
}

TEST_F(LaunchTest, EveryLaunchDrawsItsOwnRandomNumbers) {
    std::vector<std::string> spots;
    for (const char* run : {"first", "second"}) {
        // A folder for each run makes the second launch a new game too; in a shared one the first
        // run's save would already be there.
        const fs::path dir = dataDir / run;
        ASSERT_EQ(Run({"--headless", "--scene", "Final Scene", "--seconds", "4.5", "--data-dir",
                       dir.string()}),
                  0);
        spots.push_back(BonusSpots(dir / "ManualSave00.json"));
        // The failure texts of BonusSpots hold the save's path and so differ between the runs;
        // without this check two missing lists would pass the comparison below.
        ASSERT_TRUE(spots.back().starts_with("\"BonusPoses\":")) << spots.back();
    }
    // Two new games with the same bonus spots would mean both drew the same numbers.
    EXPECT_NE(spots[0], spots[1]);
}

}  // namespace

namespace {

// Each script mistake stops the run with status 3 and one line naming the script line; a
// --script that is not a file is a bad option.
TEST_F(LaunchTest, ScriptMistakesStopTheRunNamingTheirLine) {
    struct Case {
        std::string script;  // "" for a folder in its place
        int status;
        const char* message;
    };
    // Some scripts put a valid command first, to show that lines count from 1 and that the
    // mistake's own line is named.
    const Case cases[] = {
        {"", 2, "is not a script file"},
        {"wait 0.1\nkey Jump\n", 3, "line 2: unknown key 'Jump'"},
        {"hold Nothing Held\n", 3, "line 1: unknown key or button 'Nothing Held'"},
        {"release MultiSelect\naxis Sideways 0.5 3\n", 3, "line 2: unknown axis 'Sideways'"},
        {"screenshot /nonexistent-folder/shot.png\n", 3,
         "line 1: cannot write '/nonexistent-folder/shot.png'"},
        {"wait 0.1\nstate /nonexistent-folder/state.json\n", 3, "line 2: cannot write"},
    };
    // SetUp only deletes the folder, and std::ofstream does not create missing ones.
    fs::create_directories(dataDir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const fs::path script = dataDir / (c.script.empty() ? "folder" : "script.txt");
        fs::remove_all(script);
        if (c.script.empty())
            fs::create_directory(script);
        else
            std::ofstream(script) << c.script;
        const std::string dir = dataDir.string();
        const std::string path = script.string();
        testing::internal::CaptureStderr();
        // Thirty frames are half a second, enough to get past a wait of 0.1 and reach the faulty
        // line.
        const int status = Run({"--headless", "--frames", "30", "--scene", "Title", "--data-dir",
                                dir, "--script", path});
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status);
        EXPECT_THAT(err, testing::HasSubstr("tumblewick: "));
        EXPECT_THAT(err, testing::HasSubstr(c.message));
    }
}

}  // namespace
