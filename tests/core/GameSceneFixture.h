#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameScript.h"
#include "core/HelpTextLauncherScript.h"
#include "core/SaveLoadManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "services/GameContent.h"
#include "services/SaveFolder.h"
#include "tests/engine/platform/TestSupport.h"

namespace core_test {

/// The real "Final Scene" in a fresh engine, saving into a temporary folder.
class GameSceneTest : public testing::Test {
protected:
    static constexpr const char* kScene = "Final Scene";

    GameSceneTest() = default;
    /// Runs on the given calendar clock instead of the system's; it must outlive the test.
    explicit GameSceneTest(engine::WallClock& clock) : engine({.wallClock = &clock}) {}

    /// Loads the scene under sceneName (the content is always the game scene); its components
    /// have awoken but not started.
    void Load(const std::string& sceneName = kScene) {
        engine.Service<tumblewick::SaveFolder>().SetFolder(engine::DataFolder(folder.path()));
        engine::Resources& resources = engine.Service<tumblewick::GameContent>().resources();
        engine.RegisterScene(sceneName, [&resources](engine::Engine& e) {
            auto roots = engine::LoadSceneFromContent(e, resources, kScene);
            ASSERT_TRUE(roots.ok()) << roots.error();
        });
        ASSERT_TRUE(engine.LoadSceneNow(sceneName));
        game = engine.FindObjectOfType<tumblewick::GameScript>();
        ASSERT_NE(game, nullptr);
    }

    /// Loads the scene with its shop builder switched off, so the first load runs on the first
    /// frame after 0.1 s and the save timers count from the start of the scene.
    void LoadWithoutShop(const std::string& sceneName = kScene) {
        Load(sceneName);
        Object("Shop Builder").SetActive(false);
        game->awaitShop = false;
    }

    /// Loads the scene and runs it until the first load has run: the shop is built one button
    /// per frame first, and the load then waits for more than 0.1 s.
    void Start(const std::string& sceneName = kScene) {
        Load(sceneName);
        Run(0.2);
        for (int frame = 0; frame < 200 && !game->firstLoadDone(); ++frame) engine.RunFrame(0.1);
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

    bool SaveExists(const std::string& slot) {
        FlushSaves();
        return std::filesystem::exists(folder.path() / (slot + ".json"));
    }

    platform_test::LogCapture log;
    platform_test::TempFolder folder;
    engine::Engine engine;
    tumblewick::GameScript* game = nullptr;
};

}  // namespace core_test
