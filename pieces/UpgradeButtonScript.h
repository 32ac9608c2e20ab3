#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class AudioSource;
class Button;
class Text;
class UiImage;
}  // namespace engine

namespace tumblewick {

class ButtonScript;
class SlideScript;
class Wallet;

/// The upgrade panel of the selected piece: its level, earnings and upgrade price, and the
/// upgrade button greyed out while the price cannot be paid.
class UpgradeButtonScript final : public engine::Component {
public:
    /// The upgrade button's caption.
    engine::Ref<engine::Text> upgradeText;
    /// The upgrade price line.
    engine::Ref<engine::Text> upgradePoints;
    /// The earnings lines.
    engine::Ref<engine::Text> earningsText;
    /// The wallet (the main camera's when not set).
    engine::Ref<Wallet> wallet;
    /// The cached entry can pay its upgrade.
    bool affordable = false;
    /// Its own audio source, taken at start.
    engine::Ref<engine::AudioSource> aSFX;
    /// The upgrade sound's content path.
    std::string aClip = "SFX/SFX_LevelUp5";
    /// Shop entry of the selected piece's type.
    engine::Ref<ButtonScript> cachedButtonScript;
    /// The selected piece.
    engine::Ref<SlideScript> cachedSlideScript;
    /// The overlay that greys the upgrade button.
    engine::Ref<engine::UiImage> affordanceImage;
    /// The panel's upgrade button; a click runs UpgradePiece.
    engine::Ref<engine::Button> upgradeButton;

    /// Shows the panel for a selected piece and its shop entry.
    void SlideSelected(ButtonScript& buttonScript, SlideScript& slideScript);
    /// Control: buys one level for the cached entry when it is affordable.
    void UpgradePiece();
    /// Greys the upgrade button out unless the cached entry can pay its upgrade.
    void CheckAffordance();

    UpgradeButtonScript();
    ~UpgradeButtonScript() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FindGame();
    void PointsChanged();
};

}  // namespace tumblewick
