#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Camera;
class RectTransform;
class UiImage;
}  // namespace engine

namespace tumblewick {

class ButtonScript;
class PointerInput;

/// The press area of a shop button: a tap buys a piece at the camera, and a press that leaves
/// the button through its top edge buys a piece that is already following the pointer. Hover
/// and press give the button its feel.
class BuyButtonScript final : public engine::Component,
                              public engine::IPointerEnterHandler,
                              public engine::IPointerExitHandler,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler,
                              public engine::IPointerClickHandler {
public:
    /// A press that leaves the button further sideways than this, in pixels, is a scroll.
    static constexpr float kSidewaysLimit = 300;

    engine::Ref<engine::Camera> mainCam;
    /// The tint the button's image takes while pressed.
    engine::Color pressed{0.75f, 0.78f, 0.86f, 1};
    /// The shop entry of the parent button.
    engine::Ref<ButtonScript> bs;
    /// Scale factor while pressed.
    float buttonPressedOffset = 0.98f;
    /// The parent image's colour while the pointer is over it.
    engine::Color buttonHoverColor{0.3f, 0.4f, 0.9f, 1};
    /// The parent image's colour otherwise.
    engine::Color buttonDefaultColor{0.4f, 0.55f, 1, 1};
    /// The parent button's image.
    engine::Ref<engine::UiImage> img;
    /// Pointer state.
    engine::Ref<PointerInput> iScript;
    /// This object's scale before the press.
    engine::Vec3 scale1{1, 1, 1};
    /// Pointer position (screen) at the press; zero when no press is under way.
    engine::Vec3 firstClickPos;
    /// Pointer position (screen) when it left the button.
    engine::Vec3 exitClickPos;
    /// Screen y of the parent button's top edge.
    float dragThresholdY = 0;
    /// The parent button's rectangle.
    engine::Ref<engine::RectTransform> parentRectTransform;

    void Start() override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    engine::Vec3 PointerPosition(const engine::PointerEventData& eventData) const;
    bool PointerHeld() const;
    bool PressUnderWayHere(const engine::PointerEventData& eventData) const;

    /// Where the press this button took began (the event system's press position), until
    /// that press ends; nothing otherwise.
    std::optional<engine::Vec2> pressAt_;
    int64_t pressPointer_ = engine::kMousePointerId;
};

}  // namespace tumblewick
