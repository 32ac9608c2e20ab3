#pragma once

#include "engine/scene/Component.h"

namespace tumblewick {

/// The title screen: leaves for the game at the first tap once mustWait seconds have passed,
/// or by itself after kAutoStartSeconds.
class TitleScreenScript final : public engine::Component {
public:
    /// The title scene's name; taps only count while it is the active scene.
    static constexpr const char* kTitleScene = "Title";
    /// The game scene the title leads to.
    static constexpr const char* kGameScene = "Final Scene";
    /// Seconds after which the game starts without a tap.
    static constexpr float kAutoStartSeconds = 15;

    /// Seconds before a tap may leave the title screen (set in the scene).
    float mustWait = 0;
    /// Seconds since the title screen started.
    float waitTime = 0;

    /// Loads the game scene, replacing the title.
    void JustPlay();

    void Start() override;
    void Update() override;
};

}  // namespace tumblewick
