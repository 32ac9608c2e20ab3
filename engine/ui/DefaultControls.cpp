/*
 * Assembles ready-styled controls from plain objects, shapes and labels. A builder makes the root
 * object, nests the parts under it with MakeChild or MakeFill, and then points the control
 * component at those parts, so the component knows what to move and tint. Colours, radii and most
 * sizes come from the theme passed in, which nested builders receive too. Nothing is kept here
 * between calls: callers get a reference to the finished component and adjust it from there.
 */
#include "engine/ui/DefaultControls.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

namespace engine {

namespace {

constexpr Vec2 kReferenceResolution{1920, 1080};
// The theme gives sliders and scrollbars their thickness; these give the starting length, in
// canvas units.
constexpr float kSliderWidth = 400;
constexpr float kScrollbarLength = 300;

// A child with a RectTransform of the given size, centred in its parent.
RectTransform& MakeChild(GameObject& parent, std::string name, Vec2 size) {
    GameObject& object = parent.engine().CreateObject(std::move(name), &parent);
    RectTransform& rect = RequireRectTransform(object);
    rect.SetSizeDelta(size);
    return rect;
}

// A child filling its parent, inset by margins.
RectTransform& MakeFill(GameObject& parent, std::string name, float left = 0, float bottom = 0,
                        float right = 0, float top = 0) {
    // The empty size is just a start, as Stretch sets the size delta from the margins.
    RectTransform& rect = MakeChild(parent, std::move(name), {});
    DefaultControls::Stretch(rect, left, bottom, right, top);
    return rect;
}

// Gives the shape neither rim nor shadow; callers add those to the returned image. Tracks and
// knobs pass half their thickness as the radius, which makes the ends fully round.
UiImage& AddShape(GameObject& object, Color color, float radius) {
    UiImage& image = object.AddComponent<UiImage>();
    image.color = color;
    image.cornerRadius = radius;
    return image;
}

// Strength scales blur and offset together, so a weaker shadow looks closer to the surface; its
// colour does not change. Panels use 1, buttons 0.5 and slider knobs 0.4.
void AddSoftShadow(UiImage& image, const UiTheme& theme, float strength) {
    image.shadowSoftness = theme.shadowSoftness * strength;
    image.shadowOffset = theme.shadowOffset * strength;
    image.shadowColor = theme.shadow;
}

// Alignment and wrapping keep the component's defaults here, so callers set them on the returned
// label.
Text& AddLabel(GameObject& object, std::string_view text, float size, Color color,
               const UiTheme& theme) {
    Text& label = object.AddComponent<Text>();
    label.text = std::string(text);
    label.font = theme.font;
    label.fontSize = size;
    label.color = color;
    // Labels never block the pointer: presses go to the control or panel behind them.
    label.raycastTarget = false;
    return label;
}

}  // namespace

// With the anchors on the parent's corners, the size delta is the difference from the parent's
// size, hence the negative sums. The position then shifts the pivot to make up for uneven margins.
// In a parent 200 wide, left 10 and right 30 with pivot 0.5 give a delta of -40 and a position of
// -10: the rect is 160 wide and runs from 10 to 170.
void DefaultControls::Stretch(RectTransform& rect, float left, float bottom, float right,
                              float top) {
    Vec2 size{-(left + right), -(bottom + top)};
    // The pivot is read and not changed, so a caller that wants a different one must set it before
    // calling; changing it afterwards would move the rect off its margins.
    Vec2 pivot = rect.pivot();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({left + size.x * pivot.x, bottom + size.y * pivot.y});
}

Canvas& DefaultControls::CreateCanvas(Engine& engine, std::string name, int sortingOrder) {
    GameObject& object = engine.CreateObject(std::move(name));
    RequireRectTransform(object);
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = kReferenceResolution;
    // Half way between width and height, blended logarithmically: a 3840 x 1080 screen has ratios
    // 2 and 1, which give a scale of about 1.41 rather than 1.5.
    scaler.matchWidthOrHeight = 0.5f;
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

UiImage& DefaultControls::CreatePanel(GameObject& parent, std::string name, Vec2 size,
                                      const UiTheme& theme) {
    RectTransform& rect = MakeChild(parent, std::move(name), size);
    UiImage& panel = AddShape(rect.gameObject(), theme.panel, theme.panelRadius);
    panel.borderWidth = theme.borderWidth;
    panel.borderColor = theme.panelBorder;
    AddSoftShadow(panel, theme, 1);
    return panel;
}

Text& DefaultControls::CreateText(GameObject& parent, std::string name, std::string_view text,
                                  Vec2 size, const UiTheme& theme) {
    RectTransform& rect = MakeChild(parent, std::move(name), size);
    return AddLabel(rect.gameObject(), text, theme.bodySize, theme.text, theme);
}

// The face sits on the button's own object, so the whole button area takes presses, while the
// caption is a child that ignores them.
Button& DefaultControls::CreateButton(GameObject& parent, std::string name, std::string_view label,
                                      const UiTheme& theme) {
    RectTransform& rect = MakeChild(parent, std::move(name), theme.buttonSize);
    GameObject& object = rect.gameObject();
    UiImage& face = AddShape(object, theme.accent, theme.controlRadius);
    AddSoftShadow(face, theme, 0.5f);
    Button& button = object.AddComponent<Button>();
    button.targetGraphic = &face;
    button.colors = DefaultColorBlock(theme);
    // The caption keeps half the theme padding on the left and right but may use the full height.
    RectTransform& text = MakeFill(object, "Text", theme.padding * 0.5f, 0, theme.padding * 0.5f);
    Text& caption = AddLabel(text.gameObject(), label, theme.bodySize, theme.text, theme);
    caption.alignment = TextAlign::Center;
    caption.verticalAlignment = VerticalAlign::Middle;
    caption.wrap = false;
    // Long captions (translated, or a price that grew) shrink instead of spilling out.
    caption.bestFit = true;
    // The floor for shrinking: with a smallSize of 20 the caption stops at 15.
    caption.minFontSize = theme.smallSize * 0.75f;
    return button;
}

// The root has no graphic of its own. Presses arrive through the box and the label, which is why
// the label turns its raycastTarget back on.
Toggle& DefaultControls::CreateToggle(GameObject& parent, std::string name, std::string_view label,
                                      const UiTheme& theme) {
    RectTransform& rect =
        MakeChild(parent, std::move(name), {theme.buttonSize.x, theme.checkboxSize});
    GameObject& object = rect.gameObject();
    Toggle& toggle = object.AddComponent<Toggle>();

    RectTransform& box = MakeChild(object, "Background", {theme.checkboxSize, theme.checkboxSize});
    // Anchors and pivot all at the left middle keep the box against the left edge and centred in
    // height, whatever size the toggle is given later.
    box.SetAnchorMin({0, 0.5f});
    box.SetAnchorMax({0, 0.5f});
    box.SetPivot({0, 0.5f});
    UiImage& well = AddShape(box.gameObject(), theme.well, theme.controlRadius * 0.6f);
    well.borderWidth = theme.borderWidth;
    well.borderColor = theme.control;
    // A fifth on each side leaves the mark 60 percent of the box: a box of 40 gets insets of 8 and
    // a mark of 24.
    float inset = theme.checkboxSize * 0.2f;
    RectTransform& mark = MakeFill(box.gameObject(), "Checkmark", inset, inset, inset, inset);
    UiImage& check = AddShape(mark.gameObject(), theme.accent, theme.controlRadius * 0.35f);
    // A press on the mark falls through to the box behind it.
    check.raycastTarget = false;

    // The label starts one spacing to the right of the box, so it has to follow the same
    // checkboxSize as the box.
    RectTransform& text = MakeFill(object, "Label", theme.checkboxSize + theme.spacing);
    Text& caption = AddLabel(text.gameObject(), label, theme.bodySize, theme.text, theme);
    caption.verticalAlignment = VerticalAlign::Middle;
    caption.wrap = false;
    caption.raycastTarget = true;  // a press on the label flips the toggle too

    toggle.targetGraphic = &well;
    toggle.graphic = &check;
    return toggle;
}

Slider& DefaultControls::CreateSlider(GameObject& parent, std::string name, const UiTheme& theme) {
    RectTransform& rect = MakeChild(parent, std::move(name), {kSliderWidth, theme.sliderHeight});
    GameObject& object = rect.gameObject();
    Slider& slider = object.AddComponent<Slider>();
    float track = theme.trackThickness;
    float knob = theme.sliderHeight;

    // Makes a bar as wide as the slider and of fixed thickness. The width delta of 0 means the
    // full parent width once the anchors span it, so the bar follows later resizing.
    auto makeTrack = [&](std::string trackName) -> RectTransform& {
        RectTransform& r = MakeChild(object, std::move(trackName), {0, track});
        r.SetAnchorMin({0, 0.5f});
        r.SetAnchorMax({1, 0.5f});
        return r;
    };
    RectTransform& background = makeTrack("Background");
    AddShape(background.gameObject(), theme.control, track * 0.5f);
    RectTransform& fillArea = makeTrack("Fill Area");
    RectTransform& fill = MakeFill(fillArea.gameObject(), "Fill");
    // Presses on the filled part go to the track behind it.
    AddShape(fill.gameObject(), theme.accent, track * 0.5f).raycastTarget = false;

    // Insetting by half a knob at both ends keeps the knob inside the control at the extremes. A
    // slider 400 wide with a knob of 30 leaves 370 of travel, with the knob's centre between 15
    // and 385.
    RectTransform& slideArea = MakeFill(object, "Handle Slide Area", knob * 0.5f, 0, knob * 0.5f);
    RectTransform& handle = MakeFill(slideArea.gameObject(), "Handle");
    // This width is added to the span between the anchors, so the handle is exactly one knob wide
    // when its left and right anchors meet; the zero keeps it as tall as the slide area.
    handle.SetSizeDelta({knob, 0});
    UiImage& grip = AddShape(handle.gameObject(), theme.handle, knob * 0.5f);
    AddSoftShadow(grip, theme, 0.4f);

    slider.fillRect = &fill;
    slider.handleRect = &handle;
    slider.targetGraphic = &grip;
    slider.colors = DefaultColorBlock(theme);
    // Comes after the parts are assigned, and uses the silent setter so that building a slider
    // raises no change event.
    slider.SetValueWithoutNotify(0);
    return slider;
}

Scrollbar& DefaultControls::CreateScrollbar(GameObject& parent, std::string name, bool vertical,
                                            const UiTheme& theme) {
    float thick = theme.scrollbarThickness;
    Vec2 size = vertical ? Vec2{thick, kScrollbarLength} : Vec2{kScrollbarLength, thick};
    RectTransform& rect = MakeChild(parent, std::move(name), size);
    GameObject& object = rect.gameObject();
    AddShape(object, theme.track, thick * 0.5f);
    Scrollbar& bar = object.AddComponent<Scrollbar>();
    // Not inset, unlike the slider's slide area: the handle may use the full length of the track.
    RectTransform& area = MakeFill(object, "Sliding Area");
    RectTransform& handle = MakeFill(area.gameObject(), "Handle");
    // Partly transparent, so the track shows through the handle.
    UiImage& grip = AddShape(handle.gameObject(), theme.handle.WithAlpha(0.4f), thick * 0.5f);
    bar.handleRect = &handle;
    bar.targetGraphic = &grip;
    bar.colors = DefaultColorBlock(theme);
    bar.direction = vertical ? SlideDirection::BottomToTop : SlideDirection::LeftToRight;
    // A vertical bar runs from bottom to top, so 1 is the top, where a reader starts; a horizontal
    // one starts at 0, on the left.
    bar.SetValueWithoutNotify(vertical ? 1 : 0);
    return bar;
}

ScrollRect& DefaultControls::CreateScrollView(GameObject& parent, std::string name, Vec2 size,
                                              const UiTheme& theme) {
    RectTransform& rect = MakeChild(parent, std::move(name), size);
    GameObject& object = rect.gameObject();
    // The background takes presses between the items, so the whole view can be dragged.
    AddShape(object, theme.track, theme.controlRadius);
    ScrollRect& scroll = object.AddComponent<ScrollRect>();
    scroll.horizontal = false;

    // Keeps a strip on the right free for the scrollbar and one spacing, so the content does not
    // run beneath the bar.
    float gutter = theme.scrollbarThickness + theme.spacing;
    RectTransform& viewport = MakeFill(object, "Viewport", 0, 0, gutter, 0);
    viewport.gameObject().AddComponent<RectMask2D>();
    // Once anchored across the viewport's top edge, the width delta of 0 makes the content as wide
    // as the viewport. The height starts at that of the view and does not grow by itself.
    RectTransform& content = MakeChild(viewport.gameObject(), "Content", {0, size.y});
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    // With the pivot at the top, a taller content grows downward and its first item stays in
    // place.
    content.SetPivot({0.5f, 1});

    Scrollbar& bar = CreateScrollbar(object, "Scrollbar Vertical", true, theme);
    RectTransform& barRect = bar.rectTransform();
    barRect.SetAnchorMin({1, 0});
    barRect.SetAnchorMax({1, 1});
    barRect.SetPivot({1, 0.5f});
    // Replaces the bar's starting length with one that follows the view. In a view 400 high with a
    // spacing of 10 the bar is 390 long, with 5 free at either end.
    barRect.SetSizeDelta({theme.scrollbarThickness, -theme.spacing});

    scroll.content = &content;
    scroll.viewport = &viewport;
    // Handed over last, when the content and viewport are already assigned.
    scroll.SetVerticalScrollbar(&bar);
    return scroll;
}

InputField& DefaultControls::CreateInputField(GameObject& parent, std::string name,
                                              std::string_view placeholder, const UiTheme& theme) {
    RectTransform& rect = MakeChild(parent, std::move(name), theme.inputSize);
    GameObject& object = rect.gameObject();
    UiImage& well = AddShape(object, theme.well, theme.controlRadius);
    well.borderWidth = theme.borderWidth;
    well.borderColor = theme.control;
    InputField& field = object.AddComponent<InputField>();

    // The text keeps clear of the rounded ends of the well by three quarters of the theme padding.
    float side = theme.padding * 0.75f;
    RectTransform& area = MakeFill(object, "Text Area", side, 0, side, 0);
    // Clips long text to the area, since the line does not wrap and would otherwise run out over
    // the rim.
    area.gameObject().AddComponent<RectMask2D>();
    RectTransform& hintRect = MakeFill(area.gameObject(), "Placeholder");
    Text& hint =
        AddLabel(hintRect.gameObject(), placeholder, theme.bodySize, theme.textMuted, theme);
    hint.verticalAlignment = VerticalAlign::Middle;
    hint.wrap = false;
    // Fills the same area with the same size and alignment as the placeholder, so typed text
    // appears exactly where the hint stood.
    RectTransform& textRect = MakeFill(area.gameObject(), "Text");
    Text& text = AddLabel(textRect.gameObject(), "", theme.bodySize, theme.text, theme);
    text.verticalAlignment = VerticalAlign::Middle;
    text.wrap = false;
    // What the player types is shown as it is, so markup in it is not interpreted.
    text.richText = false;
    text.caretColor = theme.caret;

    field.textComponent = &text;
    field.placeholder = &hint;
    // Both labels ignore the pointer, so a press anywhere on the field lands on the well.
    field.targetGraphic = &well;
    field.colors = DefaultColorBlock(theme);
    return field;
}

}  // namespace engine
