// The supporter switch in the options window: its state goes into every save and nothing else.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "persistence/SaveText.h"
#include "tests/core/GameSceneFixture.h"

namespace finishing_test {
namespace {

constexpr const char* kOptions = "UI Canvas/Pop Up Panel Canvas/Advanced Options Panel";
constexpr const char* kToggle =
    "UI Canvas/Pop Up Panel Canvas/Advanced Options Panel/Supporter Mode Toggle";

class SupporterModeTest : public core_test::GameSceneTest {
protected:
    void SetUp() override { Start(); }
    // Turns the running game's data into save text and reads that text back, so the flag arrives
    // only if both directions carry it. A failed read is reported but does not stop the test, and
    // the flag returned then says nothing about the switch.
    bool Saved() {
        tumblewick::SaveTextReading reading = game->ReadGameData(game->GetGameData());
        EXPECT_EQ(reading.outcome, tumblewick::SaveTextReading::Outcome::Read) << reading.problem;
        return reading.game.misc.SupporterModeOn;
    }
};

TEST_F(SupporterModeTest, TheSwitchIsTheControllersCheckboxAndStartsOff) {
    // Compares addresses, so the controller must hold this very checkbox and not another one in
    // the same state.
    EXPECT_EQ(game->SupporterModeCheckbox.Get(), &Get<engine::Toggle>(kToggle));
    EXPECT_FALSE(Get<engine::Toggle>(kToggle).isOn());
}

TEST_F(SupporterModeTest, TheSaveFollowsTheSwitch) {
    auto& toggle = Get<engine::Toggle>(kToggle);
    EXPECT_FALSE(Saved());
    toggle.SetIsOn(true);
    EXPECT_TRUE(Saved());
    // Switching back shows that the save takes the present state rather than remembering that the
    // switch was once on.
    toggle.SetIsOn(false);
    EXPECT_FALSE(Saved());
}

TEST_F(SupporterModeTest, EveryControlOfTheOptionsWindowHasItsOwnPlace) {
    Object(kOptions).SetActive(true);
    engine.RunFrame(0.1);
    const engine::Rect window = Get<engine::RectTransform>(kOptions).ScreenRect();
    std::vector<std::pair<std::string, engine::Rect>> placed;
    for (engine::GameObject* child : Object(kOptions).children()) {
        // The screen options hang below the window on purpose.
        if (!child->activeSelf() || child->name() == "MobileScreenOptionsPanel") continue;
        engine::Rect r = child->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_GE(r.y, window.y) << child->name();
        EXPECT_LE(r.y + r.height, window.y + window.height) << child->name();
        // Each control is compared only with those placed before it, which covers every pair once.
        // The strict comparisons let edges touch: spans 0 to 10 and 10 to 20 do not overlap.
        for (const auto& [name, other] : placed)
            EXPECT_FALSE(r.x < other.x + other.width && other.x < r.x + r.width &&
                         r.y < other.y + other.height && other.y < r.y + r.height)
                << child->name() << " overlaps " << name;
        placed.emplace_back(child->name(), r);
    }
}

}  // namespace
}  // namespace finishing_test
