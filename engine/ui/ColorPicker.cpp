/*
 * Runs and draws a colour picker that keeps its colour as hue, saturation, value and alpha, so a
 * hue survives where RGB would lose it. Pointer presses, drags and hex text all end in Assign,
 * which normalises the state, refreshes the hex field and then raises onColorChanged if the
 * visible colour moved. Hit testing, picking and drawing take their geometry from the same layout
 * function, so they agree on where the parts lie. A press stores its part in grabbed_, and later
 * drags act on that part until release or disable. The hex field's events are connected on enable
 * or in Update and disconnected on disable.
 */
#include "engine/ui/ColorPicker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2 * kPi;
// Segments of the hue ring and cells per side of the square: enough that the colour steps
// between neighbouring vertices cannot be seen.
constexpr int kRingSegments = 96;
constexpr int kSquareCells = 12;
constexpr int kCheckerColumns = 12;
constexpr Color kRim{0.05f, 0.06f, 0.09f, 0.9f};
constexpr Color kCheckLight{0.82f, 0.82f, 0.85f, 1};
constexpr Color kCheckDark{0.55f, 0.55f, 0.6f, 1};

// Where v lies in a span, as 0 to 1, held at the ends so a drag past an edge keeps the extreme.
// From 100 with length 200, 150 gives 0.25 and 350 gives 1. An empty or negative span gives 0
// instead of dividing.
float Fraction(float v, float from, float length) {
    return length > 0 ? Clamp((v - from) / length, 0, 1) : 0;
}

// The corners must run around the outline in order, because the quad is split along the diagonal
// from a to c.
void AddQuad(std::vector<int>& indices, int a, int b, int c, int d) {
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

// Replaces the contents of out. The last point stops one step short of the first, so the callers
// draw the outline as closed.
void Circle(std::vector<Vec2>& out, Vec2 center, float radius, int segments) {
    out.clear();
    for (int i = 0; i < segments; ++i) {
        float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(center + Vec2{std::cos(a), std::sin(a)} * radius);
    }
}

}  // namespace

// Local y grows upward, so the bar sits at the bottom edge and the wheel takes what is left above
// the gap. A 200 x 300 rectangle with alpha gets a bar 30 high, a gap of 15 and a 200 x 255 wheel
// area; the outer radius is then 100, the inner 80 and the square about 104 on a side.
ColorPickerLayout ColorPickerLayout::For(Rect rect, bool withAlpha) {
    ColorPickerLayout layout;
    Rect wheel = rect;
    if (withAlpha) {
        float bar = rect.height * 0.1f;
        float gap = rect.height * 0.05f;
        layout.alphaBar = {rect.x + rect.width * 0.08f, rect.y, rect.width * 0.84f, bar};
        wheel = {rect.x, rect.y + bar + gap, rect.width, rect.height - bar - gap};
    }
    layout.center = wheel.Center();
    // The smaller side keeps the ring inside the area, and a negative size ends as radius 0, which
    // DrawGraphic skips.
    layout.outerRadius = std::max(0.0f, std::min(wheel.width, wheel.height) * 0.5f);
    layout.innerRadius = layout.outerRadius * 0.8f;
    // The square's corners stay a little inside the ring's inner edge.
    float half = layout.innerRadius * 0.92f / std::sqrt(2.0f);
    layout.square = {layout.center.x - half, layout.center.y - half, 2 * half, 2 * half};
    return layout;
}

void ColorPicker::OnEnable() {
    Graphic::OnEnable();
    WireHexField();
}

void ColorPicker::OnDisable() {
    UnwireHexField();
    // A drag that outlives the disable then finds no part, and Pick ignores it.
    grabbed_ = Part::None;
    Graphic::OnDisable();
}

// The field may be assigned after the picker is enabled (builders set it last).
void ColorPicker::Update() {
    if (hexField != wiredField_) WireHexField();
}

// Drops the old subscriptions first, so wiring again cannot subscribe the same field twice. With
// no field assigned wiredField_ stays null, which matches hexField and keeps Update from wiring
// again on each call.
void ColorPicker::WireHexField() {
    UnwireHexField();
    if (InputField* field = hexField.Get()) {
        field->onValueChanged.Subscribe(this, &ColorPicker::HexTyped);
        field->onEndEdit.Subscribe(this, &ColorPicker::HexEdited);
        wiredField_ = field;
    }
    ShowHex();
}

// Works on wiredField_ rather than hexField, which may already name a different field by the time
// this runs.
void ColorPicker::UnwireHexField() {
    if (InputField* field = wiredField_.Get()) {
        field->onValueChanged.Unsubscribe(this);
        field->onEndEdit.Unsubscribe(this);
    }
    wiredField_ = nullptr;
}

Color ColorPicker::CurrentColor() const {
    return HsvToRgb(hsv_, alpha());
}

void ColorPicker::SetColor(Color color) {
    Assign(KeepHue(RgbToHsv(color)), color.a, true);
}

// Differs from SetColor just in the event; the hex field is refreshed either way.
void ColorPicker::SetColorWithoutNotify(Color color) {
    Assign(KeepHue(RgbToHsv(color)), color.a, false);
}

// With hue 0.6 and saturation 0.8 stored, black becomes {0.6, 0.8, 0}, while a mid grey becomes
// hue 0.6 with its own saturation 0 and value 0.5.
Hsv ColorPicker::KeepHue(Hsv next) const {
    // A grey or black says nothing about hue (and black nothing about saturation): keep them.
    if (next.v <= 0) return {hsv_.h, hsv_.s, 0};
    if (next.s <= 0) next.h = hsv_.h;
    return next;
}

// A successful parse goes through SetColor, so it raises onColorChanged like any other change.
// Alpha digits have no effect while showAlpha is off, because Assign leaves alpha_ alone then.
bool ColorPicker::SetHex(std::string_view text) {
    std::string withHash =
        !text.empty() && text[0] == '#' ? std::string(text) : "#" + std::string(text);
    std::optional<Color> parsed = ParseHexColor(withHash);
    if (!parsed) return false;
    SetColor(*parsed);
    return true;
}

void ColorPicker::Assign(Hsv hsv, float alpha, bool notify) {
    Color before = CurrentColor();
    // Hue is a circle and wraps, so 1.25 becomes 0.25 and -0.25 becomes 0.75; saturation and value
    // stop at their ends.
    hsv_ = {hsv.h - std::floor(hsv.h), Clamp(hsv.s, 0, 1), Clamp(hsv.v, 0, 1)};
    if (showAlpha) alpha_ = Clamp(alpha, 0, 1);
    ShowHex();
    // Compares the resulting colours, not the HSV state: turning the hue of black moves the ring
    // marker but raises nothing. Listeners run last, so they read the new state.
    if (notify && CurrentColor() != before) onColorChanged.Raise(CurrentColor());
}

void ColorPicker::ShowHex() {
    InputField* field = hexField.Get();
    // The player's half-typed text stays while the field has the keyboard.
    if (!field || field->isFocused()) return;
    // The silent setter keeps this text from coming back through HexTyped, which would replace the
    // exact HSV state with one rounded to two hex digits a channel.
    field->SetTextWithoutNotify(ToHexColor(CurrentColor(), showAlpha));
}

// The result is dropped on purpose: text that does not parse yet is normal while typing and leaves
// the colour as it was.
void ColorPicker::HexTyped(const std::string& text) {
    SetHex(text);
}

void ColorPicker::HexEdited(const std::string& text) {
    InputField* field = hexField.Get();
    // Writes the field directly because ShowHex would return early if the field still counts as
    // focused.
    if (!SetHex(text) && field) field->SetTextWithoutNotify(ToHexColor(CurrentColor(), showAlpha));
}

ColorPickerLayout ColorPicker::Layout() const {
    return ColorPickerLayout::For(rectTransform().rect(), showAlpha);
}

// The order of the tests settles overlaps. With radii 80 and 100 the slack is 10, so the ring
// accepts distances from 70 to 110, while the square's corners reach 73.6 from the centre; testing
// the square first keeps those corners usable.
ColorPicker::Part ColorPicker::PartAt(Vec2 local) const {
    ColorPickerLayout layout = Layout();
    if (layout.square.Contains(local)) return Part::Square;
    float distance = (local - layout.center).Length();
    // A little slack around the ring: it is thin under a finger.
    float slack = (layout.outerRadius - layout.innerRadius) * 0.5f;
    if (distance >= layout.innerRadius - slack && distance <= layout.outerRadius + slack)
        return Part::Ring;
    // Ring slack is a tenth of the outer radius, at most 0.0425 of the picker's height, so it
    // stays within the 0.05 gap and does not steal presses from the bar.
    if (showAlpha && layout.alphaBar.Contains(local)) return Part::Alpha;
    return Part::None;
}

// The rectangle's empty corners and the space between square and ring count as misses, so they do
// not take the pointer.
bool ColorPicker::HitTest(Vec2 local) const {
    return PartAt(local) != Part::None;
}

// Starts from the current state and replaces just what the part controls, so moving along the ring
// leaves saturation, value and alpha alone.
void ColorPicker::Pick(Part part, Vec2 local) {
    ColorPickerLayout layout = Layout();
    Hsv next = hsv_;
    float nextAlpha = alpha_;
    switch (part) {
        case Part::Ring: {
            Vec2 d = local - layout.center;
            // The exact centre has no direction, so the hue stays as it is.
            if (d.LengthSquared() <= 0) return;
            // The angle comes back between minus and plus half a turn. Straight down gives -0.25,
            // which Assign wraps to 0.75.
            next.h = std::atan2(d.y, d.x) / kTwoPi;
            break;
        }
        case Part::Square:
            next.s = Fraction(local.x, layout.square.x, layout.square.width);
            next.v = Fraction(local.y, layout.square.y, layout.square.height);
            break;
        case Part::Alpha:
            nextAlpha = Fraction(local.x, layout.alphaBar.x, layout.alphaBar.width);
            break;
        case Part::None:
            return;
    }
    Assign(next, nextAlpha, true);
}

void ColorPicker::OnPointerDown(PointerEventData& eventData) {
    Vec2 local = rectTransform().ScreenToLocal(eventData.position);
    // Stored even when it is None, so a drag that began off the parts changes nothing.
    grabbed_ = PartAt(local);
    Pick(grabbed_, local);
}

void ColorPicker::OnPointerUp(PointerEventData&) {
    grabbed_ = Part::None;
}

void ColorPicker::OnInitializePotentialDrag(PointerEventData& eventData) {
    // The value follows the pointer from the first pixel, as on a slider.
    eventData.useDragThreshold = false;
}

void ColorPicker::OnDrag(PointerEventData& eventData) {
    Pick(grabbed_, rectTransform().ScreenToLocal(eventData.position));
}

void ColorPicker::DrawGraphic(UiDrawContext& context) {
    ColorPickerLayout layout = Layout();
    if (layout.outerRadius <= 0) return;
    DrawRing(context, layout);
    DrawSquare(context, layout);
    if (showAlpha) DrawAlphaBar(context, layout);
}

// Vertices go in as inner and outer pairs, at 2i and 2i + 1. There are 97 pairs for 96 segments:
// the last repeats the first position, so the closing quad needs no index wrap. At i = 1 the quad
// is 0, 1, 3, 2.
void ColorPicker::DrawRing(UiDrawContext& context, const ColorPickerLayout& layout) {
    auto& vertices = context.vertices;
    auto& indices = context.indices;
    // DrawSquare fills the same context buffers, so each part clears them before use.
    vertices.clear();
    indices.clear();
    for (int i = 0; i <= kRingSegments; ++i) {
        float t = static_cast<float>(i) / kRingSegments;
        Vec2 dir{std::cos(t * kTwoPi), std::sin(t * kTwoPi)};
        Color hue = HsvToRgb({t, 1, 1});
        vertices.push_back({layout.center + dir * layout.innerRadius, hue, {}});
        vertices.push_back({layout.center + dir * layout.outerRadius, hue, {}});
        if (i > 0) AddQuad(indices, 2 * i - 2, 2 * i - 1, 2 * i + 1, 2 * i);
    }
    context.draw.AddTriangles(context.params, vertices, indices);
    // Thin rims give the raw triangles smooth edges.
    for (float radius : {layout.innerRadius, layout.outerRadius}) {
        Circle(outline_, layout.center, radius, kRingSegments);
        context.draw.AddPolyline(context.params, outline_, 2, kRim, {.closed = true});
    }
    float middle = (layout.innerRadius + layout.outerRadius) * 0.5f;
    float angle = hsv_.h * kTwoPi;
    // The marker shows the pure hue, which stays readable on the ring even when the picked colour
    // is grey or black.
    DrawMarker(context, layout.center + Vec2{std::cos(angle), std::sin(angle)} * middle,
               (layout.outerRadius - layout.innerRadius) * 0.42f, HsvToRgb({hsv_.h, 1, 1}));
}

// Colours are computed at 13 x 13 grid points and interpolated across the cells, since four corner
// colours alone would not reproduce the saturation and value ramps.
void ColorPicker::DrawSquare(UiDrawContext& context, const ColorPickerLayout& layout) {
    auto& vertices = context.vertices;
    auto& indices = context.indices;
    vertices.clear();
    indices.clear();
    const Rect& sq = layout.square;
    constexpr int row = kSquareCells + 1;
    for (int j = 0; j <= kSquareCells; ++j) {
        for (int i = 0; i <= kSquareCells; ++i) {
            float s = static_cast<float>(i) / kSquareCells;
            float v = static_cast<float>(j) / kSquareCells;
            vertices.push_back(
                {{sq.x + s * sq.width, sq.y + v * sq.height}, HsvToRgb({hsv_.h, s, v}), {}});
            if (i > 0 && j > 0) {
                // A cell is added once its top right corner exists. At i = 1, j = 1 here is 14,
                // and the quad is 0, 1, 14, 13.
                int here = j * row + i;
                AddQuad(indices, here - row - 1, here - row, here, here - 1);
            }
        }
    }
    context.draw.AddTriangles(context.params, vertices, indices);
    Vec2 corners[] = {sq.Min(), {sq.x + sq.width, sq.y}, sq.Max(), {sq.x, sq.y + sq.height}};
    context.draw.AddPolyline(context.params, corners, 2, kRim, {.closed = true});
    Vec2 at{sq.x + hsv_.s * sq.width, sq.y + hsv_.v * sq.height};
    DrawMarker(context, at, sq.width * 0.045f, HsvToRgb(hsv_));
}

void ColorPicker::DrawAlphaBar(UiDrawContext& context, const ColorPickerLayout& layout) {
    const Rect& bar = layout.alphaBar;
    // A checkerboard behind the ramp shows what transparency means.
    float cell = bar.width / kCheckerColumns;
    for (int i = 0; i < kCheckerColumns; ++i)
        for (int j = 0; j < 2; ++j)
            context.draw.AddRoundedRect(
                context.params,
                {bar.x + i * cell, bar.y + j * bar.height * 0.5f, cell, bar.height * 0.5f}, 0,
                (i + j) % 2 ? kCheckDark : kCheckLight);
    Color opaque = HsvToRgb(hsv_);
    // Both ends share the same RGB and differ just in alpha, so the ramp fades without shifting in
    // colour.
    DrawVertex ramp[] = {{bar.Min(), opaque.WithAlpha(0), {}},
                         {{bar.x + bar.width, bar.y}, opaque, {}},
                         {bar.Max(), opaque, {}},
                         {{bar.x, bar.y + bar.height}, opaque.WithAlpha(0), {}}};
    const int quad[] = {0, 1, 2, 0, 2, 3};
    context.draw.AddTriangles(context.params, ramp, quad);
    Vec2 corners[] = {
        bar.Min(), {bar.x + bar.width, bar.y}, bar.Max(), {bar.x, bar.y + bar.height}};
    context.draw.AddPolyline(context.params, corners, 2, kRim, {.closed = true});
    DrawMarker(context, {bar.x + alpha_ * bar.width, bar.y + bar.height * 0.5f}, bar.height * 0.5f,
               CurrentColor());
}

void ColorPicker::DrawMarker(UiDrawContext& context, Vec2 at, float radius, Color fill) {
    context.draw.AddCircle(context.params, at, radius, fill.WithAlpha(1));
    Circle(outline_, at, radius, 32);
    context.draw.AddPolyline(context.params, outline_, std::max(2.0f, radius * 0.22f),
                             colors::kWhite, {.closed = true});
    Circle(outline_, at, radius + std::max(1.5f, radius * 0.16f), 32);
    context.draw.AddPolyline(context.params, outline_, 1.5f, kRim, {.closed = true});
}

ColorPicker& CreateColorPicker(GameObject& parent, std::string name, Vec2 size, bool showAlpha,
                               const UiTheme& theme) {
    GameObject& object = parent.engine().CreateObject(std::move(name), &parent);
    RequireRectTransform(object).SetSizeDelta(size);
    ColorPicker& picker = object.AddComponent<ColorPicker>();
    picker.showAlpha = showAlpha;
    InputField& hex = DefaultControls::CreateInputField(object, "Hex", "#RRGGBB", theme);
    // Room for the "#" plus eight digits with alpha, or six without.
    hex.characterLimit = showAlpha ? 9 : 7;
    RectTransform& hexRect = hex.rectTransform();
    // Anchored to the picker's bottom centre by its own top centre, the field hangs below the
    // picker, outside the size passed in.
    hexRect.SetAnchorMin({0.5f, 0});
    hexRect.SetAnchorMax({0.5f, 0});
    hexRect.SetPivot({0.5f, 1});
    hexRect.SetSizeDelta({std::min(size.x, theme.inputSize.x * 0.6f), theme.inputSize.y});
    hexRect.SetAnchoredPosition({0, -theme.spacing});
    picker.hexField = &hex;
    return picker;
}

}  // namespace engine
