/*
 * Keeps the dispenser sub-panel in step with the selected marble dispenser. ShowDispenser stores
 * that dispenser in ballSpawner and fills the controls from it; the handlers subscribed in Wire
 * then pass each change on to it and redraw the texts. An empty ballSpawner means no dispenser is
 * selected, and the handlers then return without effect. Prices and levels come from the
 * dispenser, while sandbox mode, the wallet and sound come from the controller.
 */
#include "core/DispenserPanel.h"

#include "core/GameScript.h"
#include "economy/Wallet.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "marbles/BallSpawnerScript.h"
#include "marbles/SpawnRandomizerScript.h"
#include "pieces/ButtonFXScript.h"

namespace tumblewick {

namespace {

constexpr const char* kUpgradeNoise = "SFX/SFX_LevelUp5";

// An unset text is skipped, so a scene may leave out any of the panel's texts.
void SetPanelText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

engine::Toggle* RandomiserToggle(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponentInChildren<engine::Toggle>(true) : nullptr;
}

}  // namespace

std::string DispenserPanel::RateLevelText(int level, int limit) {
    return "Level " + std::to_string(level) + "/" + std::to_string(limit);
}

// The limit is tested before sandbox mode: level 5 of 5 reads "Maximum" even in sandbox, while
// level 2 of 5 reads "Free" there and shows the price otherwise.
std::string DispenserPanel::RatePriceText(int level, int limit, bool sandbox, double price) {
    if (level >= limit) return "Maximum";
    if (sandbox) return "Free";
    return "$" + Wallet::shortNotation(price);
}

// The slider and toggle handlers ignore the value passed with the event and read the control
// again, so both can also be called directly.
void DispenserPanel::Wire() {
    if (theSpawnSlider)
        theSpawnSlider->onValueChanged.Subscribe([this](float) { sliderChanged(); }, this);
    if (engine::Toggle* randomiser = RandomiserToggle(theSpawnRandomizer))
        randomiser->onValueChanged.Subscribe([this](bool) { spawnRNGChanged(); }, this);
    if (theSpawnRateUpgrader)
        theSpawnRateUpgrader->onClick.Subscribe(this, &DispenserPanel::upgradeSpawnRate);
    if (theMaxBallUpgrader)
        if (auto* button = theMaxBallUpgrader->GetComponent<engine::Button>())
            button->onClick.Subscribe(this, &DispenserPanel::upgradeMaxBallLimit);
}

void DispenserPanel::ShowDispenser(engine::GameObject& selected) {
    if (theMaxBallUpgrader) theMaxBallUpgrader->SetActive(true);
    for (const auto* text : {&theBallUpgradeNumberText, &theBallLimitText, &theBallLimitPriceText})
        if (*text) (*text)->gameObject().SetActive(true);
    // Set before anything below, because the text and price helpers read ballSpawner. A piece
    // without a dispenser leaves it empty.
    ballSpawner = selected.GetComponentInChildren<BallSpawnerScript>(true);
    if (!ballSpawner) return;
    CheckMaxBallUpgradeAffordance();
    // The slider and toggle are filled without notifying; otherwise showing a dispenser would run
    // sliderChanged and spawnRNGChanged as if the player had moved them.
    if (theSpawnSlider)
        theSpawnSlider->SetValueWithoutNotify(static_cast<float>(ballSpawner->currentRateLevel));
    if (engine::Toggle* randomiser = RandomiserToggle(theSpawnRandomizer))
        randomiser->SetIsOnWithoutNotify(ballSpawner->spawnRNG);
    SetPanelText(theBallLimitText, std::to_string(ballSpawner->maxBalls));
    SetPanelText(theBallUpgradeNumberText, GetBallLimitText());
    // GetBallLimitText has just written "Marbles!" into the price text if the limit is past the
    // last priced one. At a limit of 9 the price is shown; at 10 this test keeps "Marbles!" in
    // place.
    if (ballSpawner->maxBalls <= kLastPricedLimit)
        SetPanelText(theBallLimitPriceText, BallLimitPrice());
    ShowRateUpgrade();
    ballSpawner->UpdateBallNumDisplay();
}

void DispenserPanel::ShowRateUpgrade() {
    if (!ballSpawner) return;
    const BallSpawnerScript& spawner = *ballSpawner;
    SetPanelText(theRateLevelText, RateLevelText(spawner.maxRateLevel, spawner.maxRateLimit));
    SetPanelText(theRatePriceText,
                 RatePriceText(spawner.maxRateLevel, spawner.maxRateLimit, game_.sandboxMode,
                               static_cast<double>(spawner.GetRateLevelPrice())));
}

// Outside sandbox mode this uses ballSpawner unchecked, so callers must first make sure one is
// selected.
std::string DispenserPanel::BallLimitPrice() const {
    if (game_.sandboxMode) return "Free";
    return "$" + Wallet::shortNotation(static_cast<double>(ballSpawner->GetBallLimitPrice()));
}

void DispenserPanel::sliderChanged() {
    if (!ballSpawner || !theSpawnSlider) return;
    const float value = theSpawnSlider->value();
    // With level 2 bought and the slider dragged to 5, the value steps through 4 and 3 to 2. Only
    // the innermost call gets past this test and sets the rate; the outer ones return.
    if (value > static_cast<float>(ballSpawner->maxRateLevel)) {
        // The lowered value comes back through here until the slider sits on a bought level.
        theSpawnSlider->SetValue(value - 1);
        return;
    }
    ballSpawner->ChangeCurrentLevel(static_cast<int32_t>(value));
}

void DispenserPanel::spawnRNGChanged() {
    engine::Toggle* randomiser = RandomiserToggle(theSpawnRandomizer);
    if (!ballSpawner || !randomiser) return;
    ballSpawner->ToggleRNGSpawn(randomiser->isOn());
    // theSpawnRandomizer needs no check here, since a toggle could only have been found through
    // it.
    if (auto* help = theSpawnRandomizer->GetComponentInChildren<SpawnRandomizerScript>(true))
        help->SpawnHelpText();
}

void DispenserPanel::upgradeSpawnRate() {
    if (!ballSpawner) return;
    ballSpawner->UpgradeSpawnLevel();
    ShowRateUpgrade();
}

void DispenserPanel::upgradeMaxBallLimit() {
    if (!ballSpawner) return;
    // The sound and the wallet text follow only a purchase that went through; the panel's texts
    // are redrawn either way.
    if (ballSpawner->UpgradeMaxBalls()) {
        game_.PlayEffect(kUpgradeNoise, 1);
        if (auto* wallet = game_.gameObject().GetComponent<Wallet>()) wallet->setPointsText();
    }
    SetPanelText(theBallLimitText, std::to_string(ballSpawner->maxBalls));
    SetPanelText(theBallLimitPriceText, BallLimitPrice());
    // Must come after the price line above: once the last level is bought, this call replaces the
    // price with "Marbles!".
    SetPanelText(theBallUpgradeNumberText, GetBallLimitText());
    CheckMaxBallUpgradeAffordance();
}

// The comparison is strict, so a balance exactly equal to the price still shows the button as not
// affordable.
void DispenserPanel::CheckMaxBallUpgradeAffordance() {
    if (!ballSpawner) return;
    auto* wallet = game_.gameObject().GetComponent<Wallet>();
    auto* look = theMaxBallUpgrader ? theMaxBallUpgrader->GetComponent<ButtonFXScript>() : nullptr;
    if (wallet && look)
        look->Affordance(wallet->GetPoints() >
                         static_cast<double>(ballSpawner->GetBallLimitPrice()));
}

// More than a getter: it also rewrites the limit label and, past the last priced limit, the price
// text. With no dispenser selected it answers "+1".
std::string DispenserPanel::GetBallLimitText() {
    if (ballSpawner && ballSpawner->maxBalls > kLastPricedLimit) {
        SetPanelText(theWordMarbles, "  Maximum");
        SetPanelText(theBallLimitPriceText, "Marbles!");
        return "";
    }
    SetPanelText(theWordMarbles, " Max Marbles");
    return "+1";
}

void DispenserPanel::UpdateSpawnedBallText(BallSpawnerScript& bsScript, int balls) {
    // Any dispenser may report its count; reports from unselected ones are dropped.
    if (&bsScript == ballSpawner.Get())
        SetPanelText(theBallsSpawnedNumberText, std::to_string(balls));
}

}  // namespace tumblewick
