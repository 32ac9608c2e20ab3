// Saving and loading in the running game scene: the autosave ring, the mends that keep saves
// safe, the export and import through the help panel, and the round trip through a restart.
#include <gtest/gtest.h>

#include <fstream>

#include "core/SaveLoadManager.h"
#include "economy/Wallet.h"
#include "engine/app/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "persistence/SaveEncoding.h"
#include "persistence/SaveFiles.h"
#include "persistence/SaveText.h"
#include "pieces/Catalogue.h"
#include "tests/persistence/SaveSceneTest.h"

namespace {

using platform_test::ReadFile;
using tumblewick::SaveTextReading;

constexpr const char* kHelpPanel = "UI Canvas/Pop Up Panel Canvas/Help Panel";

// Runs against the loaded game scene. Tests put files in the folder before Start to shape the
// first load, or after it to feed a later one.
class SaveGameTest : public persistence_test::SaveSceneTest {
protected:
    /// The number of shop entries, known before the scene is loaded.
    static size_t ShopSize() {
        // Saves made by hand need one upgrade record per shop entry, so both pages are counted.
        return tumblewick::BasePage().size() + tumblewick::FunPage().size();
    }

    tumblewick::Wallet& Wallet() { return *game->gameObject().GetComponent<tumblewick::Wallet>(); }
    tumblewick::SaveLoadManager& Saves() {
        return *game->gameObject().GetComponent<tumblewick::SaveLoadManager>();
    }

    /// The game saved in a slot, read as the running game would read it.
    tumblewick::SaveGame Saved(const std::string& slot) {
        // Pending writes must reach the disk first, or the file read here could still be the one
        // from the save before.
        FlushSaves();
        const std::string text = ReadFile(folder.path() / (slot + ".json"));
        SaveTextReading reading = game->ReadGameData(tumblewick::saveStringAnalysis(text));
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot stand in a
        // method that returns one. After a failed read the caller still gets reading.game.
        EXPECT_EQ(reading.outcome, SaveTextReading::Outcome::Read)
            << slot << ": " << reading.problem;
        return reading.game;
    }

    /// A save file holding a game with these points.
    void WriteSave(const std::string& slot, double points) {
        tumblewick::SaveGame saved;
        saved.misc.LastVersion = "1.7";
        saved.misc.TotalPts = points;
        saved.misc.MusicOn = saved.misc.SFXOn = saved.misc.PointPopups = true;
        saved.upgrades.resize(ShopSize());
        WriteText(slot, tumblewick::Encode(tumblewick::WriteSaveText(saved)));
    }
    // Writes the .json directly, without SaveFiles, so that a test can plant any content, damaged
    // or not.
    void WriteText(const std::string& slot, const std::string& text) {
        std::ofstream(folder.path() / (slot + ".json"), std::ios::binary) << text;
    }

    /// A file that passes the length and header checks but does not decode.
    static std::string Damaged() { return "10003" + std::string(600, '*'); }

    // Returns the first match in directory order, which is unspecified, so it is only meaningful
    // while one manual save at most is kept aside. "" means none was.
    std::string BrokenFileName() {
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename().string().starts_with("ManualSave00-broken-"))
                return entry.path().filename().string();
        return "";
    }
};

TEST_F(SaveGameTest, TheAutosaveRingHoldsTheLastThreeTicksNewestFirst) {
    Start();
    EXPECT_EQ(game->buttonScripts.size(), ShopSize());
    // The points follow the clock, so every save shows when it was made.
    const double start = engine.time().time;
    double lastTick = 0;
    for (int ticks = 0; ticks < 3;) {
        // Set before the frame runs, so a save made within the frame carries the time at which the
        // frame began.
        Wallet().totalPoints = engine.time().time - start;
        engine.RunFrame(0.1);
        // A tick shows as the autosave counter standing at zero after a frame. The time is noted
        // at each tick, so lastTick ends up as that of the third.
        if (game->saveSlots.autoSaveTime == 0) {
            ++ticks;
            lastTick = engine.time().time - start;
        }
    }
    const double newest = Saved("AutoSave10").misc.TotalPts;
    const double middle = Saved("AutoSave20").misc.TotalPts;
    const double oldest = Saved("AutoSave30").misc.TotalPts;
    // Each holds the manual save before its tick, at most one save period older; the ticks are
    // one autosave period apart.
    EXPECT_LE(newest, lastTick);
    // The bound is one save period plus a few frames of slack. With a last tick at 45 seconds, the
    // newest autosave must hold more than 39.8 and at most 45 points.
    EXPECT_GT(newest, lastTick - 5.2);
    // Consecutive entries must differ by 14 to 16 points. Two slots holding the same save would
    // differ by 0, and a skipped generation by about 30.
    EXPECT_NEAR(newest - middle, 15, 1);
    EXPECT_NEAR(middle - oldest, 15, 1);
}

TEST_F(SaveGameTest, LoadingAnAutosaveInSandboxModeFindsNothingAndChangesNothing) {
    Start();
    Run(5.2);
    WriteSave("AutoSave20", 999);  // the normal game's autosave is not the sandbox's
    // Neither the autosave's 999 nor a new game's starting points, so any change to the wallet
    // would show.
    Wallet().totalPoints = 42;
    game->sandboxMode = true;
    game->LoadAutoSave20();
    EXPECT_EQ(Message(), "Initializing New Sandbox");
    EXPECT_EQ(Wallet().totalPoints, 42);
}

TEST_F(SaveGameTest, AnAutosaveLoadsOutsideSandboxMode) {
    Start();
    WriteSave("AutoSave20", 999);
    game->LoadAutoSave20();
    EXPECT_EQ(Wallet().totalPoints, 999);
}

// The search has to pass a damaged AutoSave10 and stop at AutoSave20. WriteSave sets no EpocTime,
// so the save time does not tell the two good copies apart; the points do, 777 against 555.
TEST_F(SaveGameTest, ADamagedManualSaveIsKeptAsideAndTheNewestGoodAutosaveRestored) {
    WriteText("ManualSave00", Damaged());
    WriteText("AutoSave10", Damaged());
    WriteSave("AutoSave20", 777);
    WriteSave("AutoSave30", 555);
    Start();
    EXPECT_FALSE(game->firstTime);
    EXPECT_EQ(Wallet().totalPoints, 777);
    const std::string aside = BrokenFileName();
    ASSERT_NE(aside, "");
    EXPECT_EQ(ReadFile(folder.path() / aside), Damaged());
    // The message about the restore comes a little after the load, so time must pass before it is
    // looked for.
    Run(2.1);
    EXPECT_NE(Message().find("AutoSave20"), std::string::npos) << Message();
    EXPECT_NE(Message().find(aside), std::string::npos) << Message();
    // The next save writes the restored game; the damaged one stays aside and is still what
    // the exported string carries, so the player can send it in.
    Run(5);
    EXPECT_EQ(Saved("ManualSave00").misc.TotalPts, 777);
    EXPECT_EQ(ReadFile(folder.path() / aside), Damaged());
    EXPECT_EQ(tumblewick::StripExportMarkers(Saves().GetObfuscatedSave()), Damaged());
}

TEST_F(SaveGameTest, WithoutAnAutosaveThatLoadsADamagedSaveStartsAFreshGameAndSaysWhere) {
    WriteText("ManualSave00", Damaged());
    // The file exists but its five characters are no save. Finding a file must not count as
    // finding a game to restore.
    WriteText("OldAutoSave", "short");
    Start();
    EXPECT_TRUE(game->firstTime);
    EXPECT_NE(BrokenFileName(), "");
    Run(2.1);
    EXPECT_EQ(Message(), "Load failure detected.\nGo to the Credits -> Help panel");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"Load failure detected: ", "ManualSave00"}));
}

TEST_F(SaveGameTest, ASaveTextThatDoesNotReadWholeChangesNothing) {
    Start();
    Wallet().totalPoints = 42;
    // Good records first, then one that does not read: nothing of the first may be applied.
    tumblewick::SaveGame saved;
    // This value sits in a record that reads well, so a loader that applied records as it went
    // would leave a million points in the wallet.
    saved.misc.TotalPts = 1e6;
    saved.upgrades.resize(ShopSize());
    const std::string text = tumblewick::WriteSaveText(saved);
    // The four short records and the last one follow a complete save text. In the last, Upgrade1
    // is the text "x", and the error logged must name that field.
    WriteText("AutoSave10",
              tumblewick::Encode(text + R"({"Name":"a","Upgrades":1}-=-)"
                                        R"({"Name":"b","Upgrades":1}-=-)"
                                        R"({"Name":"c","Upgrades":1}-=-)"
                                        R"({"Name":"d","Upgrades":1}-=-)"
                                        R"({"Name":"ID003_S(Clone)1","Upgrade1":"x"}-=-)"));
    int killed = 0;
    // The callback holds a reference to the local killed, so it has to be unsubscribed before the
    // test returns.
    tumblewick::SaveLoadManager::KillAllBalls.Subscribe([&killed] { ++killed; }, this);
    EXPECT_FALSE(Saves().LoadTheGame("AutoSave10"));
    tumblewick::SaveLoadManager::KillAllBalls.Unsubscribe(this);
    EXPECT_EQ(Wallet().totalPoints, 42);
    // The balls in play are cleared only for a load that goes through; a refused one must leave
    // the scene running as it was.
    EXPECT_EQ(killed, 0);
    EXPECT_TRUE(Saves().failedLoad);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"Load failure detected: ", "Upgrade1"}));
}

TEST_F(SaveGameTest, AFailingWriteKeepsTheOldSaveAndTellsThePlayerOnce) {
    Start();
    Wallet().totalPoints = 100;
    Run(5.2);
    ASSERT_EQ(Saved("ManualSave00").misc.TotalPts, 100);
    const std::string before = ReadFile(folder.path() / "ManualSave00.json");

    // Only the manual slot's temporary is refused, so the other files of a save can still be
    // written.
    Saves().files()->SetWriteFault([](std::string_view file) {
        return file == "ManualSave00.tmp" ? "No space left on device" : "";
    });
    Wallet().totalPoints = 200;
    const std::string told =
        "Your game could not be saved:\nNo space left on device\nYour last save is kept.";
    Run(5.2);
    FlushSaves();
    engine.RunFrame(0.1);  // the frame after the failed write tells the player
    EXPECT_EQ(Message(), told);
    Run(6);  // the message has gone, and another save has failed meanwhile
    // 150 frames of 0.1 seconds are 15 seconds, time enough for more saves to fail without the
    // message coming back.
    for (int i = 0; i < 150; ++i) {
        engine.RunFrame(0.1);
        ASSERT_NE(Message(), told) << "told again after " << i << " frames";
    }
    EXPECT_EQ(ReadFile(folder.path() / "ManualSave00.json"), before);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"Failed to Save: ", "No space left on device"}));

    // Writes still pending end under the old fault before it is taken away, so the save that
    // succeeds below is a new one.
    FlushSaves();
    Saves().files()->SetWriteFault(nullptr);
    Run(5.2);
    // 200 points were set while saving failed, and the first save that works carries them.
    EXPECT_EQ(Saved("ManualSave00").misc.TotalPts, 200);
}

TEST_F(SaveGameTest, AWriteTheFolderRefusesKeepsTheOldSave) {
    Start();
    Run(5.2);
    FlushSaves();
    const std::string before = ReadFile(folder.path() / "ManualSave00.json");
    // An empty text here would let the comparison below pass without a save ever having been kept.
    ASSERT_NE(before, "");
    // Running as any user, a folder where the temporary file must go refuses the write.
    std::filesystem::create_directory(folder.path() / "ManualSave00.tmp");
    Wallet().totalPoints = 300;
    Run(5.2);
    FlushSaves();
    engine.RunFrame(0.1);  // the frame after the failed write tells the player
    EXPECT_EQ(ReadFile(folder.path() / "ManualSave00.json"), before);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"Failed to Save: ", "ManualSave00.tmp"}));
    EXPECT_NE(Message().find("Your game could not be saved"), std::string::npos) << Message();
}

TEST_F(SaveGameTest, TheHelpPanelShowsTheExportedStringWhichImportsOnlyOncePrepared) {
    Start();
    Wallet().totalPoints = 1234;
    game->PopUpPanel("Help Panel", true);
    auto& field = Get<engine::InputField>(std::string(kHelpPanel) + "/Save File Text");
    Get<engine::Button>(std::string(kHelpPanel) + "/Copy Button").onClick.Raise();
    const std::string exported = engine.Service<engine::Application>().clipboard();
    EXPECT_TRUE(field.interactable);
    // ASSERT, because substr throws if the text is shorter than the position it starts from.
    ASSERT_GT(exported.size(), 500u);
    // The marker takes characters 75 to 84 of the exported string.
    EXPECT_EQ(exported.substr(75, 10), tumblewick::kExportMarker1);

    // Differs from the exported 1234, so the wallet shows whether an import took effect.
    Wallet().totalPoints = 5;
    auto& import = Get<engine::Button>(std::string(kHelpPanel) + "/Import Button");
    EXPECT_TRUE(import.interactable);
    import.onClick.Raise();
    // The exported string with its markers still inside is turned away, although the game could
    // decode it once they are stripped.
    EXPECT_EQ(Message(), "Save not provided by the developer.");
    EXPECT_EQ(Wallet().totalPoints, 5);

    // The line break at the end imitates pasted text; the import has to accept the code in spite
    // of it.
    field.SetText(tumblewick::StripExportMarkers(exported) + "\n");
    import.onClick.Raise();
    EXPECT_EQ(Wallet().totalPoints, 1234);
    EXPECT_FALSE(Saves().failedLoad);
}

TEST_F(SaveGameTest, TheCopyButtonPutsTheWholeCodeOrWhatWasTypedOnTheClipboard) {
    Start();
    game->PopUpPanel("Help Panel", true);
    auto& field = Get<engine::InputField>(std::string(kHelpPanel) + "/Save File Text");
    auto& copy = Get<engine::Button>(std::string(kHelpPanel) + "/Copy Button");
    copy.onClick.Raise();
    const std::string copied = engine.Service<engine::Application>().clipboard();
    EXPECT_GT(copied.size(), 500u);
    // The field shows a short preview while the clipboard gets the whole code, so the text in the
    // field must not be copied as it stands.
    EXPECT_EQ(field.text(), tumblewick::SaveCodePreview(copied));
    // Once the field holds something other than the preview, the button copies what is there.
    field.SetText("pasted code");
    copy.onClick.Raise();
    EXPECT_EQ(engine.Service<engine::Application>().clipboard(), "pasted code");
}

TEST_F(SaveGameTest, AnImportThatDoesNotDecodeIsRefusedAndBecomesTheExportedString) {
    Start();
    const std::string pasted = "10003" + std::string(600, 'A') + "!";
    Saves().SetObfuscatedSave(pasted);
    EXPECT_EQ(Message(), "Failed to load file. Please contact the developer.");
    EXPECT_TRUE(Saves().failedLoad);
    // The refused text replaces the export exactly as pasted, so the code that failed can be
    // copied out again.
    EXPECT_EQ(tumblewick::StripExportMarkers(Saves().GetObfuscatedSave()), pasted);
}

TEST_F(SaveGameTest, ADatedImportOlderThanTwoDaysIsRefused) {
    Start();
    Wallet().totalPoints = 10;
    tumblewick::SaveGame saved;
    saved.misc.TotalPts = 500;
    saved.upgrades.resize(ShopSize());
    const std::string text = tumblewick::WriteSaveText(saved);
    // Swaps the first three characters of the save text for "-=-" and a time in seconds the given
    // number of hours ago. 49 hours are 176,400 seconds, just over the two-day limit of 172,800;
    // 47 hours are 169,200, just under it.
    auto dated = [&](int64_t hours) {
        return tumblewick::Encode("-=-" + std::to_string(engine.EpochSeconds() - hours * 3600) +
                                  text.substr(3));
    };
    // The refused import goes first, while the wallet still holds 10, so the 500 below can only
    // come from the second.
    Saves().SetObfuscatedSave(dated(49));
    EXPECT_EQ(Message(), "File too old.\nRequest new file from developer.");
    EXPECT_EQ(Wallet().totalPoints, 10);
    Saves().SetObfuscatedSave(dated(47));
    EXPECT_EQ(Wallet().totalPoints, 500);
}

}  // namespace
