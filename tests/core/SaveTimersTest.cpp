/*
 * Runs the loaded scene through simulated time and checks which save files appear in the test
 * folder, and how the first load treats a good, damaged or absent save. A file meant to be found
 * is written before the scene is brought up. Setting awaitShop holds the first load back until
 * UIBuilt is called, and saving waits for that load. The durations passed to Run and RunFrame add
 * up, so each case steps to just short of a period and then just past it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/Text.h"
#include "persistence/SaveEncoding.h"
#include "persistence/SaveText.h"
#include "pieces/Catalogue.h"
#include "tests/core/GameSceneFixture.h"

namespace {

using core_test::GameSceneTest;

// The temporary stream closes at the end of the statement, so the file is complete before the game
// reads it. Binary mode keeps line ends from being translated.
void WriteSave(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST_F(GameSceneTest, NoManualSaveRunsBeforeTheFirstLoad) {
    LoadWithoutShop();
    game->awaitShop = true;  // a shop that takes long to build
    // Twelve seconds is over twice the manual save's period, so only the missing load can be
    // holding it back.
    Run(12);
    EXPECT_FALSE(game->firstLoadDone());
    EXPECT_FALSE(SaveExists("ManualSave00"));

    game->UIBuilt();
    engine.RunFrame(0.1);
    // The load runs, and the save that is long overdue follows it in the same frame.
    EXPECT_TRUE(game->firstLoadDone());
    EXPECT_TRUE(SaveExists("ManualSave00"));
    // The timer restarts from zero instead of keeping the excess, so a long wait leads to one
    // save, not several in a row.
    EXPECT_FLOAT_EQ(game->saveSlots.saveTime, 0);
}

// The frames add up to 0.05, 0.09 and then 0.11 s, and the load runs only in the last. UIBuilt
// clears dontLoad, and the load sets it again.
TEST_F(GameSceneTest, TheFirstLoadWaitsForMoreThanATenthOfASecond) {
    Load();
    game->awaitShop = true;
    engine.RunFrame(0.05);
    game->UIBuilt();
    EXPECT_FALSE(game->saveSlots.dontLoad);
    engine.RunFrame(0.04);  // 0.09 s counted
    EXPECT_FALSE(game->firstLoadDone());
    engine.RunFrame(0.02);
    EXPECT_TRUE(game->firstLoadDone());
    EXPECT_TRUE(game->saveSlots.dontLoad);
}

TEST_F(GameSceneTest, AFirstRunGreetsThePlayer) {
    Start();
    EXPECT_TRUE(game->firstTime);
    EXPECT_TRUE(Object("UI Canvas/Pop Up Panel Canvas/Startup Panel").activeSelf());
    EXPECT_EQ(Get<engine::Text>("UI Canvas/Pop Up Panel Canvas/Startup Panel/Text").text,
              "Welcome to Tumblewick!\n\nTap the buttons below and drag pieces around so that "
              "marbles roll down slides!");
    EXPECT_EQ(Message(), "") << "the window says it: no help message repeats it";
    // With no save to read, the time of the first run is the engine's clock.
    EXPECT_EQ(game->epocFirstTime, engine.EpochSeconds());
    EXPECT_TRUE(game->GetSFXMute());
}

TEST_F(GameSceneTest, AFoundSaveIsLoadedWithoutTheGreeting) {
    tumblewick::SaveGame saved;
    saved.misc.LastVersion = "1.6";
    for (const auto& entry : tumblewick::BasePage())
        saved.upgrades.push_back({std::string(entry.code), 1, 10});
    for (const auto& entry : tumblewick::FunPage())
        saved.upgrades.push_back({std::string(entry.code), 1, 10});
    saved.misc.EpocTime = engine.EpochSeconds();
    // Far from the engine's present time, so the check below can tell a value read from the save
    // from one newly set.
    saved.misc.FirstEpocTime = 1600000000;
    WriteSave(folder.path() / "ManualSave00.json",
              tumblewick::Encode(tumblewick::WriteSaveText(saved)));
    Start();
    EXPECT_FALSE(game->firstTime);
    EXPECT_EQ(game->loadedVersion, "1.6");
    EXPECT_EQ(game->epocFirstTime, 1600000000);
    // The startup panel reports the time away instead of greeting a new player.
    EXPECT_TRUE(Object("UI Canvas/Pop Up Panel Canvas/Startup Panel").activeSelf());
    EXPECT_THAT(Get<engine::Text>("UI Canvas/Pop Up Panel Canvas/Startup Panel/Text").text,
                testing::StartsWith("While Away, You Earned"));
    EXPECT_EQ(Message(), "Welcome to Tumblewick!");
}

// The failure is logged and the game carries on as a first run.
TEST_F(GameSceneTest, ADamagedSaveIsLoggedAndTreatedAsNone) {
    WriteSave(folder.path() / "ManualSave00.json", "{not json");
    Start();
    EXPECT_TRUE(game->firstTime);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"Load failure detected: ", "ManualSave00"}));
}

// At 4.9 s nothing is written; at 5.1 s the first save is. Another 4.8 s falls short of a second
// period, and 0.4 s more passes it.
TEST_F(GameSceneTest, TheManualSlotIsWrittenEveryFiveSeconds) {
    LoadWithoutShop();
    Run(0.2);
    Run(4.7);
    EXPECT_FALSE(SaveExists("ManualSave00"));
    Run(0.2);
    ASSERT_TRUE(SaveExists("ManualSave00"));
    EXPECT_FALSE(SaveExists("PreviousAutoSave"));  // nothing to keep before the first save
    Run(4.8);
    EXPECT_FALSE(SaveExists("PreviousAutoSave"));
    Run(0.4);
    EXPECT_TRUE(SaveExists("PreviousAutoSave"));  // the second save kept the first
}

// The time runs to 14.9, 15.1 and then 30.3 s: no autosave, the first slot, then the second. The
// third slot stays empty until a later turn.
TEST_F(GameSceneTest, AutosavesRotateEveryFifteenSecondsOutsideSandboxMode) {
    LoadWithoutShop();
    Run(0.2);
    Run(14.7);
    EXPECT_FALSE(SaveExists("AutoSave10"));
    Run(0.2);
    EXPECT_TRUE(SaveExists("BufferSave"));
    EXPECT_TRUE(SaveExists("AutoSave10"));
    EXPECT_FALSE(SaveExists("AutoSave20"));
    Run(15.2);
    EXPECT_TRUE(SaveExists("AutoSave20"));
    EXPECT_FALSE(SaveExists("AutoSave30"));
}

TEST_F(GameSceneTest, InSandboxModeOnlyTheSandboxSlotIsSaved) {
    Start();
    game->sandboxMode = true;
    // Long enough for both the five-second and the fifteen-second period, so the files that stay
    // absent are held back by the mode, not by time.
    Run(16);
    EXPECT_TRUE(SaveExists("ManualSandboxSave00"));
    EXPECT_FALSE(SaveExists("ManualSave00"));
    EXPECT_FALSE(SaveExists("AutoSave10"));
    EXPECT_FALSE(SaveExists("BufferSave"));
}

TEST_F(GameSceneTest, AnOrderlyQuitSaves) {
    Start();
    Run(1);
    // One second is less than the save period, so the file found afterwards can only come from the
    // shutdown.
    ASSERT_FALSE(SaveExists("ManualSave00"));
    engine.Shutdown();
    EXPECT_TRUE(SaveExists("ManualSave00"));
}

TEST_F(GameSceneTest, AQuitBeforeTheFirstLoadWritesNothing) {
    WriteSave(folder.path() / "ManualSave00.json", R"({"version":"1.6"})");
    Load();
    // The load never runs, so the game holds nothing of the player's progress, and a save on
    // quitting would replace the file with an empty game.
    game->awaitShop = true;
    Run(1);
    engine.Shutdown();
    std::ifstream file(folder.path() / "ManualSave00.json");
    std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(text, R"({"version":"1.6"})");  // the player's save is untouched
}

TEST_F(GameSceneTest, WithoutASaveFolderSavesAreRefusedWithAMessage) {
    // The scene is loaded directly instead of through Start or Load, so game has to be filled in
    // by hand.
    engine::Resources& resources = engine.Service<tumblewick::GameContent>().resources();
    ASSERT_TRUE(engine::LoadSceneFromContent(engine, resources, kScene).ok());
    game = engine.FindObjectOfType<tumblewick::GameScript>();
    ASSERT_NE(game, nullptr);
    // Just past the first manual save at five seconds, which is the one refused.
    Run(5.5);
    EXPECT_TRUE(game->firstTime);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"Failed to Save: ", "no save folder"}));
}

}  // namespace
