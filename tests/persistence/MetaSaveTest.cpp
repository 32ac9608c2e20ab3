// The meta save kept across scenes and runs: its file, and muting the music before a save loads.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Toggle.h"
#include "persistence/CrossSceneScript.h"
#include "services/GameContent.h"
#include "tests/persistence/SaveSceneTest.h"

namespace {

using platform_test::ReadFile;

// Checks that the music and sound switches are written to the meta save, and that they reach the
// next run and outlive a scene load. The tests start the fixture's game, act on it, then look at
// the file's exact text, the volume on the main camera's audio source, or the static
// CrossSceneScript::Instance. A test that plants its own file does so before Start.
class MetaSaveTest : public persistence_test::SaveSceneTest {
protected:
    // Flushes before reading, so that a save still pending is in the text compared.
    std::string MetaFile() {
        FlushSaves();
        return ReadFile(folder.path() / "MetaSave00.json");
    }
    float MusicVolume(engine::Engine& e) {
        return e.Find("Game/Main Camera")->GetComponent<engine::AudioSource>()->volume();
    }
};

TEST_F(MetaSaveTest, AFreshRunWritesMusicAndSoundOnWithTheFirstSave) {
    Start();
    game->SaveNow();
    EXPECT_EQ(MetaFile(), R"({"MusicVolume":true,"SFXVolume":true})");
    EXPECT_GT(MusicVolume(engine), 0);
}

TEST_F(MetaSaveTest, MusicOffIsWrittenAndMutesTheNextRunBeforeAnyLoad) {
    Start();
    game->MuteMusicButton->SetIsOn(false);
    game->SaveNow();
    EXPECT_EQ(MetaFile(), R"({"MusicVolume":false,"SFXVolume":true})");
    engine.Shutdown();
    // The instance is static: if it survived, the next run could take its mute from memory instead
    // of the file.
    EXPECT_EQ(tumblewick::CrossSceneScript::Instance, nullptr);
    std::filesystem::remove(folder.path() / "ManualSave00.json");  // no save to load

    tumblewick::GameSession next(folder.path());
    auto nextGame = next.Load();
    ASSERT_TRUE(nextGame.ok()) << nextGame.error();
    next.engine.RunFrame(0.01);
    // With no first load done, the silence below has to come from the meta save.
    ASSERT_FALSE((*nextGame)->firstLoadDone());
    EXPECT_EQ(MusicVolume(next.engine), 0);
}

TEST_F(MetaSaveTest, AnUnreadableMetaSaveLeavesBothOn) {
    std::ofstream(folder.path() / "MetaSave00.json") << "{\"MusicVolume\":";
    Start();
    ASSERT_NE(tumblewick::CrossSceneScript::Instance, nullptr);
    EXPECT_TRUE(tumblewick::CrossSceneScript::Instance->musicVolume);
    EXPECT_TRUE(tumblewick::CrossSceneScript::Instance->sfxVolume);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"Load failure detected: ", "MetaSave00.json"}));
}

TEST_F(MetaSaveTest, AnotherSceneWithItsOwnCopyKeepsOnlyTheFirst) {
    Start();
    tumblewick::CrossSceneScript* first = tumblewick::CrossSceneScript::Instance;
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(engine.LoadSceneNow(kScene));
    engine.RunFrame(0.1);
    EXPECT_EQ(tumblewick::CrossSceneScript::Instance, first);
    // Instance could still be the first while a second copy lived on, so the tagged objects are
    // counted too.
    EXPECT_EQ(engine.FindGameObjectsWithTag("crossSceneTag").size(), 1u);
}

}  // namespace
