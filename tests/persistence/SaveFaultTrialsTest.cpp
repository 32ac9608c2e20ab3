// Saves under faults: the disk full or read-only, a slot that cannot be read or is a folder,
// and the game killed at every step of a write during saves and rotations.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "persistence/SaveEncoding.h"
#include "persistence/SaveFiles.h"
#include "persistence/SaveText.h"
#include "tests/engine/platform/TestSupport.h"
#include "tests/persistence/TinyDisk.h"

namespace {

using platform_test::ReadFile;
using tumblewick::SaveFiles;

constexpr const char* kRing[] = {"ManualSave00", "PreviousAutoSave", "BufferSave",
                                 "AutoSave10",   "AutoSave20",       "AutoSave30"};

// A save text for round r of the cycle below, its length different every round so that a torn
// file could not pass for a whole one.
std::string RoundText(int round) {
    std::string text = R"(-=-{"EpocTime":)" + std::to_string(round) + "}-=-";
    for (int i = 0; i < 40 + (round + 40) % 37; ++i)
        text += R"({"Name":"ID0)" + std::to_string(i) + R"(","Upgrades":)" +
                std::to_string(round + 1) + "}-=-";
    return tumblewick::Encode(text);
}

// The round a slot's text is of, or -2 when it is not one of them whole.
int RoundOf(const SaveFiles& files, const char* slot) {
    const std::optional<std::string> code = files.Read(slot);
    if (!code) return -2;
    const auto reading = tumblewick::ReadSaveText(tumblewick::saveStringAnalysis(*code), 40, 0);
    if (reading.outcome != tumblewick::SaveTextReading::Outcome::Read) return -2;
    return static_cast<int>(reading.game.misc.EpocTime);
}

// One round of what the save manager does on a save and an autosave tick.
void SaveRound(const SaveFiles& files, int round) {
    files.CopyIfExists("ManualSave00", "PreviousAutoSave");
    files.Write("ManualSave00", RoundText(round));
    files.CopyIfExists("ManualSave00", "BufferSave");
    files.CopyIfExists("AutoSave20", "AutoSave30");
    files.CopyIfExists("AutoSave10", "AutoSave20");
    files.CopyIfExists("BufferSave", "AutoSave10");
}

class SaveFaultTrialsTest : public testing::Test {
protected:
    platform_test::LogCapture log;
    platform_test::TempFolder folder;
    SaveFiles files{engine::DataFolder(folder.path())};
};

// Killed at each step of two rounds in turn (a temporary created, closed, renamed into place),
// every file of the ring is still whole, and the manual save lost at most the round under way.
TEST_F(SaveFaultTrialsTest, KilledAtEveryFileEventOfSavesAndRotationsEveryFileStaysWhole) {
    constexpr int kEventsPerRound = 6 * 3;
    for (int stopAt = 1; stopAt <= 2 * kEventsPerRound; ++stopAt) {
        SCOPED_TRACE("killed at file event " + std::to_string(stopAt));
        for (const char* slot : kRing) ASSERT_EQ(files.Write(slot, RoundText(-1)), "");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int seen = 0;
            files.SetFileEventHook([&seen, stopAt](SaveFiles::FileEvent, std::string_view) {
                if (++seen == stopAt) ::raise(SIGKILL);
            });
            SaveRound(files, 0);
            SaveRound(files, 1);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        for (const char* slot : kRing) EXPECT_GE(RoundOf(files, slot), -1) << slot;
        // The manual save's write is the second of a round, its rename the sixth event: before
        // it the slot holds the last round, from it on the new one.
        const int round = (stopAt - 1) / kEventsPerRound;
        const bool renamed = (stopAt - 1) % kEventsPerRound >= 5;
        EXPECT_EQ(RoundOf(files, "ManualSave00"), renamed ? round : round - 1);
    }
}

TEST_F(SaveFaultTrialsTest, AFullDiskFailsTheWriteAndKeepsTheOldFile) {
    persistence_test::TinyDisk disk(folder.path(), 16 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    ASSERT_EQ(files.Write("ManualSave00", RoundText(1)), "");
    const std::string big = tumblewick::Encode(std::string(64 * 1024, 'x'));
    const std::string failure = files.Write("ManualSave00", big);
    EXPECT_NE(failure.find("No space left on device"), std::string::npos) << failure;
    EXPECT_EQ(RoundOf(files, "ManualSave00"), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "ManualSave00.tmp"));
}

TEST_F(SaveFaultTrialsTest, AReadOnlyFolderFailsTheWriteAndKeepsTheOldFile) {
    persistence_test::TinyDisk disk(folder.path(), 256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    ASSERT_EQ(files.Write("ManualSave00", RoundText(1)), "");
    ASSERT_TRUE(disk.MakeReadOnly());
    const std::string failure = files.Write("ManualSave00", RoundText(2));
    EXPECT_NE(failure.find("Read-only file system"), std::string::npos) << failure;
    EXPECT_EQ(files.CopyIfExists("ManualSave00", "AutoSave10").find("cannot write"), 0u);
    EXPECT_EQ(RoundOf(files, "ManualSave00"), 1);
}

TEST_F(SaveFaultTrialsTest, AnUnreadableSlotSaysWhy) {
    ASSERT_EQ(files.Write("ManualSave00", RoundText(1)), "");
    ::chmod(folder.path().c_str(), 0755);
    ::chmod((folder.path() / "ManualSave00.json").c_str(), 0);
    // Root reads any file, so the read is tried as nobody, in a child of its own.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
            std::string error;
            const bool refused = !files.Read("ManualSave00", &error) &&
                                 error.find("Permission denied") != std::string::npos;
            std::fprintf(stderr, "%s\n", error.c_str());
            ::_exit(refused && files.Present("ManualSave00") ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(SaveFaultTrialsTest, ASlotThatIsAFolderIsNeitherReadNorWrittenOver) {
    std::filesystem::create_directory(folder.path() / "AutoSave10.json");
    std::string error;
    EXPECT_FALSE(files.Read("AutoSave10", &error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
    EXPECT_TRUE(files.Present("AutoSave10"));
    EXPECT_FALSE(files.Exists("AutoSave10"));
    const std::string failure = files.Write("AutoSave10", RoundText(1));
    EXPECT_NE(failure.find("cannot replace AutoSave10.json"), std::string::npos) << failure;
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "AutoSave10.json"));
}

}  // namespace
