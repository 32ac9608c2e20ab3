#include <gtest/gtest.h>

#include "economy/Wallet.h"
#include "engine/app/Application.h"
#include "engine/app/FrontEnd.h"
#include "engine/app/GameRunner.h"
#include "engine/platform/Clocks.h"
#include "tests/core/GameSceneFixture.h"

namespace {

// The calendar clock, made before the engine that reads it.
struct CalendarClock {
    engine::ManualWallClock clock{1'766'000'000};
};

// The game scene on a calendar clock that moves only when told.
class MinimiseTest : protected CalendarClock, public core_test::GameSceneTest {
protected:
    MinimiseTest() : GameSceneTest(clock) {}
};

// A window that is shown for a few frames, minimised while the calendar moves on by `away`
// seconds (one 50 ms wait per 5 s), shown again for a few frames, and closed.
class MinimisingWindow final : public engine::FrontEnd {
public:
    MinimisingWindow(engine::ManualWallClock& clock, tumblewick::Wallet& wallet, int away)
        : clock_(clock), wallet_(wallet), awayLoops_(away / 5) {}

    bool BeginFrame(engine::Engine& engine) override {
        engine::Application& app = engine.Service<engine::Application>();
        const int loop = loop_++;
        if (loop == kShown) {
            wallet_.averagePoints = wallet_.oldAverage = 100;  // per 5 s
            wallet_.SetPoints(0);
            timeAtMinimise = engine.time().time;
            app.SetPaused(true);
        } else if (loop > kShown && loop <= kShown + awayLoops_) {
            clock_.Advance(5);
        }
        if (loop == kShown + awayLoops_ + 1) app.SetPaused(false);
        if (loop == 2 * kShown + awayLoops_ + 1) {
            pointsAtClose = wallet_.GetPoints();
            timeAtClose = engine.time().time;
            return false;
        }
        return true;
    }
    void EndFrame(engine::Engine&) override {}
    double NextFrameSeconds() override { return 0.05; }

    double pointsAtClose = -1;
    double timeAtMinimise = 0;
    double timeAtClose = 0;

private:
    static constexpr int kShown = 3;
    engine::ManualWallClock& clock_;
    tumblewick::Wallet& wallet_;
    int awayLoops_;
    int loop_ = 0;
};

TEST_F(MinimiseTest, TimeSpentMinimisedIsCountedOnceWhenTheWindowComesBack) {
    Start();
    game->CloseAllPanels();
    auto* wallet = game->gameObject().GetComponent<tumblewick::Wallet>();
    ASSERT_NE(wallet, nullptr);
    game->SaveNow();  // the time away counts from the last save, as the 5 s saves keep it
    MinimisingWindow window(clock, *wallet, 600);
    engine::RunGame(engine, window, {});
    // Ten minutes away at 100 points per 5 s, doubled by the boost: 240 periods.
    EXPECT_DOUBLE_EQ(window.pointsAtClose, 24000);
    EXPECT_NEAR(window.timeAtClose - window.timeAtMinimise, 3 * 0.05, 1e-9)
        << "the game kept stepping while minimised";
}

}  // namespace
