// The dispenser sub-panel: the selected dispenser's rate slider, randomiser, upgrades and texts.

#include <string>

#include "core/GameScript.h"
#include "core/Shown.h"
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
#include "pieces/SlideScript.h"

namespace tumblewick {

namespace {

// Above this limit no further marble-limit level is sold.
constexpr int kLastPricedLimit = 9;
constexpr const char* kUpgradeNoise = "SFX/SFX_LevelUp5";

// Panel texts are optional; an unassigned one is skipped, so callers need no check of their own.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

engine::Toggle* ToggleOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponentInChildren<engine::Toggle>(true) : nullptr;
}

}  // namespace

// Each control is optional and is wired only when present. The handlers for the slider and the
// toggles drop the value they are handed and read the control itself, so they can also be called
// directly.
void GameScript::WireSelectionControls() {
    if (theSpawnSlider)
        theSpawnSlider->onValueChanged.Subscribe([this](float) { sliderChanged(); }, this);
    if (engine::Toggle* randomiser = ToggleOf(theSpawnRandomizer))
        randomiser->onValueChanged.Subscribe([this](bool) { spawnRNGChanged(); }, this);
    if (theSpawnRateUpgrader)
        theSpawnRateUpgrader->onClick.Subscribe(this, &GameScript::upgradeSpawnRate);
    if (theMaxBallUpgrader)
        if (auto* button = theMaxBallUpgrader->GetComponent<engine::Button>())
            button->onClick.Subscribe(this, &GameScript::upgradeMaxBallLimit);
    if (pieceTab) pieceTab->onClick.Subscribe(this, &GameScript::PiecePanel);
    if (DeleteModeButton)
        DeleteModeButton->onValueChanged.Subscribe([this](bool) { SetDeleteMode(); }, this);
}

// Points the panel at the selected piece's spawner. ballSpawner is stored first because the
// helpers below and the control handlers work through it; if the piece has none, it stays null and
// those handlers return early.
void GameScript::ShowDispenser(SlideScript& selection) {
    SetShown(theMaxBallUpgrader, true);
    for (const auto* text : {&theBallUpgradeNumberText, &theBallLimitText, &theBallLimitPriceText})
        if (*text) (*text)->gameObject().SetActive(true);
    ballSpawner = selection.gameObject().GetComponentInChildren<BallSpawnerScript>(true);
    if (!ballSpawner) return;
    CheckMaxBallUpgradeAffordance();
    // The slider and the randomiser are set without notifying. Otherwise merely selecting a
    // dispenser would run sliderChanged and spawnRNGChanged as if the player had changed them.
    if (theSpawnSlider)
        theSpawnSlider->SetValueWithoutNotify(static_cast<float>(ballSpawner->currentRateLevel));
    if (engine::Toggle* randomiser = ToggleOf(theSpawnRandomizer))
        randomiser->SetIsOnWithoutNotify(ballSpawner->spawnRNG);
    SetText(theBallLimitText, std::to_string(ballSpawner->maxBalls));
    SetText(theBallUpgradeNumberText, GetBallLimitText());
    // GetBallLimitText has just written "Marbles!" into the price text if the limit is past the
    // last priced one, so a price must not replace it. At maxBalls 9 the panel shows "+1" and a
    // price; at 10 this line is skipped and "Marbles!" stays.
    if (ballSpawner->maxBalls <= kLastPricedLimit) SetText(theBallLimitPriceText, BallLimitPrice());
    ShowRateUpgrade();
    ballSpawner->UpdateBallNumDisplay();
}

// Shows the bought level against the highest one, such as "Level 3/10". The maximum is tested
// before sandbox mode, so a fully upgraded dispenser reads "Maximum" there too, not "Free".
void GameScript::ShowRateUpgrade() {
    if (!ballSpawner) return;
    const BallSpawnerScript& spawner = *ballSpawner;
    SetText(theRateLevelText, "Level " + std::to_string(spawner.maxRateLevel) + "/" +
                                  std::to_string(spawner.maxRateLimit));
    if (spawner.maxRateLevel >= spawner.maxRateLimit)
        SetText(theRatePriceText, "Maximum");
    else if (sandboxMode)
        SetText(theRatePriceText, "Free");
    else
        SetText(theRatePriceText,
                "$" + Wallet::shortNotation(static_cast<double>(spawner.GetRateLevelPrice())));
}

// Outside sandbox mode this reads ballSpawner without a check, so callers must make sure it is set
// first.
std::string GameScript::BallLimitPrice() const {
    if (sandboxMode) return "Free";
    return "$" + Wallet::shortNotation(static_cast<double>(ballSpawner->GetBallLimitPrice()));
}

void GameScript::sliderChanged() {
    if (!ballSpawner || !theSpawnSlider) return;
    const float value = theSpawnSlider->value();
    // The slider can be dragged past the bought level, and each pass lowers it by one. With level
    // 3 bought and the slider at 5, it goes to 4, then to 3, and only that last pass reaches
    // ChangeCurrentLevel, with 3.
    if (value > static_cast<float>(ballSpawner->maxRateLevel)) {
        // The lowered value comes back through here until the slider sits on a bought level.
        theSpawnSlider->SetValue(value - 1);
        return;
    }
    ballSpawner->ChangeCurrentLevel(static_cast<int32_t>(value));
}

void GameScript::spawnRNGChanged() {
    engine::Toggle* randomiser = ToggleOf(theSpawnRandomizer);
    // A toggle that was found also proves that theSpawnRandomizer is set, which the lookup of the
    // help component below relies on.
    if (!ballSpawner || !randomiser) return;
    ballSpawner->ToggleRNGSpawn(randomiser->isOn());
    if (auto* help = theSpawnRandomizer->GetComponentInChildren<SpawnRandomizerScript>(true))
        help->SpawnHelpText();
}

// The spawner itself decides whether the upgrade goes through; the level and price texts are
// rewritten in either case.
void GameScript::upgradeSpawnRate() {
    if (!ballSpawner) return;
    ballSpawner->UpgradeSpawnLevel();
    ShowRateUpgrade();
}

// The sound and the points text follow only a successful upgrade, while the labels and the
// button's look are refreshed either way.
void GameScript::upgradeMaxBallLimit() {
    if (!ballSpawner) return;
    if (ballSpawner->UpgradeMaxBalls()) {
        // A true GetSFXMute() lets the sound play here, so read it as effects being on.
        if (GetSFXMute() && sfxSource_)
            if (auto clip = engine().Service<engine::Audio>().clips().Get(kUpgradeNoise))
                sfxSource_->PlayOneShot(clip, 1);
        if (auto* wallet = gameObject().GetComponent<Wallet>()) wallet->setPointsText();
    }
    SetText(theBallLimitText, std::to_string(ballSpawner->maxBalls));
    SetText(theBallLimitPriceText, BallLimitPrice());
    // Must follow the price line above. When the limit goes from 9 to 10, GetBallLimitText
    // replaces the price just written with "Marbles!".
    SetText(theBallUpgradeNumberText, GetBallLimitText());
    CheckMaxBallUpgradeAffordance();
}

// Compares the wallet's points with the next price and passes the answer to the button's look. It
// changes appearance only; the purchase is decided in UpgradeMaxBalls.
void GameScript::CheckMaxBallUpgradeAffordance() {
    if (!ballSpawner) return;
    auto* wallet = gameObject().GetComponent<Wallet>();
    auto* look = theMaxBallUpgrader ? theMaxBallUpgrader->GetComponent<ButtonFXScript>() : nullptr;
    if (wallet && look)
        look->Affordance(wallet->GetPoints() >
                         static_cast<double>(ballSpawner->GetBallLimitPrice()));
}

// Does more than return the label: it also sets the word beside the number and, past the last
// priced limit, overwrites the price text. Call it after writing a price, not before.
std::string GameScript::GetBallLimitText() {
    if (ballSpawner && ballSpawner->maxBalls > kLastPricedLimit) {
        SetText(theWordMarbles, "  Maximum");
        SetText(theBallLimitPriceText, "Marbles!");
        return "";
    }
    SetText(theWordMarbles, " Max Marbles");
    return "+1";
}

void GameScript::UpdateSpawnedBallText(BallSpawnerScript& bsScript, int balls) {
    // Dispensers other than the one on the panel may report too; comparing addresses keeps their
    // counts out of the text.
    if (&bsScript == ballSpawner.Get()) SetText(theBallsSpawnedNumberText, std::to_string(balls));
}

}  // namespace tumblewick
