/*
 * Checks the three places log messages go: sinks, standard error and a log file. Log is used
 * through static calls, so its sinks, stderr switch and open file are shared between tests, and
 * each test has to undo what it sets. A sink lasts as long as its token, and opening the log file
 * first moves the last run's file aside.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

using engine::DataFolder;
using engine::Log;
using engine::LogLevel;
using platform_test::LogCapture;
using platform_test::ReadFile;
using platform_test::TempFolder;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;
namespace fs = std::filesystem;

namespace {

using Entry = std::pair<LogLevel, std::string>;

/// A sink that records into a vector the test owns.
Log::SinkToken Record(std::vector<Entry>& into) {
    // The sink keeps a reference to the vector, so the vector must be declared before the token
    // and outlive it.
    return Log::AddSink(
        [&into](LogLevel level, const std::string& text) { into.emplace_back(level, text); });
}

TEST(Log, SinksSeeEveryLevelAndTheMessageAsGiven) {
    LogCapture quiet;
    std::vector<Entry> seen;
    auto token = Record(seen);
    Log::Info("starting");
    Log::Warning("two\nlines");
    Log::Error("broken");
    Log::Write(LogLevel::Info, "direct");
    EXPECT_THAT(
        seen, ElementsAre(Entry{LogLevel::Info, "starting"}, Entry{LogLevel::Warning, "two\nlines"},
                          Entry{LogLevel::Error, "broken"}, Entry{LogLevel::Info, "direct"}));
}

TEST(Log, ASinkStopsWithItsToken) {
    LogCapture quiet;
    std::vector<Entry> a, b, c;
    {
        auto tokenA = Record(a);
        auto tokenB = Record(b);
        Log::Info("1");
        tokenB.Remove();
        tokenB.Remove();  // twice is harmless
        Log::Info("2");
    }
    Log::Info("3");
    // Vector a gets 1 and 2, then loses its sink as tokenA leaves the block; b gets only 1.
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(b.size(), 1u);

    auto moved = Record(c);
    Log::SinkToken holder = std::move(moved);
    Log::Info("4");  // still attached through the new owner
    moved = Log::SinkToken();
    Log::Info("5");  // the moved-from token owns nothing to remove
    holder = Log::SinkToken();
    Log::Info("6");
    // The two are 4 and 5. Assigning an empty token to holder drops the one it held, which
    // detaches the sink before 6.
    EXPECT_EQ(c.size(), 2u);
}

TEST(Log, StderrGetsOneStampedLinePerMessageUntilSilenced) {
    testing::internal::CaptureStderr();
    Log::Warning("disk\nfull");
    Log::SetStderrEnabled(false);
    Log::Error("hidden");
    // The switch would stay off for later tests, so it has to be turned on again here.
    Log::SetStderrEnabled(true);
    const std::string out = testing::internal::GetCapturedStderr();
    // The pattern must match all of the output: the line break inside the message becomes a space,
    // and only the closing one remains.
    EXPECT_THAT(
        out,
        MatchesRegex(
            R"([0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[.][0-9]{3}Z warning: disk full
)"));
    EXPECT_THAT(out, Not(HasSubstr("hidden")));
}

class LogFileTest : public testing::Test {
protected:
    // This body runs before the members are destroyed, so the log is closed before its temporary
    // folder goes.
    ~LogFileTest() override { Log::CloseFile(); }
    TempFolder temp;
    DataFolder folder{temp.path() / "data"};
    LogCapture quiet;
};

TEST_F(LogFileTest, LinesGoToTheFileAndThePreviousRunIsKept) {
    ASSERT_TRUE(Log::OpenFile(folder));
    Log::Info("first run");
    Log::Error("first run failed");
    // Read while the log is still open, so each line must have reached the file by the time the
    // logging call returns.
    const std::string firstRun = ReadFile(folder.Root() / "tumblewick.log");
    EXPECT_THAT(firstRun, MatchesRegex(R"([^ ]+ info: first run
[^ ]+ error: first run failed
)"));

    // Opened again without a close in between, which stands for the next start: the old file
    // becomes the previous log, unchanged.
    ASSERT_TRUE(Log::OpenFile(folder));
    Log::Warning("second run");
    EXPECT_EQ(ReadFile(folder.Root() / "tumblewick.previous.log"), firstRun);
    EXPECT_THAT(ReadFile(folder.Root() / "tumblewick.log"),
                MatchesRegex(R"([^ ]+ warning: second run
)"));

    Log::CloseFile();
    Log::Info("after close");
    EXPECT_THAT(ReadFile(folder.Root() / "tumblewick.log"), Not(HasSubstr("after close")));
}

TEST_F(LogFileTest, WhenThePreviousLogCannotBeKeptTheOldLinesStayInTheCurrentOne) {
    // A folder with something in it under the previous log's name makes the move fail.
    fs::create_directories(folder.Root() / "tumblewick.previous.log" / "blocker");
    platform_test::WriteFile(folder.Root() / "tumblewick.log", "old line\n");
    ASSERT_TRUE(Log::OpenFile(folder));
    Log::Info("new line");
    EXPECT_TRUE(quiet.Has(LogLevel::Warning, {"Cannot keep the previous log"})) << quiet.Dump();
    // The order shows that the file is appended to, not cleared, and that the warning about it
    // goes into it as well.
    EXPECT_THAT(ReadFile(folder.Root() / "tumblewick.log"), MatchesRegex(R"(old line
.* warning: Cannot keep the previous log.*
[^ ]+ info: new line
)"));
}

TEST_F(LogFileTest, AnUnopenableFileIsReportedAndLoggingGoesOn) {
    fs::create_directories(folder.Root() / "tumblewick.log");
    EXPECT_FALSE(Log::OpenFile(folder));
    EXPECT_TRUE(quiet.Has(LogLevel::Error, {"Cannot open the log file", "Is a directory"}))
        << quiet.Dump();
    Log::Info("still fine");
    EXPECT_TRUE(quiet.Has(LogLevel::Info, {"still fine"}));
    EXPECT_TRUE(fs::is_directory(folder.Root() / "tumblewick.log"));
    // The folder in the log's place must not be moved aside as if it were an old log.
    EXPECT_FALSE(fs::exists(folder.Root() / "tumblewick.previous.log"));
}

}  // namespace
