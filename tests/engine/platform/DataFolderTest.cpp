/*
 * Runs file operations on a DataFolder inside a temporary folder and checks the result, what is
 * left on disk and what was logged. Failures come back as false or nullopt, with the reason in the
 * log. Names are relative to the root, and those that could lead out of it are refused. The last
 * test covers how the default location is chosen from the environment.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "TestSupport.h"
#include "engine/platform/DataFolder.h"

using engine::DataFolder;
using engine::LogLevel;
using platform_test::LogCapture;
using platform_test::ReadFile;
using platform_test::TempFolder;
using platform_test::WriteFile;
namespace fs = std::filesystem;

namespace {

// Members are built in the order declared: root needs temp, and folder needs root. The data folder
// itself is not made here; it appears with the first write.
class DataFolderTest : public testing::Test {
protected:
    TempFolder temp;
    fs::path root = temp.path() / "data";
    DataFolder folder{root};
    LogCapture log;
};

TEST_F(DataFolderTest, TextRoundTripsByteForByte) {
    // The fourth text is given its length, 11, so the NUL inside does not end it. It also follows
    // a 19-byte text in the same file, so a write that did not truncate would leave a tail.
    const std::string cases[] = {
        "",
        "one line",
        "lines\r\nwith\nbreaks\n",
        std::string("nul\0inside\xff", 11),
        std::string(100'000, 'x') + "end",  // longer than one read
    };
    for (const auto& text : cases) {
        ASSERT_TRUE(folder.WriteText("save.txt", text)) << log.Dump();
        EXPECT_EQ(folder.ReadText("save.txt"), text);
        ASSERT_TRUE(folder.ReplaceAtomically("atomic.txt", text)) << log.Dump();
        EXPECT_EQ(folder.ReadText("atomic.txt"), text);
    }
}

TEST_F(DataFolderTest, FolderIsCreatedByTheFirstWriteNotBefore) {
    DataFolder nested(temp.path() / "a" / "b" / "tumblewick");
    // Looking and reading must not create anything; the write then makes all three missing levels,
    // a, b and the root.
    EXPECT_FALSE(nested.Exists("x"));
    EXPECT_EQ(nested.ReadText("x"), std::nullopt);
    EXPECT_FALSE(fs::exists(nested.Root()));
    EXPECT_TRUE(nested.WriteText("x", "1"));
    EXPECT_EQ(ReadFile(nested.Root() / "x"), "1");
}

TEST_F(DataFolderTest, PathJoinsTheNameToTheRoot) {
    EXPECT_EQ(folder.Path("Resources/names.txt"), root / "Resources" / "names.txt");
}

TEST_F(DataFolderTest, MissingFileReadsAsNulloptWithTheReasonLogged) {
    EXPECT_EQ(folder.ReadText("absent.txt"), std::nullopt);
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"absent.txt", "No such file or directory"}))
        << log.Dump();
}

TEST_F(DataFolderTest, WriteIntoAMissingSubfolderFailsUntilItIsCreated) {
    // A write creates the root when needed, but not a subfolder below it.
    EXPECT_FALSE(folder.WriteText("slots/one.txt", "1"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"slots/one.txt", "No such file or directory"}))
        << log.Dump();
    EXPECT_TRUE(folder.CreateFolder("slots/deeper"));
    EXPECT_TRUE(folder.CreateFolder("slots/deeper"));  // again: already there is fine
    EXPECT_TRUE(folder.WriteText("slots/one.txt", "1"));
    EXPECT_TRUE(folder.WriteText("slots/deeper/two.txt", "2"));
    EXPECT_EQ(folder.ReadText("slots/deeper/two.txt"), "2");
}

TEST_F(DataFolderTest, CreateFolderOverAFileFails) {
    ASSERT_TRUE(folder.WriteText("taken", "file"));
    EXPECT_FALSE(folder.CreateFolder("taken"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"taken"})) << log.Dump();
}

TEST_F(DataFolderTest, CopyOverwritesAndLeavesTheSource) {
    ASSERT_TRUE(folder.WriteText("from.txt", "new"));
    // The old text is longer than the new one, so a copy that only overwrote the start would leave
    // its end behind.
    ASSERT_TRUE(folder.WriteText("to.txt", "old and longer"));
    EXPECT_TRUE(folder.Copy("from.txt", "to.txt"));
    EXPECT_EQ(folder.ReadText("to.txt"), "new");
    EXPECT_EQ(folder.ReadText("from.txt"), "new");
    EXPECT_TRUE(folder.Copy("from.txt", "fresh.txt"));
    EXPECT_EQ(folder.ReadText("fresh.txt"), "new");
}

TEST_F(DataFolderTest, CopyOfAMissingFileFailsAndKeepsTheTarget) {
    ASSERT_TRUE(folder.WriteText("to.txt", "kept"));
    EXPECT_FALSE(folder.Copy("absent.txt", "to.txt"));
    // The target has to survive, so a copy must not empty it before the source is known to open.
    EXPECT_EQ(folder.ReadText("to.txt"), "kept");
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"absent.txt", "to.txt"})) << log.Dump();
}

TEST_F(DataFolderTest, DeleteRemovesAndAMissingFileIsAlreadyDeleted) {
    ASSERT_TRUE(folder.WriteText("gone.txt", "x"));
    EXPECT_TRUE(folder.Exists("gone.txt"));
    EXPECT_TRUE(folder.Delete("gone.txt"));
    EXPECT_FALSE(folder.Exists("gone.txt"));
    // The wanted state already holds, so the second call succeeds and, as the next check shows,
    // logs nothing.
    EXPECT_TRUE(folder.Delete("gone.txt"));
    EXPECT_TRUE(log.lines.empty()) << log.Dump();
}

TEST_F(DataFolderTest, DeleteOfAFolderWithFilesFailsAndKeepsThem) {
    ASSERT_TRUE(folder.CreateFolder("slots"));
    ASSERT_TRUE(folder.WriteText("slots/one.txt", "1"));
    // Delete is not recursive: a folder with something in it stays whole.
    EXPECT_FALSE(folder.Delete("slots"));
    EXPECT_EQ(folder.ReadText("slots/one.txt"), "1");
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"slots"})) << log.Dump();
}

TEST_F(DataFolderTest, NamesThatCouldLeaveTheFolderAreRefusedByEveryOperation) {
    // Some of these would stay inside: sub/../x comes out as x, and a/.. as the root itself. They
    // are refused all the same, so a name is not accepted just because its path ends in the right
    // place.
    const std::string refused[] = {
        "",   "/etc/tw-escape", "../tw-escape",         "a/../../tw-escape", "a/..",
        "..", "sub/../x",       std::string("a\0b", 3),
    };
    ASSERT_TRUE(folder.WriteText("ok.txt", "x"));
    for (const auto& name : refused) {
        log.lines.clear();
        EXPECT_EQ(folder.Path(name), std::nullopt) << name;
        EXPECT_FALSE(folder.WriteText(name, "x")) << name;
        EXPECT_FALSE(folder.ReplaceAtomically(name, "x")) << name;
        EXPECT_EQ(folder.ReadText(name), std::nullopt) << name;
        EXPECT_FALSE(folder.Exists(name)) << name;
        EXPECT_FALSE(folder.Copy("ok.txt", name)) << name;
        EXPECT_FALSE(folder.Copy(name, "ok.txt")) << name;
        EXPECT_FALSE(folder.Delete(name)) << name;
        EXPECT_FALSE(folder.CreateFolder(name)) << name;
        // Nine calls, nine lines: a refusal that stays silent or logs twice shows up here.
        // Clearing the lines at the top of the loop keeps the count per name.
        EXPECT_EQ(log.lines.size(), 9u) << name << "\n" << log.Dump();
        EXPECT_TRUE(log.Has(LogLevel::Error, {"Refused data file name"})) << name;
    }
    EXPECT_FALSE(fs::exists(temp.path() / "tw-escape"));
    EXPECT_FALSE(fs::exists("/etc/tw-escape"));
    EXPECT_EQ(folder.ReadText("ok.txt"), "x");
    EXPECT_TRUE(fs::exists(root));  // "a/.." and ".." name the folder itself: must survive Delete
}

TEST_F(DataFolderTest, NamesThatOnlyLookOddAreAllowed) {
    // Only a whole path part equal to .. counts, so dots at either end or in the middle of a name
    // are fine, and so is a single dot as a part.
    for (const char* name : {"..hidden", "a..b", "trailing..", "./here.txt", "sub/./x.txt"}) {
        ASSERT_TRUE(folder.CreateFolder("sub"));
        EXPECT_TRUE(folder.WriteText(name, name)) << name << "\n" << log.Dump();
        EXPECT_EQ(folder.ReadText(name), name);
    }
}

TEST_F(DataFolderTest, ReplaceAtomicallyReplacesAndLeavesNoTemporary) {
    ASSERT_TRUE(folder.WriteText("save.txt", "old"));
    // The temporary is the target's name plus .tmp; one left over must neither block the replace
    // nor outlive it.
    ASSERT_TRUE(folder.WriteText("save.txt.tmp", "stale leftover of a crash"));
    EXPECT_TRUE(folder.ReplaceAtomically("save.txt", "new"));
    EXPECT_EQ(folder.ReadText("save.txt"), "new");
    EXPECT_FALSE(folder.Exists("save.txt.tmp"));
}

// Running as root, permission bits do not stop writes, so each case makes one step fail
// another way.
TEST_F(DataFolderTest, FailedReplaceRemovesTheTemporaryAndKeepsWhatWasThere) {
    // The rename fails: the target is a folder.
    ASSERT_TRUE(folder.CreateFolder("save.txt"));
    ASSERT_TRUE(folder.WriteText("save.txt/inside", "kept"));
    EXPECT_FALSE(folder.ReplaceAtomically("save.txt", "new"));
    EXPECT_EQ(folder.ReadText("save.txt/inside"), "kept");
    // The temporary had been written by the time the rename failed, so the failing call has to
    // remove it itself.
    EXPECT_FALSE(fs::exists(root / "save.txt.tmp"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"Cannot replace", "save.txt", "Is a directory"}))
        << log.Dump();
}

TEST_F(DataFolderTest, ReplaceThatCannotWriteTheTemporaryKeepsTheOldFile) {
    // The temporary cannot be created: its name is taken by a folder, which is not ours to
    // remove.
    ASSERT_TRUE(folder.WriteText("save.txt", "old"));
    ASSERT_TRUE(folder.CreateFolder("save.txt.tmp"));
    ASSERT_TRUE(folder.WriteText("save.txt.tmp/other", "other"));
    // The failure comes before the rename, so the target is still the old file.
    EXPECT_FALSE(folder.ReplaceAtomically("save.txt", "new"));
    EXPECT_EQ(folder.ReadText("save.txt"), "old");
    EXPECT_EQ(folder.ReadText("save.txt.tmp/other"), "other");
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"save.txt.tmp", "Is a directory"})) << log.Dump();
}

TEST_F(DataFolderTest, ReplaceIntoAMissingSubfolderCreatesNothing) {
    EXPECT_FALSE(folder.ReplaceAtomically("slots/save.txt", "new"));
    EXPECT_FALSE(fs::exists(root / "slots"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"slots/save.txt", "No such file or directory"}))
        << log.Dump();
}

TEST_F(DataFolderTest, ARootThatIsAFileMakesWritesFailWithTheReason) {
    WriteFile(temp.path() / "plain", "not a folder");
    // The root's name is taken by a file, so the folder cannot be created and each of the three
    // calls below has to fail.
    DataFolder blocked(temp.path() / "plain");
    EXPECT_FALSE(blocked.WriteText("save.txt", "x"));
    EXPECT_FALSE(blocked.ReplaceAtomically("save.txt", "x"));
    EXPECT_FALSE(blocked.CreateFolder("sub"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"Cannot create the data folder", "plain"}))
        << log.Dump();
    EXPECT_EQ(ReadFile(temp.path() / "plain"), "not a folder");
}

/// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied into old_ before the variable changes, since the pointer from getenv
    // may go stale then. A value of nullopt unsets the variable, while an empty string sets it to
    // empty; the location test needs both.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Puts back the old value, or unsets the variable if there was none, so one case does not leak
    // into the next.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolderLocation, FollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/u", "/xdg/data/tumblewick"},
        {std::nullopt, "/home/u", "/home/u/.local/share/tumblewick"},
        {"", "/home/u", "/home/u/.local/share/tumblewick"},
        // Relative values are invalid by the XDG rules, not relative to the working folder.
        {"relative/data", "/home/u", "/home/u/.local/share/tumblewick"},
        {"/xdg/data", std::nullopt, "/xdg/data/tumblewick"},
        {std::nullopt, std::nullopt, std::nullopt},
        {"", "relative/home", std::nullopt},
    };
    for (const auto& c : cases) {
        // Both variables are set or unset in each case, so the result does not depend on the
        // environment the tests run in.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        LogCapture log;
        EXPECT_EQ(DataFolder::DefaultLocation(), c.expected)
            << "XDG_DATA_HOME=" << c.xdg.value_or("(unset)")
            << " HOME=" << c.home.value_or("(unset)");
        // The error naming --data-dir is expected exactly when no location was found, and must be
        // absent otherwise.
        EXPECT_EQ(log.Has(LogLevel::Error, {"--data-dir"}), !c.expected) << log.Dump();
    }
}

}  // namespace
