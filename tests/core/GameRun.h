#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/GameScript.h"
#include "economy/Wallet.h"
#include "engine/platform/DataFolder.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "persistence/PieceData.h"
#include "pieces/ButtonScript.h"
#include "services/GameContent.h"
#include "services/SaveFolder.h"

namespace core_test {

/// The game scene in its own engine on a data folder, run until its first load is done: one
/// launch of the game, as a player starts it.
struct GameRun {
    explicit GameRun(const std::filesystem::path& folder) {
        engine.Service<tumblewick::SaveFolder>().SetFolder(engine::DataFolder(folder));
        engine::Resources& resources = engine.Service<tumblewick::GameContent>().resources();
        engine.RegisterScene("Final Scene", [&resources](engine::Engine& e) {
            ASSERT_TRUE(engine::LoadSceneFromContent(e, resources, "Final Scene").ok());
        });
        EXPECT_TRUE(engine.LoadSceneNow("Final Scene"));
        game = engine.FindObjectOfType<tumblewick::GameScript>();
        for (int frame = 0; frame < 600 && game && !game->firstLoadDone(); ++frame)
            engine.RunFrame(0.1);
    }
    tumblewick::Wallet& wallet() {
        auto* found = game->gameObject().GetComponent<tumblewick::Wallet>();
        if (!found) throw std::runtime_error("no Wallet beside GameScript");
        return *found;
    }
    tumblewick::ButtonScript& Entry(std::string_view code) {
        for (auto& entry : game->buttonScripts)
            if (entry && entry->gameObject().name().starts_with(code)) return *entry;
        throw std::runtime_error("no shop entry " + std::string(code));
    }
    /// Buys a piece through its shop entry, as a tap on its button does: it continues the
    /// selected piece. Every piece is made affordable first.
    const tumblewick::PieceData& Bought(std::string_view code) {
        wallet().totalPoints = 1e30;
        Entry(code).SpawnMe();
        return game->registry.pieceData.back();
    }
    /// Runs frames of 1/60 s for about seconds.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) engine.RunFrame(1.0 / 60);
    }

    engine::Engine engine;
    tumblewick::GameScript* game = nullptr;
};

}  // namespace core_test
