/*
 * Turns pointer events and the interactable flag into a state, and the state into a tint on the
 * target graphic. The handlers set two flags and call ApplyTint, which picks the target colour and
 * starts a fade; Update then carries shown_ towards it frame by frame. A subclass that overrides
 * OnEnable, Update or OnPointerDown has to call the version here, or tint and pressed flag stop
 * following.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

ColorBlock DefaultColorBlock(const UiTheme& theme) {
    return {theme.tintNormal, theme.tintHighlighted, theme.tintPressed, theme.tintDisabled,
            theme.fadeSeconds};
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyTint(true);
}

// Both flags are cleared so that a control enabled again does not come back highlighted or
// pressed.
void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
    if (Graphic* graphic = targetGraphic.Get()) graphic->SetTint(colors::kWhite);
}

RectTransform& Selectable::rectTransform() const {
    if (!rectTransform_) rectTransform_ = &RequireRectTransform(gameObject());
    return *rectTransform_;
}

EventSystem& Selectable::eventSystem() const {
    if (!eventSystem_) eventSystem_ = &engine().Service<EventSystem>();
    return *eventSystem_;
}

// The order of the tests is the precedence: a held control stays Pressed after the pointer has
// left it.
Selectable::SelectionState Selectable::currentState() const {
    if (!interactable) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::TargetTint() const {
    switch (currentState()) {
        case SelectionState::Normal:
            return colors.normalColor;
        case SelectionState::Highlighted:
            return colors.highlightedColor;
        case SelectionState::Pressed:
            return colors.pressedColor;
        case SelectionState::Disabled:
            return colors.disabledColor;
    }
    return colors.normalColor;
}

void Selectable::ApplyTint(bool instant) {
    Color target = TargetTint();
    // An unchanged target must not restart the fade, since Update calls this every frame.
    if (!instant && target == fadeTo_) return;
    // A fade interrupted halfway starts from the colour on screen, so the tint does not jump.
    fadeFrom_ = instant ? target : shown_;
    fadeTo_ = target;
    fadeElapsed_ = 0;
    if (instant || colors.fadeDuration <= 0) shown_ = target;
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    if (Graphic* graphic = targetGraphic.Get()) graphic->SetTint(shown_);
}

void Selectable::Update() {
    ApplyTint(false);  // picks up changes of interactable and of the tints themselves
    if (shown_ == fadeTo_) return;
    fadeElapsed_ += engine().time().deltaTime;
    float t = colors.fadeDuration > 0 ? fadeElapsed_ / colors.fadeDuration : 1;
    // With a fadeDuration of 0.1 and 0.025 seconds elapsed, t is 0.25. At the end the exact target
    // is copied, which makes the equality test above stop the fade.
    shown_ = t >= 1 ? fadeTo_ : Mix(fadeFrom_, fadeTo_, t);
    if (Graphic* graphic = targetGraphic.Get()) graphic->SetTint(shown_);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyTint(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyTint(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    ApplyTint(false);
}

// Clears the flag without asking IsInteractable, so a control disabled while held does not stay
// pressed.
void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ApplyTint(false);
}

}  // namespace engine
