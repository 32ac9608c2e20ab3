#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class Text;
}

namespace tumblewick {

/// One help message: its text, and its age, after which it removes itself.
class HelpTextPopupScript final : public engine::Component {
public:
    /// The message's text element.
    engine::Ref<engine::Text> textMesh;
    /// Age of the message, in seconds.
    float phaseTimer = 0;
    /// Lifetime, in seconds.
    float phaseTimerMax = 5;

    /// Replaces the text of the message.
    void SetText(const std::string& helpText);

    void Update() override;
};

}  // namespace tumblewick
