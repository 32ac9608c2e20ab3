#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class UiImage;
}

namespace tumblewick {

/// The feel of a plain button: a darker shade while hovered, its contents pushed down while
/// pressed, and a greyed-out look while what it buys cannot be paid.
class ButtonFXScript final : public engine::Component,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
public:
    /// Taken from red, green and blue while hovered.
    float hoverDelta = 0.15f;
    /// Downward move of the children while pressed.
    float buttonPressedOffset = 0.05f;
    /// Every image in the button's tree, the button's own first.
    std::vector<engine::Ref<engine::UiImage>> img;
    /// The greyed-out look is on.
    bool greyed = false;
    /// The hover shade is applied.
    bool highlit = false;

    /// Greys the button out unless affordable, changing only what differs.
    void Affordance(bool affordable);
    /// Shows or hides the greyed-out look (the child "Affordance").
    void GreyOutButton(bool greyOut);

    void Start() override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    void Shade(float delta);
    void PushChildren(float dy);
};

}  // namespace tumblewick
