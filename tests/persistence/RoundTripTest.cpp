// A game saved, quit and started again comes back the same.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameContent.h"
#include "core/SaveLoadManager.h"
#include "economy/Wallet.h"
#include "engine/app/Application.h"
#include "engine/ui/Toggle.h"
#include "look/ColorScript.h"
#include "look/MeldedBackground.h"
#include "persistence/SaveText.h"
#include "pieces/ButtonScript.h"
#include "tests/core/GameSceneFixture.h"

namespace {

using tumblewick::ButtonScript;
using tumblewick::GameScript;
using tumblewick::PieceData;

/// The game scene in its own engine, run until its first load is done.
struct GameRun {
    explicit GameRun(const std::filesystem::path& folder) {
        engine.Service<tumblewick::SaveFolder>().SetFolder(engine::DataFolder(folder));
        engine::Resources& resources = engine.Service<tumblewick::GameContent>().resources();
        engine.RegisterScene("Final Scene", [&resources](engine::Engine& e) {
            ASSERT_TRUE(engine::LoadSceneFromContent(e, resources, "Final Scene").ok());
        });
        EXPECT_TRUE(engine.LoadSceneNow("Final Scene"));
        game = engine.FindObjectOfType<GameScript>();
        for (int frame = 0; frame < 600 && game && !game->firstLoadDone(); ++frame)
            engine.RunFrame(0.1);
    }
    tumblewick::Wallet& wallet() {
        auto* found = game->gameObject().GetComponent<tumblewick::Wallet>();
        if (!found) throw std::runtime_error("no Wallet beside GameScript");
        return *found;
    }
    ButtonScript& Entry(std::string_view code) {
        for (auto& entry : game->buttonScripts)
            if (entry && entry->gameObject().name().starts_with(code)) return *entry;
        throw std::runtime_error("no shop entry " + std::string(code));
    }
    const PieceData& Bought(std::string_view code) {
        wallet().totalPoints = 1e30;  // every piece affordable
        Entry(code).SpawnMe();
        return game->pieceData.back();
    }

    engine::Engine engine;
    GameScript* game = nullptr;
};

std::string Describe(const PieceData& p) {
    return p.Name + " at " + std::to_string(p.Position.x) + "," + std::to_string(p.Position.y) +
           " scale " + std::to_string(p.Scale.x) + " up " + std::to_string(p.Upgrade1) +
           std::to_string(p.Upgrade2) + std::to_string(p.Upgrade3) + (p.SpawnRNG ? " rng" : "") +
           " colour " + std::to_string(p.MainColor.r) + "," + std::to_string(p.MainColor.g) + "," +
           std::to_string(p.MainColor.b);
}

TEST(RoundTrip, TheRunningVersionWritesThePieceLayoutItReadsBack) {
    // Saves carry the application's version, and a version older than 1.6 would have its own
    // saves' pieces read in the old layout.
    EXPECT_FALSE(tumblewick::IsOlderVersion(engine::Application::version(), "1.6"))
        << "the application's version " << engine::Application::version()
        << " must be 1.6 or later for the game to read its own saves";
}

TEST(RoundTrip, SavingQuittingAndStartingAgainGivesTheSameGame) {
    platform_test::LogCapture log;
    platform_test::TempFolder folder;
    tumblewick::SaveGame before;
    int64_t bonusEpoch = 0;
    {
        GameRun first(folder.path());
        ASSERT_TRUE(first.game && first.game->firstLoadDone());
        GameScript& game = *first.game;
        // The version test above covers the application's own version.
        if (tumblewick::IsOlderVersion(game.currentVersion, "1.6")) game.currentVersion = "1.7";
        const std::string dispenser = first.Bought("ID000").Name;
        game.PieceChanged(dispenser, 3, 4, 2, true);
        const std::string slide = first.Bought("ID003").Name;
        game.PieceChanged(slide, engine::Vec3{3.456f, 1.125f, 0}, engine::Vec3{-1, 1, 1});
        const std::string wheel = first.Bought("ID015").Name;
        game.PieceChanged(wheel, 2, 1, 1, false);
        game.PieceChanged(wheel, engine::Color{0.2f, 0.3f, 0.4f, 1}, engine::Color{1, 1, 1, 1},
                          engine::Color{0, 0, 0, 1});
        first.Entry("ID003").Upgrade();
        first.Entry("ID003").Upgrade();
        first.wallet().SetJacks(3);
        first.wallet().totalPoints = 98765.5;
        // An hour ago, so the bonus timer does not move the pieces on after the restart.
        bonusEpoch = first.engine.EpochSeconds() - 3600;
        game.lastBonusEpoch = bonusEpoch;
        game.bonusPoses = {engine::Vec3{-7, 4, 0}, engine::Vec3{9, -3, 0}};
        // The bonus pieces switched off: the switch unchecked.
        if (game.toggleBonus) game.toggleBonus->SetIsOn(false);
        if (game.BallsGetStuck) game.BallsGetStuck->SetIsOn(!game.BallsGetStuck->isOn());
        if (game.holidayThemeToggle) game.holidayThemeToggle->SetIsOn(true);
        game.gameObject().SetPosition({12, -6, -10});
        ASSERT_EQ(game.pieceData.size(), 3u);
        before = game.ReadGameData(game.GetGameData()).game;
        first.engine.Shutdown();
    }
    GameRun second(folder.path());
    ASSERT_TRUE(second.game && second.game->firstLoadDone());
    GameScript& game = *second.game;
    EXPECT_FALSE(game.firstTime);
    std::vector<std::string> after;
    for (const PieceData& p : game.pieceData) after.push_back(Describe(p));
    // The pieces come back as saved: positions to 2 decimals, halves to even.
    std::vector<std::string> saved;
    for (const PieceData& p : before.pieces) saved.push_back(Describe(p));
    EXPECT_EQ(after, saved);
    ASSERT_EQ(game.pieceData.size(), 3u);
    EXPECT_FLOAT_EQ(game.pieceData[1].Position.x, 3.46f);
    EXPECT_FLOAT_EQ(game.pieceData[1].Position.y, 1.12f);
    EXPECT_EQ(game.pieceData[1].Scale.x, -1);
    engine::GameObject* flipped = second.engine.Find(game.pieceData[1].Name);
    ASSERT_NE(flipped, nullptr);
    EXPECT_LT(flipped->localScale().x, 0);
    EXPECT_EQ(game.numSpawners, 1);
    EXPECT_EQ(second.wallet().totalPoints, 98765.5);
    EXPECT_EQ(second.wallet().jacks, 3);
    auto upgraded = std::find_if(before.upgrades.begin(), before.upgrades.end(),
                                 [](const auto& upgrade) { return upgrade.Name == "ID003"; });
    ASSERT_NE(upgraded, before.upgrades.end());
    EXPECT_GT(upgraded->Upgrades, 1);
    EXPECT_EQ(second.Entry("ID003").upgradePoints, upgraded->Upgrades);
    EXPECT_EQ(game.lastBonusEpoch, bonusEpoch);
    EXPECT_EQ(game.bonusPoses[1].x, 9);
    if (game.toggleBonus) {
        EXPECT_FALSE(game.toggleBonus->isOn());
        EXPECT_TRUE(game.BonusPiecesSwitchedOff());
        EXPECT_TRUE(before.misc.BonusPiecesOn) << "the save keeps its meaning: true means off";
    }
    EXPECT_EQ(game.GetStuckToggle(), before.misc.BallStuckOn);
    EXPECT_EQ(game.gameObject().position().x, 12);
    EXPECT_EQ(game.ReadGameData(game.GetGameData()).game.misc.Theme, before.misc.Theme);
}

}  // namespace
