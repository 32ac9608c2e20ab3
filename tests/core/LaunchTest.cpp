/*
 * Drives the program through its command-line entry point and judges it from outside: exit status,
 * captured output, the log and the save file. The fixture sets aside a folder under the temp
 * directory for use as the data dir and removes it when the test ends. Launch runs in this process
 * and returns once the run is over, so a test reads the files or the captured text straight after
 * the call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Launch.h"
#include "persistence/SaveEncoding.h"
#include "tests/engine/platform/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class LaunchTest : public testing::Test {
protected:
    void SetUp() override {
        dataDir =
            fs::temp_directory_path() /
            ("tw-launch-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The seed and the test name can repeat between runs, so a folder left by a run that was
        // cut short is cleared before use.
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }

    // The arguments are views that own no text: a string passed in must live until the call
    // returns.
    int Run(std::vector<std::string_view> args) { return tumblewick::Launch(args); }

    fs::path dataDir;
};

TEST_F(LaunchTest, AHeadlessRunPlaysItsFramesAndQuitsInOrder) {
    std::string dir = dataDir.string();
    // Two seconds are expected to come out as 120 frames, 60 a second.
    EXPECT_EQ(Run({"--headless", "--seconds", "2", "--data-dir", dir}), 0);
    std::ifstream log(dataDir / "tumblewick.log");
    std::stringstream text;
    text << log.rdbuf();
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
        // With the folder appended, the bare --frames case is followed by another option, which
        // must not be taken as its value. The -3 case is the opposite: it starts with a dash, yet
        // has to be read as a number.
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
    // The result runs from the key up to, not including, the first closing bracket after it.
    // Without the key it is a message that does not start with the key, which the caller checks
    // for.
    std::ifstream file(save);
    std::stringstream text;
    text << file.rdbuf();
    const std::string decoded = tumblewick::saveStringAnalysis(text.str());
    const size_t at = decoded.find("\"BonusPoses\":");
    if (at == std::string::npos) return "no bonus spots in " + save.string();
    return decoded.substr(at, decoded.find(']', at) - at);
}

TEST_F(LaunchTest, EveryLaunchDrawsItsOwnRandomNumbers) {
    std::vector<std::string> spots;
    for (const char* run : {"first", "second"}) {
        // Each run gets a folder of its own, so the second starts a new game instead of finding
        // the first one's save.
        const fs::path dir = dataDir / run;
        ASSERT_EQ(Run({"--headless", "--scene", "Final Scene", "--seconds", "4.5", "--data-dir",
                       dir.string()}),
                  0);
        spots.push_back(BonusSpots(dir / "ManualSave00.json"));
        // Stops here if a key is missing: the two failure messages hold different paths, so the
        // comparison below would pass on them.
        ASSERT_TRUE(spots.back().starts_with("\"BonusPoses\":")) << spots.back();
    }
    // Two new games with the same bonus spots would mean both drew the same numbers.
    EXPECT_NE(spots[0], spots[1]);
}

}  // namespace
