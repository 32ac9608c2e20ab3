/*
 * Answers pointer events by shifting image colours and child positions, and shows an overlay when
 * told that the price is out of reach. Start has to run before hovering can show, since it fills
 * the image list that Shade walks, and highlit makes sure the shade is applied and removed in
 * pairs.
 */
#include "pieces/ButtonFXScript.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiImage.h"

namespace tumblewick {

namespace {

constexpr float kGreyedAlpha = 0.3f;

}  // namespace

void ButtonFXScript::Start() {
    std::vector<engine::UiImage*> images;
    gameObject().GetComponentsInChildren<engine::UiImage>(images, true);
    img.assign(images.begin(), images.end());
}

// The button's own image keeps its colour: only what lies on it darkens.
void ButtonFXScript::Shade(float delta) {
    for (size_t i = 1; i < img.size(); ++i) {
        engine::UiImage* image = img[i].Get();
        if (!image) continue;
        // Not clamped, so adding the same delta back restores the colour: 0.1 goes to -0.05 and
        // returns to 0.1.
        engine::Color& c = image->color;
        c = {c.r + delta, c.g + delta, c.b + delta, c.a};
    }
}

void ButtonFXScript::PushChildren(float dy) {
    for (engine::GameObject* child : gameObject().children()) {
        engine::Vec3 p = child->localPosition();
        child->SetLocalPosition({p.x, p.y + dy, p.z});
    }
}

void ButtonFXScript::OnPointerEnter(engine::PointerEventData&) {
    if (highlit) return;
    Shade(-hoverDelta);
    highlit = true;
}

void ButtonFXScript::OnPointerExit(engine::PointerEventData&) {
    if (!highlit) return;
    Shade(hoverDelta);
    highlit = false;
}

void ButtonFXScript::OnPointerDown(engine::PointerEventData&) {
    // A relative move: each press needs exactly one release, or the children stay displaced.
    PushChildren(-buttonPressedOffset);
}

void ButtonFXScript::OnPointerUp(engine::PointerEventData&) {
    PushChildren(buttonPressedOffset);
    // The hover shade ends with the release; clearing highlit keeps a later exit from brightening
    // the images a second time.
    if (highlit) {
        Shade(hoverDelta);
        highlit = false;
    }
}

void ButtonFXScript::Affordance(bool affordable) {
    if (greyed && affordable)
        GreyOutButton(false);
    else if (!greyed && !affordable)
        GreyOutButton(true);
}

void ButtonFXScript::GreyOutButton(bool greyOut) {
    greyed = greyOut;
    engine::GameObject* overlay = gameObject().FindChild("Affordance");
    engine::UiImage* image = overlay ? overlay->GetComponent<engine::UiImage>() : nullptr;
    if (image) image->color = image->color.WithAlpha(greyOut ? kGreyedAlpha : 0.0f);
}

}  // namespace tumblewick
