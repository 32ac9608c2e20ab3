// Damaged, unreadable and crafted saves at the first load of the running game: what is kept
// aside, what is restored and written back at once, what is skipped, and what the player is told.
#include <gtest/gtest.h>

#include <fstream>

#include "core/SaveLoadManager.h"
#include "economy/Wallet.h"
#include "engine/app/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "persistence/CrossSceneScript.h"
#include "persistence/SaveEncoding.h"
#include "persistence/SaveFiles.h"
#include "persistence/SaveText.h"
#include "pieces/Catalogue.h"
#include "tests/persistence/SaveSceneTest.h"

namespace {

using platform_test::ReadFile;
using tumblewick::SaveTextReading;

constexpr const char* kHelpPanel = "UI Canvas/Pop Up Panel Canvas/Help Panel";

// Its members are public because the functions in kDamages, which stand outside the class, call
// Game and Code.
class SaveRecoveryTest : public persistence_test::SaveSceneTest {
public:
    tumblewick::Wallet& Wallet() { return *game->gameObject().GetComponent<tumblewick::Wallet>(); }
    tumblewick::SaveLoadManager& Saves() {
        return *game->gameObject().GetComponent<tumblewick::SaveLoadManager>();
    }

    /// A game with these points saved at savedAt, with a starter slide and the given pieces.
    static tumblewick::SaveGame Game(double points, int64_t savedAt,
                                     std::vector<std::string> pieceNames = {}) {
        tumblewick::SaveGame saved;
        saved.misc.LastVersion = "1.7";
        saved.misc.TotalPts = points;
        saved.misc.EpocTime = savedAt;
        saved.misc.MusicOn = saved.misc.SFXOn = saved.misc.PointPopups = true;
        saved.upgrades.resize(tumblewick::BasePage().size() + tumblewick::FunPage().size());
        // The starter slide is put before the given names, so a game has one piece more than the
        // caller lists, and one piece when the list is empty.
        pieceNames.insert(pieceNames.begin(), "ID002_TubeSlide4x2(Clone)1");
        float x = 0;
        for (const std::string& name : pieceNames) {
            tumblewick::PieceData piece;
            piece.Name = name;
            // Pieces stand 10 apart in a row, at x 0, 10, 20 and so on, so that they do not share
            // a spot.
            piece.Position = {x, 3, 0};
            x += 10;
            saved.pieces.push_back(piece);
        }
        return saved;
    }
    static std::string Code(const tumblewick::SaveGame& game) {
        return tumblewick::Encode(tumblewick::WriteSaveText(game));
    }
    void WriteText(const std::string& slot, const std::string& text) {
        std::ofstream(folder.path() / (slot + ".json"), std::ios::binary) << text;
    }
    // Waits for pending writes, so the text is what the game last saved and not what stood there
    // before.
    std::string Text(const std::string& slot) {
        FlushSaves();
        return ReadFile(folder.path() / (slot + ".json"));
    }
    /// The files kept aside for slot.
    std::vector<std::string> KeptAside(const std::string& slot) {
        // A list rather than a single name, so a test can also tell that a slot was kept aside
        // just once.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename().string().starts_with(slot + "-broken-"))
                names.push_back(entry.path().filename().string());
        return names;
    }
    /// The message shown within the next seconds that contains fragment, or "".
    std::string Told(std::string_view fragment, double seconds = 2.5) {
        // Looks before it runs each frame, so a message already on screen counts. The default 2.5
        // seconds give about 25 looks. Messages are replaced over time, which is why one look at
        // the end would not do.
        for (double t = 0; t < seconds; t += 0.1) {
            if (Message().find(fragment) != std::string::npos) return Message();
            engine.RunFrame(0.1);
        }
        return "";
    }
    int Pieces() { return game->GetPieceDataCount(); }
};

// The ways a manual save can exist and not load.
struct Damage {
    const char* what;
    // A plain function pointer, so the lambdas below can capture nothing and get the folder as
    // their argument.
    void (*apply)(const std::filesystem::path& folder);
    /// What the player is told of the cause.
    const char* told;
};

void Put(const std::filesystem::path& folder, const std::string& text) {
    std::ofstream(folder / "ManualSave00.json", std::ios::binary) << text;
}

// Each entry pairs a way to spoil the manual save with a fragment of the cause the player must be
// told. A new entry is picked up by the test suite below through the array's size.
const Damage kDamages[] = {
    {"a folder in its place",
     [](const std::filesystem::path& f) {
         // Something is there under the slot's name, yet it cannot be read as a file. It must be
         // treated as a damaged save and not as no save.
         std::filesystem::create_directory(f / "ManualSave00.json");
     },
     "Is a directory"},
    {"cut short between two records",
     [](const std::filesystem::path& f) {
         const std::string text = tumblewick::WriteSaveText(SaveRecoveryTest::Game(10, 1000));
         // Drops the three characters of the last separator. Every record is still whole, so only
         // the check for the closing separator can notice that the text was cut.
         Put(f, tumblewick::Encode(text.substr(0, text.size() - 3)));
     },
     "closing separator"},
    {"nested 47,000 levels deep",
     [](const std::filesystem::path& f) {
         // The brackets balance, 47,000 opened and 47,000 closed, so the depth alone is what the
         // reader has to refuse. It must do so without running out of stack.
         Put(f,
             tumblewick::Encode("-=-" + std::string(47000, '[') + std::string(47000, ']') + "-=-"));
     },
     "nested deeper"},
    {"six dispensers",
     [](const std::filesystem::path& f) {
         std::vector<std::string> six;
         // Names end in 11 to 16, so no two are alike and the number of dispensers is the cause
         // reported.
         for (int i = 1; i <= 6; ++i)
             six.push_back("ID000_TubeTeleporterExit1x1(Clone)" + std::to_string(10 + i));
         Put(f, SaveRecoveryTest::Code(SaveRecoveryTest::Game(10, 1000, six)));
     },
     "6 dispensers"},
};

// The parameter is an index into kDamages, not the entry itself.
class DamagedManualSaveTest : public SaveRecoveryTest, public testing::WithParamInterface<int> {};

// The player's run comes back from the newest copy, and is in the manual slot at once.
TEST_P(DamagedManualSaveTest, IsKeptAsideAndTheNewestCopyRestoredAndWrittenBackAtOnce) {
    const Damage& damage = kDamages[GetParam()];
    SCOPED_TRACE(damage.what);
    // The newest copy by its save time is PreviousAutoSave, not the first autosave.
    WriteText("AutoSave10", Code(Game(700, 2000)));
    WriteText("AutoSave20", Code(Game(600, 1900)));
    // Carries the latest time, 2100 against 2000, 1900 and 1500, and one piece beyond the starter
    // slide, so both points and pieces show which copy was restored.
    WriteText("PreviousAutoSave", Code(Game(800, 2100, {"ID016_TubeSlide4x3(Clone)2"})));
    WriteText("OldAutoSave", Code(Game(500, 1500)));
    damage.apply(folder.path());
    Start();
    EXPECT_FALSE(game->firstTime);
    EXPECT_EQ(Wallet().totalPoints, 800);
    EXPECT_EQ(Pieces(), 2);
    ASSERT_EQ(KeptAside("ManualSave00").size(), 1u);
    // Before any save is due: a crash now still brings the run back.
    EXPECT_EQ(Text("ManualSave00"), Code(Game(800, 2100, {"ID016_TubeSlide4x3(Clone)2"})));
    const std::string told = Told("Restored the autosave PreviousAutoSave");
    EXPECT_NE(told.find(damage.told), std::string::npos) << told;
    // The player is told the name of the file kept aside as well as the cause.
    EXPECT_NE(told.find(KeptAside("ManualSave00")[0]), std::string::npos) << told;
}

// Range leaves out its upper end, so the indexes run from 0 to the last entry.
INSTANTIATE_TEST_SUITE_P(EachDamage, DamagedManualSaveTest,
                         testing::Range(0, static_cast<int>(std::size(kDamages))));

TEST_F(SaveRecoveryTest, WithNothingToRestoreTheDamagedCopiesAreAllKeptAsideBeforeANewGameSaves) {
    WriteText("ManualSave00", "10003" + std::string(600, '*'));
    WriteText("AutoSave10", "10003" + std::string(600, '#'));
    // Even a folder standing in for an autosave has to be moved aside, or it would block the new
    // game's writes to that slot.
    std::filesystem::create_directory(folder.path() / "AutoSave20.json");
    Start();
    EXPECT_TRUE(game->firstTime);
    // With every unreadable copy out of the way, a new game can overwrite nothing of the player's,
    // so saving need not be held back.
    EXPECT_FALSE(Saves().savingHeld());
    EXPECT_EQ(KeptAside("ManualSave00").size(), 1u);
    EXPECT_EQ(KeptAside("AutoSave10").size(), 1u);
    EXPECT_EQ(KeptAside("AutoSave20").size(), 1u);
    // The two slots were filled with different characters, so this also shows that the copy
    // belongs to AutoSave10.
    EXPECT_EQ(ReadFile(folder.path() / KeptAside("AutoSave10")[0]),
              "10003" + std::string(600, '#'));
}

TEST_F(SaveRecoveryTest, PiecesNamedForNoShopEntryAreSkippedWithALogLineAndTheRestLoads) {
    // "_" and "ID000_(Clone)" once matched every shop entry: a piece of each on one spot.
    WriteText("ManualSave00",
              Code(Game(10, 1000,
                        {"_", "ID000_(Clone)", "ID099_TubeSlide4x2(Clone)3",
                         "ID002_TubeSlide4x2(Clone)", "ID016_TubeSlide4x3(Clone)4"})));
    Start();
    EXPECT_EQ(Wallet().totalPoints, 10);
    // Game adds the starter slide to the five names, making six. Only it and the ID016 piece load:
    // "ID002_TubeSlide4x2(Clone)" has a shop entry's name but no number after it, and it is
    // skipped with the other three.
    EXPECT_EQ(Pieces(), 2);
    const std::vector<std::string> names = game->GetPieceNames();
    EXPECT_EQ(names, (std::vector<std::string>{"ID002_TubeSlide4x2(Clone)1",
                                               "ID016_TubeSlide4x3(Clone)4"}));
    // No spawner may come from "ID000_(Clone)", whose number is that of the dispenser but whose
    // name is not.
    EXPECT_EQ(game->registry.numSpawners, 0);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"Skipped a saved piece", "\"_\""}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"Skipped a saved piece", "ID000_(Clone)"}));
}

TEST_F(SaveRecoveryTest, SavingThatFailsIsToldOnceRemindedEveryFewMinutesAndToldWhenItWorksAgain) {
    Start();
    Run(5.2);
    FlushSaves();
    // Refuses every file, not just the manual slot, so no save of any kind gets through.
    Saves().files()->SetWriteFault([](std::string_view) { return "No space left on device"; });
    int failing = 0, reminders = 0, again = 0;
    std::string seen;
    std::string last;
    // Six and a half minutes of failing saves, then one that works. Each frame waits for the
    // writer, so that a slow disk cannot move what the frame after a save sees.
    for (double t = 0; t < 400; t += 0.1) {
        engine.RunFrame(0.1);
        FlushSaves();
        // Counts a message only when it changes, so one that stays up over many frames adds one.
        // An empty message in between resets last, and the same text shown again would be counted
        // again.
        if (Message() == last) continue;
        last = Message();
        failing += last.starts_with("Your game could not be saved:\nNo space left on device");
        reminders += last.starts_with("Your game still cannot be saved:\nNo space left");
    }
    // Lets writes under way finish before the fault is removed; the first success then belongs to
    // the loop below.
    FlushSaves();
    Saves().files()->SetWriteFault(nullptr);
    for (double t = 0; t < 30; t += 0.1) {
        engine.RunFrame(0.1);
        FlushSaves();
        if (Message() == last) continue;
        last = Message();
        again += last == "Your game is saved again.";
        seen += last + "|";
    }
    EXPECT_EQ(failing, 1);
    // Two reminders fit into the 400 seconds, besides the first message. More would mean nagging
    // at each failed save.
    EXPECT_EQ(reminders, 2);
    EXPECT_EQ(again, 1) << seen;
}

TEST_F(SaveRecoveryTest, AMetaSaveThatCannotBeWrittenIsNotTriedAgainEverySave) {
    Start();
    auto* meta = tumblewick::CrossSceneScript::Instance;
    ASSERT_NE(meta, nullptr);
    // The meta save's file cannot be replaced while a folder stands in its way.
    std::filesystem::remove(folder.path() / "MetaSave00.json");
    // The temporary can still be written here, but a file cannot be renamed over a folder, so it
    // is the last step of the write that fails.
    std::filesystem::create_directory(folder.path() / "MetaSave00.json");
    meta->jsonString.clear();
    // Lines logged up to now are left out, so the count covers the next 60 seconds only.
    const size_t before = log.lines.size();
    Run(60);
    size_t failures = 0;
    std::string told;
    for (size_t i = before; i < log.lines.size(); ++i)
        if (log.lines[i].text.starts_with("Failed to Save: cannot write MetaSave00")) {
            ++failures;
            told += log.lines[i].text + "\n";
        }
    // Many saves fall due within 60 seconds. One failure in the log shows that the first attempt
    // was not repeated at each of them.
    EXPECT_EQ(failures, 1u) << told;
}

TEST_F(SaveRecoveryTest, TheHelpPanelPreviewsABigSaveCodeAndCopiesItWhole) {
    std::vector<std::string> many;
    // 2 to 199 makes 198 names, and the starter slide added by Game brings the total to 199.
    for (int i = 2; i < 200; ++i) many.push_back("ID016_TubeSlide4x3(Clone)" + std::to_string(i));
    tumblewick::SaveGame big = Game(10, 1000, many);
    // Replaces the single row with a grid, which would otherwise reach x 1980. Forty pieces go in
    // a row from x -80 to 76, and the whole-number division i / 40 lifts each row by 8: piece 199
    // of index 198 lands at x 72, y 32.
    for (size_t i = 0; i < big.pieces.size(); ++i)
        big.pieces[i].Position = {static_cast<float>(i % 40) * 4 - 80,
                                  static_cast<float>(i / 40) * 8};
    WriteText("ManualSave00", Code(big));
    Start();
    ASSERT_EQ(Pieces(), 199);
    game->PopUpPanel("Help Panel", true);
    auto& field = Get<engine::InputField>(std::string(kHelpPanel) + "/Save File Text");
    EXPECT_LT(field.text().size(), 40u) << field.text();
    Get<engine::Button>(std::string(kHelpPanel) + "/Copy Button").onClick.Raise();
    const std::string whole = engine.Service<engine::Application>().clipboard();
    // The preview is rebuilt from the clipboard's text, which ties the short text shown to the
    // very code that was copied.
    EXPECT_EQ(field.text(), tumblewick::SaveCodePreview(whole));
    const SaveTextReading copied =
        game->ReadGameData(tumblewick::saveStringAnalysis(tumblewick::StripExportMarkers(whole)));
    ASSERT_EQ(copied.outcome, SaveTextReading::Outcome::Read) << copied.problem;
    // All 199 pieces come back from the clipboard, so nothing was cut off on the way through the
    // field.
    EXPECT_EQ(copied.game.pieces.size(), 199u);
}

}  // namespace
