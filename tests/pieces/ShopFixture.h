#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameScript.h"
#include "economy/Wallet.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "pieces/ButtonScript.h"
#include "pieces/SlideScript.h"
#include "pieces/UIBuilder.h"
#include "tests/core/GameSceneFixture.h"

namespace shop_test {

/// The game scene with its shop built and the first load done, on an empty field.
class ShopTest : public core_test::GameSceneTest {
protected:
    using GameSceneTest::GameSceneTest;

    void SetUp() override { BuildShop(); }
    void UseSetUpScene() {
        GameSceneTest::UseSetUpScene();
        builder = engine.FindObjectOfType<tumblewick::UIBuilder>();
        wallet = game->gameObject().GetComponent<tumblewick::Wallet>();
    }

    /// Starts the scene (under sceneName) and runs it until the shop builder has finished.
    void BuildShop(const std::string& sceneName = kScene) {
        Load(sceneName);
        builder = engine.FindObjectOfType<tumblewick::UIBuilder>();
        ASSERT_NE(builder, nullptr);
        for (int frame = 0; frame < 200 && !builder->finished(); ++frame) engine.RunFrame(0.1);
        ASSERT_TRUE(builder->finished());
        Run(0.3);  // the first load
        wallet = game->gameObject().GetComponent<tumblewick::Wallet>();
        ASSERT_NE(wallet, nullptr);
    }

    /// The shop entry of a type code.
    tumblewick::ButtonScript& Entry(const std::string& code) {
        engine::GameObject* button = game->GetButton(code);
        if (!button) throw std::runtime_error("no shop button for " + code);
        return *button->GetComponent<tumblewick::ButtonScript>();
    }

    /// The placed pieces of a type, in the order they were bought.
    std::vector<tumblewick::SlideScript*> Pieces(const std::string& code) {
        std::vector<tumblewick::SlideScript*> found;
        for (engine::GameObject* o : engine.FindGameObjectsWithTag("slideTag"))
            if (o->name().rfind(code, 0) == 0)
                if (auto* slide = o->GetComponent<tumblewick::SlideScript>())
                    found.push_back(slide);
        return found;
    }

    /// What one tap purchase of the type cost.
    double Buy(const std::string& code) {
        double before = wallet->totalPoints;
        Entry(code).SpawnMe();
        engine.RunFrame(0.1);
        return before - wallet->totalPoints;
    }

    /// The level text and the price text of a type's button, as shown after this frame.
    std::string LevelText(const std::string& code) { return Entry(code).upgradeText->text; }
    std::string PriceText(const std::string& code) { return Entry(code).buyText->text; }

    // --- The pointer, in the interface's logical pixels ------------------------------------

    engine::InputState& Input() { return engine.Service<engine::Input>().state(); }
    void Pointer(engine::Vec2 at, int button = -1) {
        engine::Vec2 pixels = engine.Service<engine::EventSystem>().ToInputPixels(at);
        Input().BeginFrame();
        Input().InjectMouseMove(pixels.x, pixels.y);
        if (button >= 0) Input().InjectMouseButton(0, button == 1);
        engine.RunFrame(0.02);
    }
    void Press(engine::Vec2 at) { Pointer(at, 1); }
    void MoveTo(engine::Vec2 at) { Pointer(at); }
    void Release(engine::Vec2 at) { Pointer(at, 0); }

    tumblewick::UIBuilder* builder = nullptr;
    tumblewick::Wallet* wallet = nullptr;
};

}  // namespace shop_test
