// A game saved, quit and started again comes back the same.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/SaveLoadManager.h"
#include "economy/Wallet.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "look/ColorScript.h"
#include "look/MeldedBackground.h"
#include "marbles/BallSpawnerScript.h"
#include "persistence/SaveText.h"
#include "pieces/ButtonScript.h"
#include "pieces/SlideScript.h"
#include "services/GameContent.h"
#include "tests/core/GameRun.h"
#include "tests/core/GameSceneFixture.h"

namespace {

using tumblewick::ButtonScript;
using tumblewick::GameScript;
using tumblewick::PieceData;

using core_test::GameRun;

// Plays a game on a temporary folder, shuts it down, starts a second run on the same folder and
// checks that it holds what the first left. The first run sits in a block of its own, so it is
// gone before the next one opens the files; what later checks need is kept outside that block.
// Piece records are turned into one line of text each, so a mismatch prints readably. Other tests
// cover the version a save carries, a dispenser's rate measured by its releases, and the music of
// a saved theme.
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
        // The numbers exercise the rounding of positions, and the negative x scale mirrors the
        // slide.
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
        game.bonus.lastBonusEpoch = bonusEpoch;
        game.bonus.bonusPoses = {engine::Vec3{-7, 4, 0}, engine::Vec3{9, -3, 0}};
        // The bonus pieces switched off: the switch unchecked.
        if (game.bonus.toggleBonus) game.bonus.toggleBonus->SetIsOn(false);
        // Flipped from whatever it starts as, so a restart that fell back to the default would
        // show.
        if (game.BallsGetStuck) game.BallsGetStuck->SetIsOn(!game.BallsGetStuck->isOn());
        if (game.palette.holidayThemeToggle) game.palette.holidayThemeToggle->SetIsOn(true);
        game.gameObject().SetPosition({12, -6, -10});
        // Just the three pieces bought above, in that order, so index 1 further down is the
        // mirrored slide.
        ASSERT_EQ(game.registry.pieceData.size(), 3u);
        // Read back from the save text rather than copied from the live objects, so the comparison
        // is with what a save really holds.
        before = game.ReadGameData(game.GetGameData()).game;
        first.engine.Shutdown();
    }
    GameRun second(folder.path());
    ASSERT_TRUE(second.game && second.game->firstLoadDone());
    GameScript& game = *second.game;
    EXPECT_FALSE(game.firstTime);
    std::vector<std::string> after;
    for (const PieceData& p : game.registry.pieceData) after.push_back(Describe(p));
    // The pieces come back as saved: positions to 2 decimals, halves to even.
    std::vector<std::string> saved;
    for (const PieceData& p : before.pieces) saved.push_back(Describe(p));
    // Comparing whole lists covers the number and order of the pieces as well. Describe prints
    // floats to six decimals, so a smaller difference would pass.
    EXPECT_EQ(after, saved);
    ASSERT_EQ(game.registry.pieceData.size(), 3u);
    // 3.456 is simply nearer to 3.46. 1.125 is exact in binary, so it is a true tie between 1.12
    // and 1.13 and goes to the even digit, 1.12.
    EXPECT_FLOAT_EQ(game.registry.pieceData[1].Position.x, 3.46f);
    EXPECT_FLOAT_EQ(game.registry.pieceData[1].Position.y, 1.12f);
    EXPECT_EQ(game.registry.pieceData[1].Scale.x, -1);
    // The record could be right while the object built from it is not, so the object in the scene
    // must be mirrored too.
    engine::GameObject* flipped = second.engine.Find(game.registry.pieceData[1].Name);
    ASSERT_NE(flipped, nullptr);
    EXPECT_LT(flipped->localScale().x, 0);
    EXPECT_EQ(game.registry.numSpawners, 1);
    EXPECT_EQ(second.wallet().totalPoints, 98765.5);
    EXPECT_EQ(second.wallet().jacks, 3);
    auto upgraded = std::find_if(before.upgrades.begin(), before.upgrades.end(),
                                 [](const auto& upgrade) { return upgrade.Name == "ID003"; });
    ASSERT_NE(upgraded, before.upgrades.end());
    // A level above 1 shows that the upgrades reached the save, which gives the equality below
    // something to prove.
    EXPECT_GT(upgraded->Upgrades, 1);
    EXPECT_EQ(second.Entry("ID003").upgradePoints, upgraded->Upgrades);
    EXPECT_EQ(game.bonus.lastBonusEpoch, bonusEpoch);
    EXPECT_EQ(game.bonus.bonusPoses[1].x, 9);
    if (game.bonus.toggleBonus) {
        EXPECT_FALSE(game.bonus.toggleBonus->isOn());
        EXPECT_TRUE(game.BonusPiecesSwitchedOff());
        EXPECT_TRUE(before.misc.BonusPiecesOn) << "the save keeps its meaning: true means off";
    }
    EXPECT_EQ(game.GetStuckToggle(), before.misc.BallStuckOn);
    EXPECT_EQ(game.gameObject().position().x, 12);
    // The second run writes a save text of its own here, so the theme has to survive both loading
    // and writing again.
    EXPECT_EQ(game.ReadGameData(game.GetGameData()).game.misc.Theme, before.misc.Theme);
}

// Seconds from the load at which a dispenser released its marbles, over seconds of play.
std::vector<double> ReleaseTimes(GameRun& run, const tumblewick::BallSpawnerScript& dispenser,
                                 double seconds) {
    std::vector<double> times;
    // Starts from the present count, so marbles released before the call are not taken for new
    // ones.
    int32_t released = dispenser.num;
    for (double t = 0; t < seconds; t += 1.0 / 60) {
        run.Run(1.0 / 60);
        // Looks once per step, so several releases within one step give a single time, and each
        // time is up to 1/60 s early. The tolerance of 0.05 s on the gap leaves room for that.
        if (dispenser.num != released) times.push_back(t);
        released = dispenser.num;
    }
    return times;
}

TEST(RoundTrip, ARestoredDispenserRunsAtItsSavedRateAndPricesItsNextRateOnFromThere) {
    platform_test::LogCapture log;
    platform_test::TempFolder folder;
    std::string name;
    {
        GameRun first(folder.path());
        ASSERT_TRUE(first.game && first.game->firstLoadDone());
        GameScript& game = *first.game;
        name = first.Bought("ID000").Name;  // selected, so the dispenser panel shows it
        first.Run(0.1);
        ASSERT_TRUE(game.dispenserPanel.theSpawnRateUpgrader && game.dispenserPanel.theSpawnSlider);
        // The two purchases cost 1 and 2, which leaves 97 of the 100.
        first.wallet().SetPoints(100);
        game.dispenserPanel.theSpawnRateUpgrader->onClick.Raise();  // rate level 2 for 1
        game.dispenserPanel.theSpawnRateUpgrader->onClick.Raise();  // rate level 3 for 2
        ASSERT_EQ(first.wallet().GetPoints(), 97);
        // The slider sets Upgrade1, the rate in use, while Upgrade2 holds the highest rate bought.
        // The first may not exceed the second, so level 3 has to be bought before the slider can
        // go there.
        game.dispenserPanel.theSpawnSlider->SetValue(3);
        ASSERT_EQ(game.registry.pieceData.back().Upgrade1, 3);
        ASSERT_EQ(game.registry.pieceData.back().Upgrade2, 3);
        first.engine.Shutdown();
    }
    GameRun second(folder.path());
    ASSERT_TRUE(second.game && second.game->firstLoadDone());
    engine::GameObject* piece = second.engine.Find(name);
    ASSERT_NE(piece, nullptr);
    auto* dispenser = piece->GetComponentInChildren<tumblewick::BallSpawnerScript>();
    ASSERT_NE(dispenser, nullptr);
    // Rate level 3 releases every 2/3 s, as the slider says, not every 2 s.
    const std::vector<double> times = ReleaseTimes(second, *dispenser, 4.5);
    ASSERT_GE(times.size(), 3u);
    // The gap between two later releases is measured, so the wait before the first one does not
    // matter.
    EXPECT_NEAR(times[2] - times[1], 2.0 / 3, 0.05);

    // Buying selected the piece in the first run; here it has to be selected by hand before the
    // panel can show it and sell its next rate.
    second.game->SelectSlide(*piece->GetComponent<tumblewick::SlideScript>());
    EXPECT_EQ(second.game->dispenserPanel.theSpawnSlider->value(), 3);
    // Levels 2 and 3 were bought for 1 and 2: level 4 costs 3.
    second.wallet().SetPoints(100);
    second.game->dispenserPanel.theSpawnRateUpgrader->onClick.Raise();
    // The same 97 as in the first run, but from a single purchase of 3. Prices starting over at 1
    // would leave 99.
    EXPECT_EQ(second.wallet().GetPoints(), 97);
    EXPECT_EQ(second.game->registry.pieceData.back().Upgrade2, 4);
}

TEST(RoundTrip, ASavedHolidayThemePlaysTheHolidayTrackFromTheFirstLoad) {
    platform_test::LogCapture log;
    platform_test::TempFolder folder;
    {
        GameRun first(folder.path());
        ASSERT_TRUE(first.game && first.game->palette.holidayThemeToggle);
        first.game->palette.holidayThemeToggle->SetIsOn(true);
        first.Run(1.5);
        first.engine.Shutdown();
    }
    GameRun second(folder.path());
    ASSERT_TRUE(second.game && second.game->firstLoadDone());
    auto* music = second.game->gameObject().GetComponent<engine::AudioSource>();
    ASSERT_NE(music, nullptr);
    // Looks right at the load, then again after 2 s, in case another track takes over or joins in
    // later.
    for (double after : {0.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << after << " s after the first load");
        second.Run(after);
        std::vector<std::string> playing;
        for (const engine::AudioClipPtr& clip : music->playingClips())
            playing.push_back(clip ? clip->Name() : "none");
        // The whole list is compared, so the ordinary music playing alongside the holiday track
        // would fail as well as replacing it.
        EXPECT_EQ(playing, std::vector<std::string>{"music3"});
    }
}

}  // namespace
