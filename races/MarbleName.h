#pragma once

#include <string>

#include "engine/scene/ObjectSlots.h"
#include "marbles/TheBallHooks.h"

namespace engine {
class TextRenderer;
}

namespace tumblewick {

/// A marble's name tag: a world-space text that floats 2 units above its marble without turning
/// with it. All tags flip between shown and hidden together on ToggleMarbleName; a tag made while
/// the others are hidden starts shown, so it flips out of step with them. The text is laid out
/// once, so a tag costs no new text rendering per frame.
class MarbleName final : public MarbleNameTag {
public:
    /// How far above its marble the tag floats.
    static constexpr float kLift = 2;

    /// The marble followed.
    engine::Ref<engine::GameObject> marble;
    /// The tag follows its marble.
    bool following = false;
    /// The name shown.
    std::string uName;
    /// The tag's text is shown.
    bool showName = true;

    void FollowMe(engine::GameObject& theMarble, const std::string& marbleName) override;
    engine::GameObject* followed() const override { return marble.Get(); }
    /// Flips the tag between shown and hidden.
    void ToggleName();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::TextRenderer* Text() const;
};

}  // namespace tumblewick
