#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "core/GameScript.h"
#include "core/HelpTextLauncherScript.h"
#include "core/SaveLoadManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "services/GameContent.h"
#include "services/SaveFolder.h"
#include "tests/engine/platform/TestSupport.h"
#include "tests/support/CaseInCopy.h"

namespace core_test {

/// The real "Final Scene" in a fresh engine, saving into a temporary folder.
class GameSceneTest : public testing::Test {
    // A case with a scene of its own ends the one its suite kept for its other cases
    // (CasesFromOneSetUp.h) first: the game's static events would reach both scenes.
    struct OwnScene {
        explicit OwnScene(bool own) {
            if (own) test_support::KeptForSuite().reset();
        }
    } ownScene_;

protected:
    static constexpr const char* kScene = tumblewick::GameSession::kScene;

    GameSceneTest() : ownScene_(true), owned_(std::in_place, folder.path()), session(*owned_) {}
    /// Runs on the given calendar clock instead of the system's; it must outlive the test.
    explicit GameSceneTest(engine::WallClock& clock)
        : ownScene_(true),
          owned_(std::in_place, folder.path(), tumblewick::GameSessionOptions{.wallClock = &clock}),
          session(*owned_) {}
    /// Runs on a session that outlives the test, loaded once for several cases.
    explicit GameSceneTest(tumblewick::GameSession& shared) : ownScene_(false), session(shared) {}

    /// Loads the scene under sceneName (the content is always the game scene); its components
    /// have awoken but not started.
    void Load(const std::string& sceneName = kScene) {
        auto loaded = session.Load(sceneName);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        game = *loaded;
    }

    /// Loads the scene with its shop builder switched off, so the first load runs on the first
    /// frame after 0.1 s and the save timers count from the start of the scene.
    void LoadWithoutShop(const std::string& sceneName = kScene) {
        Load(sceneName);
        Object("Shop Builder").SetActive(false);
        game->awaitShop = false;
    }

    /// Takes up the scene an earlier case's SetUp brought about on a shared session.
    void UseSetUpScene() { game = session.game; }

    /// Loads the scene and runs it until the first load has run: the shop is built one button
    /// per frame first, and the load then waits for more than 0.1 s.
    void Start(const std::string& sceneName = kScene) {
        Load(sceneName);
        ASSERT_TRUE(session.WaitForFirstLoad(0.1)) << "the first load never ran";
    }

    /// Runs frames of frameSeconds until about seconds of game time have passed.
    void Run(double seconds, double frameSeconds = 0.1) {
        for (double t = 0; t < seconds - 1e-9; t += frameSeconds) engine.RunFrame(frameSeconds);
    }

    /// An object of the scene by its path below the "Game" root, active or not.
    engine::GameObject& Object(std::string_view path) {
        engine::GameObject* root = engine.Find("Game");
        engine::GameObject* found = root ? root->FindChild(path) : nullptr;
        if (!found) throw std::runtime_error("no object Game/" + std::string(path));
        return *found;
    }
    template <class T>
    T& Get(std::string_view path) {
        T* found = Object(path).GetComponent<T>();
        if (!found) throw std::runtime_error("no such component on Game/" + std::string(path));
        return *found;
    }

    /// The help message shown now, or "" when none is.
    std::string Message() {
        const std::string* text = game->helpText ? game->helpText->shownText() : nullptr;
        return text ? *text : "";
    }

    /// Waits for the file work the save manager has queued.
    void FlushSaves() {
        if (auto* saves = engine.FindObjectOfType<tumblewick::SaveLoadManager>()) saves->Flush();
    }

    /// Whether the slot's file is in the session's data folder (shared sessions have their own).
    bool SaveExists(const std::string& slot) {
        FlushSaves();
        const engine::DataFolder* data = engine.Service<tumblewick::SaveFolder>().folder();
        return data && data->Exists(slot + ".json");
    }

    platform_test::LogCapture log;
    platform_test::TempFolder folder;

private:
    std::optional<tumblewick::GameSession> owned_;

protected:
    tumblewick::GameSession& session;
    engine::Engine& engine = session.engine;
    tumblewick::GameScript* game = nullptr;
};

}  // namespace core_test
