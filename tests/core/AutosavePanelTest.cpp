// The autosave panel in the help window: one button per autosave, each loading its own file, laid
// out clear of the window's other controls, and hidden while sandbox mode is on.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "economy/Wallet.h"
#include "engine/render/Rect.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/core/GameSceneFixture.h"

namespace finishing_test {
namespace {

constexpr const char* kHelp = "UI Canvas/Pop Up Panel Canvas/Help Panel";
constexpr const char* kPanel = "UI Canvas/Pop Up Panel Canvas/Help Panel/Autosave Panel";

struct LoadCase {
    const char* button;
    const char* label;
    const char* file;
    double points;
};

// Each case has its own points, so a button that loads another's file shows up as a wrong sum. The
// button's age and the file's number differ: the 15 s button loads AutoSave10.
const std::vector<LoadCase> kLoads = {
    {"15 s Button", "15 s ago", "AutoSave10", 1111},
    {"30 s Button", "30 s ago", "AutoSave20", 2222},
    {"45 s Button", "45 s ago", "AutoSave30", 3333},
    {"Last Run Button", "Last run", "OldAutoSave", 4444},
};

// The comparisons are strict, so rectangles that only share an edge do not overlap: with a at x 0
// and 10 wide and b at x 10, the test 10 < 10 fails.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

class AutosavePanelTest : public core_test::GameSceneTest {
protected:
    using GameSceneTest::GameSceneTest;

    void SetUp() override {
        Start();
        UseSetUpScene();
    }
    void UseSetUpScene() {
        // Every fixture object starts with a null wallet, so it is looked up here, after the base
        // has done its part and game can be used.
        GameSceneTest::UseSetUpScene();
        wallet = game->gameObject().GetComponent<tumblewick::Wallet>();
        ASSERT_NE(wallet, nullptr);
    }
    std::string ButtonPath(const LoadCase& c) { return std::string(kPanel) + "/" + c.button; }

    // Writes the game, holding these points, as the autosave file named file.
    void WriteAutosave(const std::string& file, double points) {
        wallet->totalPoints = points;
        game->SaveNow();
        // The copy below reads the file from disk, so the save has to be flushed before it.
        FlushSaves();
        const std::filesystem::path data =
            engine.Service<tumblewick::SaveFolder>().folder()->Root();
        // Without overwrite_existing the copy would throw if the autosave already existed.
        std::filesystem::copy_file(data / "ManualSave00.json", data / (file + ".json"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    tumblewick::Wallet* wallet = nullptr;
};

SHARED_SCENE_TEST_F(AutosavePanelTest, TheControllerKnowsThePanel) {
    EXPECT_EQ(game->autosavePanel.Get(), &Object(kPanel));
}

SHARED_SCENE_TEST_F(AutosavePanelTest, EachButtonLoadsItsOwnAutosave) {
    for (const LoadCase& c : kLoads) WriteAutosave(c.file, c.points);
    // WriteAutosave leaves the live wallet at the last case's 4444; 5 matches no case, so only a
    // load can bring the expected points.
    wallet->totalPoints = 5;
    Object(kHelp).SetActive(true);
    for (const LoadCase& c : kLoads) {
        SCOPED_TRACE(c.button);
        auto& button = Get<engine::Button>(ButtonPath(c));
        EXPECT_TRUE(button.interactable);
        button.onClick.Raise();
        // The click is given one frame before the points are read.
        engine.RunFrame(0.1);
        EXPECT_DOUBLE_EQ(wallet->totalPoints, c.points);
    }
}

SHARED_SCENE_TEST_F(AutosavePanelTest, ButtonsSayHowOldEachSaveIs) {
    for (const LoadCase& c : kLoads)
        EXPECT_EQ(Get<engine::Text>(ButtonPath(c) + "/Text").text, c.label) << c.button;
}

SHARED_SCENE_TEST_F(AutosavePanelTest, ButtonsFitTheHelpWindowClearOfItsOtherControls) {
    Object(kHelp).SetActive(true);
    engine.RunFrame(0.1);
    const engine::Rect window = Get<engine::RectTransform>(kHelp).ScreenRect();
    std::vector<engine::Rect> taken;
    for (const char* other :
         {"Body", "Save File Text", "Copy Button", "Import Button", "Back Button"})
        taken.push_back(Get<engine::RectTransform>(std::string(kHelp) + "/" + other).ScreenRect());
    for (const LoadCase& c : kLoads) {
        SCOPED_TRACE(c.button);
        engine::Rect r = Get<engine::RectTransform>(ButtonPath(c)).ScreenRect();
        EXPECT_GE(r.x, window.x);
        EXPECT_GE(r.y, window.y);
        EXPECT_LE(r.x + r.width, window.x + window.width);
        EXPECT_LE(r.y + r.height, window.y + window.height);
        // The list starts with the window's five other controls and grows by each button, so the
        // buttons are held apart from one another too: the first is compared with five rectangles,
        // the fourth with eight.
        for (const engine::Rect& other : taken) EXPECT_FALSE(Overlap(r, other));
        taken.push_back(r);
    }
}

SHARED_SCENE_TEST_F(AutosavePanelTest, SandboxModeHidesThePanelAndLeavingItShowsItAgain) {
    game->sandboxButton->SetIsOn(true);
    // No frame runs between the switch and the check, so the panel has to follow the toggle at
    // once.
    EXPECT_FALSE(Object(kPanel).activeSelf());
    game->sandboxButton->SetIsOn(false);
    EXPECT_TRUE(Object(kPanel).activeSelf());
}

}  // namespace
}  // namespace finishing_test
