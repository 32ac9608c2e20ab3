#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class CanvasScaler;
}

namespace tumblewick {

class GameScript;

/// Gives the desktop its own interface sizes, news, zoom-out limit and Twitch features in the
/// first frame, and switches itself off on phones and tablets.
class PlatformSwitch final : public engine::Component {
public:
    /// The zoom-out limit on the desktop, where the window shows more of the field.
    static constexpr float kDesktopZoomOutLimit = 60;

    /// Whether the desktop branch applies (cleared on a mobile platform).
    bool isDesktop = true;
    /// The news shown on phones and tablets.
    engine::Ref<engine::GameObject> mobileNews;
    /// The news shown on the desktop.
    engine::Ref<engine::GameObject> desktopNews;
    /// The options button that opens the Twitch set-up.
    engine::Ref<engine::GameObject> twitchIntegrationButton;
    /// The main interface's scaler.
    engine::Ref<engine::CanvasScaler> primaryCanvas;
    /// The pop-up windows' scaler.
    engine::Ref<engine::CanvasScaler> popUpCanvas;
    /// The side panels' scaler.
    engine::Ref<engine::CanvasScaler> sideCanvas;
    /// The screen orientation buttons, which a desktop window has no use for.
    engine::Ref<engine::GameObject> mobileScreenSettings;
    /// The controller (found at start when not set).
    engine::Ref<GameScript> gameScript;

    void Start() override;
    void Update() override;

private:
    void ApplyDesktop();
    bool applied_ = false;
};

}  // namespace tumblewick
