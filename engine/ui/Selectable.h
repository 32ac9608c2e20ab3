#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiTheme.h"

namespace engine {

class EventSystem;
class Graphic;
class RectTransform;

/// The tints a control's target graphic takes in each state (multiplying its own colour).
struct ColorBlock {
    /// Resting.
    Color normalColor{1, 1, 1, 1};
    /// The pointer is over the control.
    Color highlightedColor{1, 1, 1, 1};
    /// The control is held down.
    Color pressedColor{1, 1, 1, 1};
    /// The control is not interactable.
    Color disabledColor{1, 1, 1, 1};
    /// Seconds a change of tint takes; 0 switches at once.
    float fadeDuration = 0.1f;
};

/// The tints of a theme.
ColorBlock DefaultColorBlock(const UiTheme& theme = kDefaultUiTheme);

/// Base of the controls the player operates (buttons, toggles, sliders, scroll bars, text
/// fields): tracks whether the pointer is over it and holding it, and fades its target graphic
/// between the normal, highlighted, pressed and disabled tints.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    /// The visible states, in the order they take precedence (disabled first).
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    /// Off: the control ignores the pointer and shows the disabled tint.
    bool interactable = true;
    /// The graphic that shows the state (the object's own graphic when none is set).
    Ref<Graphic> targetGraphic;
    /// The tints per state.
    ColorBlock colors = DefaultColorBlock();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The state shown now.
    SelectionState currentState() const;
    /// Whether the pointer is over the control.
    bool isPointerInside() const { return pointerInside_; }
    /// Whether the control is held down.
    bool isPointerDown() const { return pointerDown_; }
    /// interactable and active: the control reacts to the pointer.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    /// The RectTransform of this object (added if missing).
    RectTransform& rectTransform() const;
    /// The user interface service.
    EventSystem& eventSystem() const;

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

private:
    Color TargetTint() const;
    void ApplyTint(bool instant);

    bool pointerInside_ = false;
    bool pointerDown_ = false;
    Color fadeFrom_{1, 1, 1, 1};
    Color fadeTo_{1, 1, 1, 1};
    Color shown_{1, 1, 1, 1};
    float fadeElapsed_ = 0;
    mutable Ref<RectTransform> rectTransform_;
    mutable EventSystem* eventSystem_ = nullptr;
};

}  // namespace engine
