/*
 * Exercises the slot files on disk without a running game. Each slot is a .json file written
 * through a .tmp file beside it, so several tests refuse or block that temporary and then check
 * that the old .json is still whole. Write and CopyIfExists report success with an empty string
 * and failure with the reason. The last test runs the save and autosave sequence in a forked
 * child, kills it at varied moments and decodes the six slots it wrote, with a pipe telling the
 * parent when they all exist.
 */
#include "persistence/SaveFiles.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "persistence/SaveEncoding.h"
#include "persistence/SaveText.h"
#include "tests/engine/platform/TestSupport.h"

namespace {

using platform_test::ReadFile;
using tumblewick::SaveFiles;

class SaveFilesTest : public testing::Test {
protected:
    std::filesystem::path File(const std::string& name) const { return folder.path() / name; }

    platform_test::LogCapture log;
    // Members are built in the order declared and destroyed in reverse, so the folder exists
    // before files takes its path and outlives it.
    platform_test::TempFolder folder;
    SaveFiles files{engine::DataFolder(folder.path())};
};

TEST_F(SaveFilesTest, AWriteReplacesTheSlotAndLeavesNoTemporary) {
    ASSERT_EQ(files.Write("ManualSave00", "first"), "");
    ASSERT_EQ(files.Write("ManualSave00", "second"), "");
    EXPECT_EQ(ReadFile(File("ManualSave00.json")), "second");
    EXPECT_FALSE(std::filesystem::exists(File("ManualSave00.tmp")));
    EXPECT_EQ(files.Read("ManualSave00"), "second");
}

TEST_F(SaveFilesTest, AMissingFolderIsCreatedWithALogLine) {
    SaveFiles nested{engine::DataFolder(folder.path() / "deeper" / "still")};
    ASSERT_EQ(nested.Write("ManualSave00", "text"), "");
    EXPECT_EQ(ReadFile(folder.path() / "deeper/still/ManualSave00.json"), "text");
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, {"No save directory. Creating."}));
}

TEST_F(SaveFilesTest, AFailedWriteLeavesTheOldFileIntact) {
    ASSERT_EQ(files.Write("ManualSave00", "old"), "");
    // The callback gets the name of the file about to be written. A non-empty answer refuses it
    // and comes back from Write as the reason; "" lets it through.
    files.SetWriteFault([](std::string_view file) {
        return file == "ManualSave00.tmp" ? "No space left on device" : "";
    });
    EXPECT_EQ(files.Write("ManualSave00", "new"), "No space left on device");
    EXPECT_EQ(ReadFile(File("ManualSave00.json")), "old");
    EXPECT_EQ(files.Write("AutoSave10", "other"), "");  // only that file was refused
}

TEST_F(SaveFilesTest, AFolderInTheWayOfTheTemporaryFailsTheWriteWithTheOldFileIntact) {
    ASSERT_EQ(files.Write("ManualSave00", "old"), "");
    // A directory cannot be opened for writing, so this makes a real failure from the file system
    // rather than one from the fault callback.
    std::filesystem::create_directory(File("ManualSave00.tmp"));
    const std::string reason = files.Write("ManualSave00", "new");
    EXPECT_NE(reason.find("cannot write ManualSave00.tmp"), std::string::npos) << reason;
    EXPECT_EQ(ReadFile(File("ManualSave00.json")), "old");
}

TEST_F(SaveFilesTest, ReadingAMissingSlotSaysWhy) {
    std::string error;
    EXPECT_EQ(files.Read("Nowhere", &error), std::nullopt);
    EXPECT_NE(error.find("Nowhere.json"), std::string::npos) << error;
    EXPECT_FALSE(files.Exists("Nowhere"));
}

TEST_F(SaveFilesTest, CopyingAMissingSlotDoesNothing) {
    EXPECT_EQ(files.CopyIfExists("BufferSave", "AutoSave10"), "");
    EXPECT_FALSE(files.Exists("AutoSave10"));
    ASSERT_EQ(files.Write("BufferSave", "buffered"), "");
    EXPECT_EQ(files.CopyIfExists("BufferSave", "AutoSave10"), "");
    EXPECT_EQ(ReadFile(File("AutoSave10.json")), "buffered");
}

TEST_F(SaveFilesTest, ADamagedSaveIsKeptAsideUnderAFreshName) {
    ASSERT_EQ(files.Write("ManualSave00", "damaged"), "");
    ASSERT_EQ(files.KeepAside("ManualSave00", 1766448000), "ManualSave00-broken-1766448000");
    ASSERT_EQ(files.Write("ManualSave00", "damaged again"), "");
    // The same time twice would give the same name and overwrite the first copy, so the second
    // gets "-2" at its end.
    ASSERT_EQ(files.KeepAside("ManualSave00", 1766448000), "ManualSave00-broken-1766448000-2");
    // The damaged file was moved, not copied: the slot is free for the next save.
    EXPECT_FALSE(files.Exists("ManualSave00"));
    EXPECT_EQ(ReadFile(File("ManualSave00-broken-1766448000.json")), "damaged");
    EXPECT_EQ(ReadFile(File("ManualSave00-broken-1766448000-2.json")), "damaged again");
}

// What the save manager does on every save and every autosave tick, with a text that differs
// in length from one round to the next so that a torn file could not pass for a whole one.
// After three rounds (every slot written) it writes a byte to ready, so the kills can wait for
// files to exist whatever the machine's load.
[[noreturn]] void SaveForever(const SaveFiles& files, int ready) {
    for (int round = 0;; ++round) {
        // Round 0 writes ManualSave00, BufferSave and AutoSave10, round 1 adds PreviousAutoSave
        // and AutoSave20, and round 2 adds AutoSave30. So at the start of round 3 all six slots
        // exist. _exit ends the child without running the test program's exit handlers.
        if (round == 3 && ::write(ready, "r", 1) != 1) ::_exit(1);
        std::string text = R"(-=-{"EpocTime":)" + std::to_string(round) + "}-=-";
        // Between 40 and 76 records follow the header, and the count changes each round.
        for (int i = 0; i < 40 + round % 37; ++i)
            text += R"({"Name":"ID0)" + std::to_string(i) + R"(","Upgrades":)" +
                    std::to_string(round) + "}-=-";
        // This copy has to come before the write, or PreviousAutoSave would hold the new save
        // instead of the one it replaces.
        files.CopyIfExists("ManualSave00", "PreviousAutoSave");
        files.Write("ManualSave00", tumblewick::Encode(text));
        files.CopyIfExists("ManualSave00", "BufferSave");
        // The ring shifts from its oldest end. Copying 10 to 20 first would put the same save in
        // both 20 and 30 and lose a generation.
        files.CopyIfExists("AutoSave20", "AutoSave30");
        files.CopyIfExists("AutoSave10", "AutoSave20");
        files.CopyIfExists("BufferSave", "AutoSave10");
    }
}

TEST_F(SaveFilesTest, KilledAtAnyMomentEverySaveFileStillLoads) {
    // A fixed seed gives the same pauses in each run, from 0 to 30,000 microseconds.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> pause(0, 30000);
    const char* slots[] = {"ManualSave00", "PreviousAutoSave", "BufferSave",
                           "AutoSave10",   "AutoSave20",       "AutoSave30"};
    int checked = 0;
    for (int kill = 0; kill < 60; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // SaveForever does not return, so the lines below run in the parent alone.
        if (child == 0) SaveForever(files, ready[1]);
        char byte = 0;
        // Blocks until the child has filled every slot; only then does the random pause begin.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        usleep(static_cast<useconds_t>(pause(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Once the child is reaped nothing writes to the folder any more, so the files can be read
        // at rest.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        for (const char* slot : slots) {
            // A slot that is absent is passed over here but leaves the count below short, so the
            // test still fails.
            if (!files.Exists(slot)) continue;
            SCOPED_TRACE(std::string(slot) + " after kill " + std::to_string(kill));
            const std::string text = tumblewick::saveStringAnalysis(*files.Read(slot));
            const auto reading = tumblewick::ReadSaveText(text, 40, 0);
            ASSERT_EQ(reading.outcome, tumblewick::SaveTextReading::Outcome::Read)
                << reading.problem << "\n"
                << text.substr(0, 200);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 60 * 6);  // every kill came after a whole round was written
}

}  // namespace
