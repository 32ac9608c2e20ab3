#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/scene/Event.h"
#include "engine/scene/ObjectSlots.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiTheme.h"

namespace engine {

class GameObject;
class InputField;

/// Where the parts of a colour picker lie inside its rectangle, in the picker's local units.
struct ColorPickerLayout {
    /// Centre of the hue ring.
    Vec2 center;
    /// Inner radius of the hue ring.
    float innerRadius = 0;
    /// Outer radius of the hue ring.
    float outerRadius = 0;
    /// The saturation (left to right) and value (bottom to top) square inside the ring.
    Rect square;
    /// The alpha bar below the ring (transparent left, opaque right); empty without alpha.
    Rect alphaBar;

    /// The layout for a picker's rectangle, with or without the alpha bar.
    static ColorPickerLayout For(Rect rect, bool withAlpha);
};

/// Picks a colour with a hue ring around a saturation and value square, an optional alpha bar
/// below them and an optional hex text field. A press on a part sets that part's value and a
/// drag keeps moving it, even when the pointer strays off the part, so a finger does not have to
/// stay exactly on a thin ring. The hue is kept through greys and black, so dragging the value
/// down to black and back up returns to the same hue. The hex field shows the colour as
/// "#RRGGBB" ("#RRGGBBAA" with alpha); typing a valid colour string applies it at once (the "#"
/// may be left out), and a field left holding anything else goes back to the current colour.
class ColorPicker final : public Graphic,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public IInitializePotentialDragHandler,
                          public IDragHandler {
public:
    /// The parts a press can grab.
    enum class Part { None, Ring, Square, Alpha };

    /// Shows the alpha bar and edits alpha; without it the colour stays opaque.
    bool showAlpha = false;
    /// The text field that shows and takes the colour as a hex string, or none.
    Ref<InputField> hexField;
    /// Raised with the new colour whenever the player or SetColor changes it.
    Event<Color> onColorChanged;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The colour picked now.
    Color CurrentColor() const;
    /// Hue, saturation and value picked now.
    Hsv hsv() const { return hsv_; }
    /// Alpha picked now (1 without the alpha bar).
    float alpha() const { return showAlpha ? alpha_ : 1.0f; }
    /// Shows another colour, raising onColorChanged if it differs. A grey keeps the hue.
    void SetColor(Color color);
    /// Shows another colour without raising onColorChanged.
    void SetColorWithoutNotify(Color color);
    /// Shows a colour string ("#RRGGBB", "#RRGGBBAA", or the same without "#"); false, changing
    /// nothing, when the text is not one.
    bool SetHex(std::string_view text);
    /// The part at a point in local units.
    Part PartAt(Vec2 local) const;
    /// The layout of the parts in the current rectangle.
    ColorPickerLayout Layout() const;

    void DrawGraphic(UiDrawContext& context) override;
    bool HitTest(Vec2 local) const override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void WireHexField();
    void UnwireHexField();
    Hsv KeepHue(Hsv next) const;
    void Assign(Hsv hsv, float alpha, bool notify);
    void Pick(Part part, Vec2 local);
    void ShowHex();
    void HexTyped(const std::string& text);
    void HexEdited(const std::string& text);
    void DrawRing(UiDrawContext& context, const ColorPickerLayout& layout);
    void DrawSquare(UiDrawContext& context, const ColorPickerLayout& layout);
    void DrawAlphaBar(UiDrawContext& context, const ColorPickerLayout& layout);
    void DrawMarker(UiDrawContext& context, Vec2 at, float radius, Color fill);

    Hsv hsv_{0, 0, 1};
    float alpha_ = 1;
    Part grabbed_ = Part::None;
    Ref<InputField> wiredField_;
    std::vector<Vec2> outline_;  // scratch for rims and markers
};

/// A ready-styled colour picker of the given size (the alpha bar included) under parent, with
/// its hex field as the child "Hex" just below it.
ColorPicker& CreateColorPicker(GameObject& parent, std::string name, Vec2 size, bool showAlpha,
                               const UiTheme& theme = kDefaultUiTheme);

}  // namespace engine
