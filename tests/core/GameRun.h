#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/GameSession.h"
#include "core/GameScript.h"
#include "economy/Wallet.h"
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
    explicit GameRun(const std::filesystem::path& folder) : session(folder) {
        auto started = session.Start(0.1);
        EXPECT_TRUE(started.ok()) << started.error();
        game = session.game;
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

    tumblewick::GameSession session;
    engine::Engine& engine = session.engine;
    tumblewick::GameScript* game = nullptr;
};

}  // namespace core_test
