#pragma once

#include <gtest/gtest.h>

#include "core/GameScript.h"
#include "economy/Wallet.h"
#include "engine/platform/Clocks.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/platform/TestSupport.h"

namespace economy_test {

/// A wallet beside a bare controller in an empty engine whose calendar clock only moves when
/// the test moves it. The wallet has started; no income tick has run yet.
class WalletTest : public testing::Test {
protected:
    static constexpr int64_t kNow = 1'700'000'000;

    void SetUp() override {
        engine::GameObject& camera = engine.CreateObject("Main Camera");
        game = &camera.AddComponent<tumblewick::GameScript>();
        wallet = &camera.AddComponent<tumblewick::Wallet>();
        engine.RunFrame(0);
    }

    /// Runs one frame of the given length.
    void Frame(double seconds) { engine.RunFrame(seconds); }

    /// With a piece on the field, runs frames until the next income tick has run.
    void Tick() {
        wallet->SetPiecesOnField(true);
        wallet->secondTimer = -1;
        Frame(0.1);
    }

    /// Empties the wallet and runs a tick, so the smoothing starts from nothing.
    void Baseline() {
        wallet->SetPoints(0);
        Tick();
    }

    platform_test::LogCapture log;
    engine::ManualWallClock clock{kNow};
    engine::Engine engine{{.wallClock = &clock}};
    tumblewick::GameScript* game = nullptr;
    tumblewick::Wallet* wallet = nullptr;
};

}  // namespace economy_test
