#pragma once

#include <optional>
#include <string>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace tumblewick {

class ColorScript;
class GradientBackground;

/// The background controller, on the script object: keeps the middle of the background the
/// blend of its top and bottom, and switches between the colour themes "default" and "xmas".
/// A theme sets the piece palette, the background and marble colours, the marbles' dress and the
/// backdrop effect (light rays or stars), replacing the player's own colours.
class MeldedBackground final : public engine::Component {
public:
    /// The backdrop whose top, middle and bottom colours are the background's three images.
    engine::Ref<GradientBackground> background;
    /// The colours of the last blend.
    engine::Color top{0.447f, 0.58f, 0.647f, 1};
    engine::Color bot{0.933f, 0.976f, 0.796f, 1};
    engine::Color mid{0, 0, 0, 0};
    /// Background colours of the theme last set.
    engine::Color colTop{0, 0, 0, 0};
    engine::Color colBot{0, 0, 0, 0};
    engine::Color colMeld{0, 0, 0, 0};
    /// The default theme's seven colours, in save order.
    engine::Color theCol1{0.42f, 0.68f, 0.42f, 1};
    engine::Color theCol2{0.35f, 0.48f, 0.54f, 1};
    engine::Color theCol3{0.75f, 0.82f, 0.51f, 1};
    engine::Color theTop{0.447f, 0.58f, 0.647f, 1};
    engine::Color theBot{0.933f, 0.976f, 0.796f, 1};
    engine::Color theBallCol{0.84f, 0.11f, 0.64f, 1};
    engine::Color theEyeCol{0.86f, 0.13f, 0.66f, 1};
    /// The holiday theme's palette and background; set from its colour strings at start.
    engine::Color xmasCol1{0.42f, 0.68f, 0.42f, 1};
    engine::Color xmasCol2{0.35f, 0.48f, 0.54f, 1};
    engine::Color xmasCol3{0.75f, 0.82f, 0.51f, 1};
    engine::Color xmasTop{0.447f, 0.58f, 0.647f, 1};
    engine::Color xmasBot{0.933f, 0.976f, 0.796f, 1};
    /// The light-ray effect of the default theme.
    engine::Ref<engine::GameObject> godRays;
    /// The star field of the holiday theme.
    engine::Ref<engine::GameObject> starField;
    /// The current theme: "default", "xmas", or any other name a save held. Saved.
    std::string theme = "default";
    /// The default theme's marble colours, set with it.
    engine::Color marbleEye{0, 0, 0, 0};
    engine::Color marbleBody{0, 0, 0, 0};

    /// Redoes the middle of the background as the average of its top and bottom.
    void MeldTheBackground();
    /// Sets a theme's background colours ("default" also its marble colours); other names only
    /// repaint the background with the colours already set.
    void SetTheme(const std::string& passedTheme);
    /// The current theme.
    const std::string& GetTheme() const { return theme; }
    /// Switches to the named theme, or toggles between the two when flag is empty.
    void Themer(const std::optional<std::string>& flag = std::nullopt);

    void Start() override;

private:
    ColorScript* Colors();
    void ShowHelp(const std::string& text);

    engine::Ref<ColorScript> colorScript_;
};

}  // namespace tumblewick
