/*
 * Runs one shop entry from pricing to refund. Start finds the camera, wallet, texts and spawner,
 * then prices the entry. A purchase spends the current price, steps it up and spawns the piece; a
 * refund steps the price back and returns that amount. Recreating a saved piece repeats the price
 * step without spending. The wallet's points event and each purchase lead to CheckAfford, which
 * compares the wallet with both prices and switches the overlays. The dispenser's text depends on
 * a count of placed pieces, so it is requested by a flag and written in LateUpdate.
 */
#include "pieces/ButtonScript.h"

#include "economy/Wallet.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "pieces/Catalogue.h"
#include "pieces/Dispenser.h"
#include "pieces/PieceEditing.h"
#include "pieces/PieceSpawner.h"
#include "pieces/ShopPrices.h"
#include "pieces/SlideScript.h"
#include "services/GamePanels.h"
#include "services/PointerInput.h"
#include "services/UiSounds.h"

namespace tumblewick {

// One event serves the entries of all types, so the type code travels with the level.
engine::Event<const std::string&, int> ButtonScript::Upgrader;

bool ButtonScript::Is(std::string_view code) const {
    return TypeCode(gameObject().name()) == code;
}

void ButtonScript::Start() {
    mainCam = engine::Camera::Main(engine());
    if (mainCam) wallet = mainCam->gameObject().GetComponent<Wallet>();
    std::vector<engine::Text*> texts;
    gameObject().GetComponentsInChildren<engine::Text>(texts, true);
    kidTexts.assign(texts.begin(), texts.end());
    for (engine::Text* text : texts) {
        // If several texts match the same case, the last one found is kept.
        if (Contains(text->gameObject().name(), "Purchase"))
            buyText = text;
        else
            upgradeText = text;
    }
    PieceSpawner = engine().FindWithTag("spawnerTag");
    // The member PieceSpawner hides the class of that name here, so the class has to be qualified.
    if (PieceSpawner) pSpawner = PieceSpawner->GetComponent<tumblewick::PieceSpawner>();
    // "ID000_x" gives "ID000"; a name without "_" is taken whole, because substr then gets npos as
    // its length.
    passingName = gameObject().name().substr(0, gameObject().name().find('_'));
    // Must be set before the CheckAfford call below, which returns at once while it is false.
    started_ = true;
    PriceUpdate(false);
    UpdateBuyText();
    UpdateUpgradeText();
    // CheckAfford touches an overlay only when its flag changes. Dimming both first makes flags
    // and overlays agree, whatever look the scene started with.
    SetBuyAffordance(false);
    SetUpgradeAffordance(false);
    CheckAfford();
}

void ButtonScript::OnEnable() {
    // Points events can arrive before Start has run; CheckAfford ignores them through started_.
    Wallet::PointsCheck.Subscribe(this, &ButtonScript::CheckAfford);
}

void ButtonScript::OnDisable() {
    Wallet::PointsCheck.Unsubscribe(this);
}

// --- Prices -----------------------------------------------------------------------------------

void ButtonScript::PriceUpdate(bool sandbox) {
    // Repeated pricing must not double the base points again: it always starts from the value
    // the entry had before it was first priced.
    if (!initialBasePoints_) initialBasePoints_ = basePoints;
    // A demo scene keeps its own price even when sandbox is set, so its button shows an amount and
    // not "Free".
    free_ = sandbox && !IsDemoScene(engine().activeSceneName());
    if (sandbox || IsDemoScene(engine().activeSceneName())) {
        if (IsDemoScene(engine().activeSceneName())) {
            // baseBuyPrice is set as well, so ResetBuyPrice comes back to the demo price.
            basePoints = buyPrice = upgradePrice = baseBuyPrice = kDemoPrice;
        } else {
            // The upgrade price, base points and baseBuyPrice keep the values they had.
            buyPrice = 0;
        }
        UpdateBuyText();
        return;
    }
    ApplyPriceTiers();
    baseBuyPrice = buyPrice;
    UpdateBuyText();
}

// There is no early exit: when several tiers match the name, the last one in the table decides. A
// tier without base points goes back to the entry's initial value, not to that of an earlier
// match.
void ButtonScript::ApplyPriceTiers() {
    double points = *initialBasePoints_;
    for (const PriceTier& tier : PriceTiers()) {
        if (!Contains(gameObject().name(), tier.match)) continue;
        buyPrice = tier.buyPrice;
        upgradePrice = tier.upgradePrice;
        points = tier.basePoints ? *tier.basePoints : *initialBasePoints_;
    }
    // Starting from an initial value of 3 this gives 6, and 6 again on each later pricing, since
    // points is not read from basePoints.
    basePoints = points * 2;
}

void ButtonScript::SetUpgradePoints(int upgrade, double price) {
    upgradePoints = upgrade;
    upgradePrice = price;
    UpdateUpgradeText();
}

void ButtonScript::SetUpgradePrice(double upgrade) {
    upgradePrice = upgrade;
    UpdateUpgradeText();
}

// --- Buying -----------------------------------------------------------------------------------

int ButtonScript::Dispensers() const {
    const PieceEditing* editing = FindPieceEditing(engine());
    return editing ? editing->NumOfSpawners() : 0;
}

int ButtonScript::StarterSlides() const {
    const PieceEditing* editing = FindPieceEditing(engine());
    return editing ? editing->NumOfFirstPiece() : 0;
}

PriceStep ButtonScript::Step() const {
    if (Is(kDispenserCode)) return PriceStep::Dispenser;
    if (Is(kStarterSlideCode)) return PriceStep::StarterSlide;
    return PriceStep::Doubling;
}

// Only dispensers and starter slides are counted; the doubling types need no count.
int ButtonScript::Owned() const {
    if (Is(kDispenserCode)) return Dispensers();
    if (Is(kStarterSlideCode)) return StarterSlides();
    return 0;
}

DispenserPricing ButtonScript::Dispensing() const {
    return {maxSpawners, secondSpawnerPrice, spawnerUpgradeMult};
}

// owned is the count including the new piece. A buyer passes Owned() + 1 and a recreated piece
// Owned(), so the third dispenser gives 3 either way.
void ButtonScript::PriceAdded(int owned) {
    buyPrice = PriceAfterAdding(Step(), buyPrice, owned, Dispensing());
    if (Is(kDispenserCode)) UpdateUpgradeText();
}

void ButtonScript::SpawnMe() {
    SpawnMe(false);
}

bool ButtonScript::SpawnMe(bool dragged) {
    PieceEditing* editing = FindPieceEditing(engine());
    // Checked before SpendPoints, so a refused dispenser costs nothing.
    if (Is(kDispenserCode) && editing && !editing->CanSpawn()) return false;
    // The price is spent before PriceAdded replaces it with the price of the next piece.
    if (!wallet || !wallet->SpendPoints(buyPrice)) return false;
    // The new piece is not counted yet.
    PriceAdded(Owned() + 1);
    if (editing) {
        mainColor = editing->GetMainColor();
        shadeColor = editing->GetShadeColor();
        highlightColor = editing->PieceHighlight();
    }
    if (pSpawner)
        pSpawner->SpawnPiece(passingName, false,
                             dragged ? PointerWorldPosition() : CameraPosition(), thisScale, 1, 1,
                             1, false, mainColor, highlightColor, shadeColor, dragged);
    AfterPurchase();
    AudioCall(engine(), "blip");
    return true;
}

engine::Vec3 ButtonScript::CameraPosition() const {
    if (!mainCam) return {};
    engine::Vec3 at = mainCam->gameObject().position();
    return {at.x, at.y, 0};
}

// The z is set to 0 to put the piece on the field's plane instead of at the camera's depth.
// Without pointer input the piece appears at the camera.
engine::Vec3 ButtonScript::PointerWorldPosition() const {
    if (!mainCam) return {};
    auto* input = mainCam->gameObject().GetComponent<PointerInput>();
    if (!input) return CameraPosition();
    engine::Vec3 world = mainCam->ScreenToWorldPoint(input->GetInputPosition());
    return {world.x, world.y, 0};
}

void ButtonScript::SpawnPiece(const std::string& name, bool loaded, int up1, int up2, int up3,
                              bool spawnRNG, engine::Vec3 position, engine::Vec3 scale,
                              engine::Color mainCol, engine::Color highCol, engine::Color shdCol) {
    if (pSpawner)
        pSpawner->SpawnPiece(name, loaded, position, scale, up1, up2, up3, spawnRNG, mainCol,
                             highCol, shdCol, false);
    // The counts already include the recreated piece.
    PriceAdded(Owned());
    AfterPurchase();
}

void ButtonScript::AfterPurchase() {
    UpdateBuyText();
    // Spending happened while the old price stood, so affordability is checked again with the new
    // one. With 150 points left and a price gone from 100 to 200, the buy overlay dims.
    CheckAfford();
    if (GamePanels* panels = FindGamePanels(engine())) panels->CheckMaxBallUpgradeAffordance();
}

// --- Upgrading and refunding ------------------------------------------------------------------

void ButtonScript::Upgrade() {
    if (!wallet || !wallet->SpendPoints(upgradePrice)) return;
    // With a price of 100 and a factor of 2, this upgrade costs 100 and the next 200.
    upgradePrice *= upgradeFactor;
    upgradePoints += 1;
    // Raised after the level has risen, so listeners receive the new level.
    if (engine().FindWithTag("slideTag")) Upgrader.Raise(passingName, upgradePoints);
    UpdateUpgradeText();
}

void ButtonScript::Refund(SlideScript& passedSlide) {
    // The deleted piece is still counted.
    buyPrice = PriceAfterRemoving(Step(), buyPrice, Owned() - 1, Dispensing());
    int64_t extra = 0;
    if (Is(kDispenserCode)) {
        // What its marble-limit levels cost comes back too; its rate levels do not.
        engine::GameObject* child = passedSlide.gameObject().FindChild("BallSpawningChild");
        if (auto* dispenser = child ? child->GetComponent<Dispenser>() : nullptr)
            extra = dispenser->GetUpgradeCosts();
    }
    if (wallet) {
        wallet->RefundPoints(buyPrice);
        wallet->RefundPoints(static_cast<double>(extra));
        wallet->RefundOffset(buyPrice);
        wallet->RefundOffset(static_cast<double>(extra));
    }
    UpdateBuyText();
}

// --- Texts and overlays -----------------------------------------------------------------------

void ButtonScript::UpdateBuyText() {
    // Sold out is tested first, so it leaves the text empty even under free pricing.
    if (buyText)
        buyText->text = buyPrice == kSoldOut ? ""
                        : free_              ? "Free"
                                             : "$" + Wallet::shortNotation(buyPrice);
    if (upgradeText && Is(kDispenserCode)) lateUpdateText = true;
}

void ButtonScript::UpdateUpgradeText() {
    if (!upgradeText) return;
    if (Is(kDispenserCode))
        lateUpdateText = true;
    else if (Is(kGoalCode) || IsFunCode(TypeCode(gameObject().name())))
        upgradeText->text = "";
    else
        upgradeText->text = "Level " + std::to_string(upgradePoints);
}

// Several requests in one frame lead to one count. With 5 allowed and 2 placed the text is "3
// Left"; with more placed than allowed the old text stays.
void ButtonScript::LateUpdate() {
    if (!lateUpdateText) return;
    lateUpdateText = false;
    int placed = Dispensers();
    if (upgradeText && maxSpawners >= placed)
        upgradeText->text = std::to_string(maxSpawners - placed) + " Left";
}

void ButtonScript::CheckAfford() {
    if (!started_ || !mainCam || !wallet) return;
    // A total equal to the price counts as affordable.
    double total = wallet->totalPoints;
    if (affordBuy && total < buyPrice) SetBuyAffordance(false);
    if (!affordBuy && total >= buyPrice) SetBuyAffordance(true);
    if (affordUpgrade && total < upgradePrice) SetUpgradeAffordance(false);
    if (!affordUpgrade && total >= upgradePrice) SetUpgradeAffordance(true);
    if (Is(kDispenserCode)) UpdateUpgradeText();
}

// part names the child that holds the overlay, as in "Purchaser/Affordance". A button without that
// overlay is left as it is, while the callers still update their flag.
void ButtonScript::SetOverlayAlpha(const char* part, float alpha) {
    engine::GameObject* overlay = gameObject().FindChild(std::string(part) + "/Affordance");
    if (!overlay) return;
    if (auto* image = overlay->GetComponent<engine::UiImage>())
        image->color = image->color.WithAlpha(alpha);
}

void ButtonScript::SetBuyAffordance(bool afford) {
    SetOverlayAlpha("Purchaser", afford ? 0.0f : kDimAlpha);
    affordBuy = afford;
}

void ButtonScript::SetUpgradeAffordance(bool afford) {
    SetOverlayAlpha("Upgrader", afford ? 0.0f : kDimAlpha);
    affordUpgrade = afford;
}

}  // namespace tumblewick
