/*
 * Shows what the selected piece earns and what its next level costs, and buys that level on a
 * click. SlideSelected stores the shop entry and the piece, and both the purchase and the greying
 * work from those stored references. Whether the upgrade can be paid is decided by the shop entry;
 * the panel copies that verdict on selection and again at each points event. A purchase shows the
 * same piece again, so the texts and the verdict follow the new level.
 */
#include "pieces/UpgradeButtonScript.h"

#include "economy/Wallet.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "pieces/ButtonScript.h"
#include "pieces/Catalogue.h"
#include "pieces/ShopPrices.h"
#include "pieces/SlideScript.h"
#include "services/GameModes.h"

namespace tumblewick {

// The panel listens for its whole life, hidden or not, so the upgrade button shows the right
// look whenever the panel appears.
UpgradeButtonScript::UpgradeButtonScript() {
    Wallet::PointsCheck.Subscribe(this, &UpgradeButtonScript::PointsChanged);
}

UpgradeButtonScript::~UpgradeButtonScript() {
    // The event belongs to the class and not to one panel, so it would go on calling a destroyed
    // panel that stayed subscribed.
    Wallet::PointsCheck.Unsubscribe(this);
}

// The shop entries hear of the new total in their own order; the cached one must have judged it
// before the panel copies its verdict.
void UpgradeButtonScript::PointsChanged() {
    if (cachedButtonScript) cachedButtonScript->CheckAfford();
    CheckAffordance();
}

void UpgradeButtonScript::Start() {
    aSFX = gameObject().GetComponent<engine::AudioSource>();
    if (upgradeButton) upgradeButton->onClick.Subscribe(this, &UpgradeButtonScript::UpgradePiece);
    FindGame();
}

void UpgradeButtonScript::OnDestroy() {
    if (upgradeButton) upgradeButton->onClick.Unsubscribe(this);
}

// The panel may be asked to show a piece before it was ever shown itself (and started).
void UpgradeButtonScript::FindGame() {
    // A wallet that is already set is kept. When no main camera is found the slot stays empty, and
    // the next call searches again.
    if (wallet) return;
    if (engine::Camera* cam = engine::Camera::Main(engine()))
        wallet = cam->gameObject().GetComponent<Wallet>();
}

void UpgradeButtonScript::SlideSelected(ButtonScript& buttonScript, SlideScript& slideScript) {
    FindGame();
    cachedButtonScript = &buttonScript;
    cachedSlideScript = &slideScript;
    auto show = [this](std::string earnings, std::string caption, std::string price) {
        if (earningsText) earningsText->text = std::move(earnings);
        if (upgradeText) upgradeText->text = std::move(caption);
        if (upgradePoints) upgradePoints->text = std::move(price);
    };
    // The kind of piece is read from the name of its shop button, which UIBuilder starts with the
    // type code.
    const std::string_view entry = TypeCode(buttonScript.gameObject().name());
    const GameModes* modes = FindGameModes(engine());
    if (modes && modes->GetSandboxMode()) {
        show("Sandbox mode\nenabled", "No upgrades", "necessary");
        return;
    }
    // The goal piece and the fun pieces have no level to sell, so they get fixed texts. For the
    // others the earnings come from the piece and the level and price from its entry: basePoints 2
    // with multiPoints 3 shows 2 * 3 * 3 = 18 per marble.
    if (entry == kGoalCode)
        show("Rewards based\non total\nslides used\nper marble", "No upgrades", "available");
    else if (IsFunCode(entry))
        show("This piece\nis just\nfor fun!", "No upgrades", "");
    else
        show("Level " + std::to_string(buttonScript.upgradePoints) + "\n$" +
                 Wallet::shortNotation(slideScript.GetNumbersForBall()) + "\nper marble",
             "Level Up", "$" + Wallet::shortNotation(buttonScript.upgradePrice));
    CheckAffordance();
}

void UpgradeButtonScript::CheckAffordance() {
    if (!cachedButtonScript) return;
    bool afford = cachedButtonScript->affordUpgrade;
    // The image lies over the button, so alpha 0 shows the button in full and kDimAlpha greys it.
    if (affordanceImage)
        affordanceImage->color = affordanceImage->color.WithAlpha(afford ? 0.0f : kDimAlpha);
    affordable = afford;
}

void UpgradeButtonScript::UpgradePiece() {
    // The greying is only a look; this test is what refuses a purchase that cannot be paid.
    if (!affordable || !cachedButtonScript) return;
    cachedButtonScript->Upgrade();
    if (cachedSlideScript) SlideSelected(*cachedButtonScript, *cachedSlideScript);
    if (wallet) wallet->setPointsText();
    const GameModes* modes = FindGameModes(engine());
    // The sound plays only when GetSFXMute returns true and both the audio source and the clip are
    // there. The purchase is already complete by now and does not depend on it.
    if (modes && modes->GetSFXMute() && aSFX)
        if (auto clip = engine().Service<engine::Audio>().clips().Get(aClip))
            aSFX->PlayOneShot(clip, 1);
}

}  // namespace tumblewick
