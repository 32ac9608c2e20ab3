#pragma once

#include <string>

#include "engine/scene/ObjectSlots.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace tumblewick {

class BallSpawnerScript;
class GameScript;

/// The dispenser sub-panel of the top-right panel, for the selected marble dispenser: its rate
/// slider, randomiser, rate and marble-limit upgrades, and their texts. The central controller
/// owns one; selecting a dispenser hands it over (ShowDispenser).
class DispenserPanel {
public:
    /// Above this limit no further marble-limit level is sold.
    static constexpr int kLastPricedLimit = 9;

    /// The rate upgrade's level line, "Level 2/5".
    static std::string RateLevelText(int level, int limit);
    /// The rate upgrade's price line: "Maximum" at the limit, "Free" in sandbox mode, else
    /// "$" and the price in the wallet's short notation.
    static std::string RatePriceText(int level, int limit, bool sandbox, double price);

    /// Sandbox mode, the wallet and the upgrade sound come from game.
    explicit DispenserPanel(GameScript& game) : game_(game) {}

    /// The dispenser of the selected piece, while a dispenser is selected.
    engine::Ref<BallSpawnerScript> ballSpawner;
    /// The floating dispenser randomiser toggle beside the selection.
    engine::Ref<engine::GameObject> theSpawnRandomizer;
    /// The sub-panel's controls.
    engine::Ref<engine::Slider> theSpawnSlider;
    engine::Ref<engine::Button> theSpawnRateUpgrader;
    engine::Ref<engine::GameObject> theMaxBallUpgrader;
    /// The sub-panel's texts.
    engine::Ref<engine::Text> theBallUpgradeNumberText;
    engine::Ref<engine::Text> theBallLimitText;
    engine::Ref<engine::Text> theBallLimitPriceText;
    engine::Ref<engine::Text> theWordMarbles;
    engine::Ref<engine::Text> theBallsSpawnedNumberText;
    /// The rate upgrade's level ("Level 2/5") and price lines.
    engine::Ref<engine::Text> theRateLevelText;
    engine::Ref<engine::Text> theRatePriceText;

    /// Subscribes to the sub-panel's controls.
    void Wire();
    /// Shows the controls and texts for the dispenser of the selected piece.
    void ShowDispenser(engine::GameObject& selected);
    /// Control (rate slider): the selected dispenser takes the slider's rate.
    void sliderChanged();
    /// Control (randomiser): the selected dispenser takes the toggle's state.
    void spawnRNGChanged();
    /// Control: buys the next rate level of the selected dispenser.
    void upgradeSpawnRate();
    /// Control: buys the next marble-limit level of the selected dispenser.
    void upgradeMaxBallLimit();
    /// The max-marble button looks affordable when the wallet exceeds the limit price.
    void CheckMaxBallUpgradeAffordance();
    /// "+1" below the marble-limit cap, "" at it; also words the limit label.
    std::string GetBallLimitText();
    /// Shows balls as the released count when bsScript is the selected dispenser.
    void UpdateSpawnedBallText(BallSpawnerScript& bsScript, int balls);

private:
    std::string BallLimitPrice() const;
    // Shows the selected dispenser's rate level and the price of the next one.
    void ShowRateUpgrade();

    GameScript& game_;
};

}  // namespace tumblewick
