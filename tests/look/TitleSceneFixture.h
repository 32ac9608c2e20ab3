#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "look/TitleScreenScript.h"
#include "services/GameContent.h"
#include "tests/engine/platform/TestSupport.h"

namespace look_test {

/// The real "Title" scene in a fresh engine; the game scene it leads to is an empty stand-in,
/// so a test sees only whether the title left.
class TitleSceneTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Resources& resources = engine.Service<tumblewick::GameContent>().resources();
        engine.RegisterScene("Title", [&resources](engine::Engine& e) {
            auto roots = engine::LoadSceneFromContent(e, resources, "Title");
            ASSERT_TRUE(roots.ok()) << roots.error();
        });
        engine.RegisterScene(tumblewick::TitleScreenScript::kGameScene, [](engine::Engine&) {});
        ASSERT_TRUE(engine.LoadSceneNow("Title"));
        title = engine.FindObjectOfType<tumblewick::TitleScreenScript>();
        ASSERT_NE(title, nullptr);
    }

    /// One frame of frameSeconds, with a tap (mouse press) in it when tap is set.
    void Frame(bool tap = false, double frameSeconds = 0.1) {
        auto& input = engine.Service<engine::Input>().state();
        input.BeginFrame();
        if (tap) input.InjectMouseButton(0, true);
        engine.RunFrame(frameSeconds);
        input.BeginFrame();
        if (tap) input.InjectMouseButton(0, false);
    }

    bool InGame() const {
        return engine.activeSceneName() == tumblewick::TitleScreenScript::kGameScene;
    }

    /// An object of the scene by its path below the "Game" root.
    engine::GameObject& Object(std::string_view path) {
        engine::GameObject* root = engine.Find("Game");
        engine::GameObject* found = root ? root->FindChild(path) : nullptr;
        if (!found) throw std::runtime_error("no object Game/" + std::string(path));
        return *found;
    }

    platform_test::LogCapture log;
    engine::Engine engine;
    tumblewick::TitleScreenScript* title = nullptr;
};

}  // namespace look_test
