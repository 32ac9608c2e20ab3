#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "economy/PiecePrice.h"
#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace tumblewick {

class PieceSpawner;
class SlideScript;
class Wallet;

/// The shop entry of one piece type, on its shop button: the type's buy and upgrade prices,
/// base points and upgrade level; buying (spending and spawning), recreating saved pieces,
/// upgrading, refunding, and the button's price texts and affordance overlays.
class ButtonScript final : public engine::Component {
public:
    /// A buy price that means the type is sold out (no text is shown).
    static constexpr double kSoldOut = kSoldOutPrice;
    /// An upgrade price no wallet reaches: the type has no upgrades.
    static constexpr double kNoUpgrades = kNoUpgradesPrice;

    /// Raised after an upgrade with the type code and the new level; placed pieces of the type
    /// take the level.
    static engine::Event<const std::string&, int> Upgrader;

    /// Dispensers on the field after which the dispenser is sold out.
    int32_t maxSpawners = 5;
    /// The main camera; affordance checks wait for it.
    engine::Ref<engine::Camera> mainCam;
    /// Price of the second dispenser.
    double secondSpawnerPrice = 50000;
    /// Factor between the prices of later dispensers.
    double spawnerUpgradeMult = 5000;
    /// Buy price before any piece of the type was bought (restored when a save is loaded).
    double baseBuyPrice = 1;
    /// Current buy price.
    double buyPrice = 1;
    /// Current upgrade price.
    double upgradePrice = 1;
    /// Points per marble pass at level 1.
    double basePoints = 1;
    /// The type's upgrade level.
    int32_t upgradePoints = 1;
    /// Factor applied to the upgrade price after each upgrade.
    int32_t upgradeFactor = 2;
    /// Scale given to bought pieces.
    engine::Vec3 thisScale{1, 1, 1};
    /// Colours given to the last bought piece.
    engine::Color mainColor;
    engine::Color highlightColor{0, 0, 0, 1};
    engine::Color shadeColor;
    /// The wallet beside the main camera.
    engine::Ref<Wallet> wallet;
    /// Whether the buy and upgrade overlays show the affordable look.
    bool affordBuy = false;
    bool affordUpgrade = false;
    /// Write the dispensers-left text after this frame's other work.
    bool lateUpdateText = false;
    /// The type code: the button's name up to its first "_".
    std::string passingName;
    /// The object tagged "spawnerTag" and its spawner.
    engine::Ref<engine::GameObject> PieceSpawner;
    engine::Ref<tumblewick::PieceSpawner> pSpawner;
    /// Every text in the button's tree.
    std::vector<engine::Ref<engine::Text>> kidTexts;
    /// The price text (its object name contains "Purchase") and the level text.
    engine::Ref<engine::Text> buyText;
    engine::Ref<engine::Text> upgradeText;

    /// Sets the prices from the price tiers, or the sandbox and demo prices.
    void PriceUpdate(bool sandbox);
    /// Control: buys one piece at the camera.
    void SpawnMe();
    /// Buys one piece at the pointer, already dragged when dragged is set; true if bought.
    bool SpawnMe(bool dragged);
    /// Recreates a saved piece and advances the price as its purchase did, spending nothing.
    void SpawnPiece(const std::string& name, bool loaded, int up1, int up2, int up3, bool spawnRNG,
                    engine::Vec3 position, engine::Vec3 scale, engine::Color mainCol,
                    engine::Color highCol, engine::Color shdCol);
    /// Buys one upgrade level for the type.
    void Upgrade();
    /// Gives back what the most recent purchase of the type cost; called before the piece goes.
    void Refund(SlideScript& passedSlide);

    double GetBuyPrice() const { return buyPrice; }
    double GetUpgradePrice() const { return upgradePrice; }
    double GetBasePoints() const { return basePoints; }
    int GetUpgradePoints() const { return upgradePoints; }
    /// Restores the level and the upgrade price from a save.
    void SetUpgradePoints(int upgrade, double price);
    /// Sets the upgrade price.
    void SetUpgradePrice(double upgrade);
    /// buyPrice = baseBuyPrice, before a save's pieces are recreated.
    void ResetBuyPrice() { buyPrice = baseBuyPrice; }

    /// Shows the buy price ("" when sold out).
    void UpdateBuyText();
    /// Shows the level ("" for the goal and fun pieces; dispensers left for the dispenser).
    void UpdateUpgradeText();
    /// Refreshes both overlays against the wallet; listens to Wallet::PointsCheck.
    void CheckAfford();
    /// Whether the upgrade overlay shows the affordable look.
    bool GetAfford() const { return affordUpgrade; }
    /// Shows the buy overlay's affordable (clear) or unaffordable (dimmed) look.
    void SetBuyAffordance(bool afford);
    /// Shows the upgrade overlay's affordable or unaffordable look.
    void SetUpgradeAffordance(bool afford);

    /// Whether this is the entry of the type with exactly that code ("ID000").
    bool Is(std::string_view code) const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ApplyPriceTiers();
    void AfterPurchase();
    void SetOverlayAlpha(const char* part, float alpha);
    engine::Vec3 CameraPosition() const;
    engine::Vec3 PointerWorldPosition() const;
    int Dispensers() const;
    int StarterSlides() const;
    PriceStep Step() const;
    int Owned() const;
    DispenserPricing Dispensing() const;
    void PriceAdded(int owned);

    std::optional<double> initialBasePoints_;
    bool started_ = false;
    // Sandbox pricing: every piece is free, and the price strip says so.
    bool free_ = false;
};

}  // namespace tumblewick
