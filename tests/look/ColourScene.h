#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSession.h"
#include "core/GameScript.h"
#include "core/HelpTextLauncherScript.h"
#include "engine/platform/Clocks.h"
#include "engine/scene/Engine.h"
#include "look/ColorScript.h"
#include "look/MeldedBackground.h"
#include "services/GameContent.h"
#include "services/SaveFolder.h"
#include "tests/engine/platform/TestSupport.h"

namespace colours_test {

/// The real game scene on a calendar clock that moves only when told, saving into a temporary
/// folder.
class ColourSceneTest : public testing::Test {
protected:
    static constexpr int64_t kNow = 1'766'000'000;

    /// Loads the game scene and runs its first frames: start-up, the first late step and the
    /// first load.
    void Start() {
        auto loaded = session.Load();
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        game = *loaded;
        colors = tumblewick::ColorScript::i(engine);
        background = engine.FindObjectOfType<tumblewick::MeldedBackground>();
        ASSERT_NE(colors, nullptr);
        ASSERT_NE(background, nullptr);
        Run(0.2);
    }

    /// Runs frames of frameSeconds until about seconds of game time have passed.
    void Run(double seconds, double frameSeconds = 0.1) {
        for (double t = 0; t < seconds - 1e-9; t += frameSeconds) engine.RunFrame(frameSeconds);
    }

    /// The bonus pieces on the field now.
    std::vector<engine::GameObject*> BonusPieces() const {
        return engine.FindGameObjectsWithTag("bonusTag");
    }

    /// The help message shown now, or "" when none is.
    std::string Message() const {
        const std::string* text = game->helpText ? game->helpText->shownText() : nullptr;
        return text ? *text : "";
    }

    platform_test::LogCapture log;
    platform_test::TempFolder folder;
    engine::ManualWallClock clock{kNow};
    tumblewick::GameSession session{folder.path(), {.wallClock = &clock}};
    engine::Engine& engine = session.engine;
    tumblewick::GameScript* game = nullptr;
    tumblewick::ColorScript* colors = nullptr;
    tumblewick::MeldedBackground* background = nullptr;
};

}  // namespace colours_test
