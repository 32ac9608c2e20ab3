/*
 * Builds a colour-editing panel in code: helpers place labels, buttons, swatches, icons and picker
 * windows at fixed offsets, and Awake lays them out and wires them. The parts are handed to the
 * ColorScript model, the palette controls and the scope selector, which work on them from then on.
 * Presses travel back by slot name to the model, or by tile to the palette controls. Nothing is
 * built unless the panel, the model and the controls are found, and the model's colours are
 * applied last, once it holds its swatches.
 */
#include "look/ColorPanelBuilder.h"

#include <array>
#include <functional>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "look/ColorScript.h"
#include "look/PaletteControls.h"
#include "look/PieceColorSelectScript.h"

namespace tumblewick {

namespace {

using engine::Vec2;

const engine::UiTheme& kTheme = engine::kDefaultUiTheme;
constexpr float kWidth = 400;
constexpr float kSwatch = 76;
constexpr float kRing = 10;  // how far a selection ring stands out around its swatch
// Narrow enough to open beside the right panel on a tall screen.
constexpr Vec2 kPickerWindow{360, 460};
constexpr engine::Color kRingColor{1, 0.86f, 0.3f, 1};

// Places rect with its top-left corner at (x, -y) from the parent's top-left corner.
engine::RectTransform& PlaceTopLeft(engine::RectTransform& rect, float x, float y, Vec2 size) {
    // Anchors and pivot all sit at {0, 1}, the top-left corner, so callers give y as a distance
    // downwards and it is negated here.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({x, -y});
    return rect;
}

// A full-width container whose children are placed from its own top-left corner: a child at y 52
// in a group at y 200 lands 252 below the panel's top. The group is shown and hidden as one.
engine::GameObject& Group(engine::GameObject& parent, const char* name, float y, float height) {
    engine::GameObject& group = parent.engine().CreateObject(name, &parent);
    PlaceTopLeft(engine::RequireRectTransform(group), 0, y, {kWidth, height});
    return group;
}

engine::Text& Label(engine::GameObject& parent, const char* name, const char* text, float x,
                    float y, Vec2 size, float fontSize = kTheme.bodySize) {
    engine::Text& label = engine::DefaultControls::CreateText(parent, name, text, size, kTheme);
    PlaceTopLeft(label.rectTransform(), x, y, size);
    label.fontSize = fontSize;
    label.verticalAlignment = engine::VerticalAlign::Middle;
    return label;
}

engine::Button& TextButton(engine::GameObject& parent, const char* name, const char* caption,
                           float x, float y, Vec2 size, std::function<void()> onClick) {
    engine::Button& button = engine::DefaultControls::CreateButton(parent, name, caption, kTheme);
    PlaceTopLeft(button.rectTransform(), x, y, size);
    // Subscribed without an owner to unsubscribe by, so a handler has to test the objects it
    // captured before using them.
    button.onClick.Subscribe(std::move(onClick));
    return button;
}

// A round-cornered colour tile that is a button, with a selection ring behind it.
struct Swatch {
    engine::UiImage* image;
    engine::GameObject* ring;
};

Swatch MakeSwatch(engine::GameObject& parent, const std::string& name, float x, float y,
                  std::function<void(engine::GameObject&)> onClick) {
    engine::Engine& engine = parent.engine();
    // The ring comes before the tile among the siblings, which keeps it behind. A swatch at (10,
    // 112) gets a ring at (0, 102), 96 wide; with swatches 100 apart, neighbouring rings stay 4
    // apart.
    engine::GameObject& ring = engine.CreateObject(name + " Ring", &parent);
    PlaceTopLeft(engine::RequireRectTransform(ring), x - kRing, y - kRing,
                 {kSwatch + 2 * kRing, kSwatch + 2 * kRing});
    auto& glow = ring.AddComponent<engine::UiImage>();
    glow.color = engine::colors::kTransparent;
    glow.cornerRadius = kTheme.controlRadius + kRing;
    glow.borderWidth = 5;
    glow.borderColor = kRingColor;
    // The ring reaches 10 beyond the tile and must not take presses meant for what lies around it.
    glow.raycastTarget = false;
    ring.SetActive(false);

    engine::GameObject& tile = engine.CreateObject(name, &parent);
    PlaceTopLeft(engine::RequireRectTransform(tile), x, y, {kSwatch, kSwatch});
    auto& image = tile.AddComponent<engine::UiImage>();
    image.cornerRadius = kTheme.controlRadius;
    image.borderWidth = 3;
    image.borderColor = {1, 1, 1, 0.85f};
    image.shadowSoftness = kTheme.shadowSoftness * 0.5f;
    image.shadowOffset = kTheme.shadowOffset * 0.5f;
    image.shadowColor = kTheme.shadow;
    auto& button = tile.AddComponent<engine::Button>();
    button.targetGraphic = &image;
    button.colors = engine::DefaultColorBlock(kTheme);
    // The handler needs the tile it belongs to, and holds it as a Ref so that a tile no longer
    // there is skipped.
    engine::Ref<engine::GameObject> self(tile);
    button.onClick.Subscribe([self, onClick = std::move(onClick)] {
        if (self) onClick(*self);
    });
    return {&image, &ring};
}

engine::GameObject& PickerWindow(engine::GameObject& panel, const char* name, float y) {
    engine::UiImage& window =
        engine::DefaultControls::CreatePanel(panel, name, kPickerWindow, kTheme);
    engine::RectTransform& rect = window.rectTransform();
    // Beside the panel, towards the field, so the swatches stay in reach while picking.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    // The pivot is the window's top-right corner and the anchor the panel's top-left, so the
    // window extends to the left of the panel, kTheme.spacing away from it.
    rect.SetPivot({1, 1});
    rect.SetAnchoredPosition({-kTheme.spacing, -y});
    float side = kPickerWindow.x - 2 * kTheme.padding;
    engine::ColorPicker& picker =
        engine::CreateColorPicker(window.gameObject(), "Picker", {side, side}, false, kTheme);
    PlaceTopLeft(picker.rectTransform(), kTheme.padding, kTheme.padding, {side, side});
    window.gameObject().SetActive(false);
    return window.gameObject();
}

// One, two or four little tiles: the pictures of the three paint scopes.
engine::GameObject& ScopeIcon(engine::GameObject& parent, const char* name, int tiles) {
    engine::GameObject& icon = parent.engine().CreateObject(name, &parent);
    // In the scope row, between the left arrow and the label, so it reads as the scope's icon.
    PlaceTopLeft(engine::RequireRectTransform(icon), 86, 52, {48, 48});
    for (int n = 0; n < tiles; ++n) {
        engine::GameObject& tile = parent.engine().CreateObject("Tile", &icon);
        // Inside the 48 square, one tile is 40 wide at (4, 4). Two tiles of 20 stand at (2, 14)
        // and (26, 14), centred in height as 14 + 20 + 14 = 48. Four fill the corners at 2 and 26,
        // which leaves a gap of 4 between them.
        float size = tiles == 1 ? 40 : 20;
        float x = tiles == 1 ? 4 : 2 + (n % 2) * 24;
        float y = tiles == 1 ? 4 : (tiles == 2 ? 14 : 2 + (n / 2) * 24);
        PlaceTopLeft(engine::RequireRectTransform(tile), x, y, {size, size});
        auto& image = tile.AddComponent<engine::UiImage>();
        image.color = kTheme.text;
        image.cornerRadius = 5;
        image.raycastTarget = false;
    }
    return icon;
}

// The rainbow tile paints with a palette colour drawn at random; its stripes say so.
void RainbowStripes(engine::GameObject& tile) {
    constexpr engine::Color kStripes[] = {{0.93f, 0.3f, 0.3f, 1},
                                          {0.98f, 0.8f, 0.25f, 1},
                                          {0.35f, 0.8f, 0.4f, 1},
                                          {0.3f, 0.55f, 0.95f, 1}};
    constexpr float kInset = 8;
    // The stripes share what the insets leave: (76 - 16) / 4 = 15 each, starting at 8, 23, 38 and
    // 53 and ending at 68, 8 short of the tile's edge.
    constexpr float kStripe = (kSwatch - 2 * kInset) / 4;
    for (int n = 0; n < 4; ++n) {
        engine::GameObject& stripe = tile.engine().CreateObject("Stripe", &tile);
        PlaceTopLeft(engine::RequireRectTransform(stripe), kInset + n * kStripe, kInset,
                     {kStripe, kSwatch - 2 * kInset});
        auto& image = stripe.AddComponent<engine::UiImage>();
        image.color = kStripes[n];
        image.cornerRadius = 3;
        image.raycastTarget = false;
    }
}

}  // namespace

void ColorPanelBuilder::Awake() {
    if (!panel) {
        engine::Log::Error("Colour panel not built: the ColorPanelBuilder has no panel");
        return;
    }
    engine::GameObject& target = *panel;
    engine::GameObject* scripts = engine().FindWithTag("scriptRepoTag");
    ColorScript* model = scripts ? scripts->GetComponent<ColorScript>() : nullptr;
    PaletteControls* controls = FindPaletteControls(engine());
    if (!model || !controls) {
        engine::Log::Error(
            "Colour panel not built: it needs the ColorScript on the "
            "\"scriptRepoTag\" object and a game controller");
        return;
    }
    engine::Ref<ColorScript> colors(model);
    // The controls reach the palette of whichever game runs when they are pressed.
    engine::Engine* host = &engine();
    auto paint = [host](engine::GameObject& tile) {
        if (PaletteControls* palette = FindPaletteControls(*host)) palette->SetPieceColor(tile);
    };
    // Only the pointer is captured, so slot has to be a string that outlives the button; the calls
    // below pass literals. The palette loop builds its names and therefore captures a std::string
    // copy.
    auto select = [colors](const char* slot) {
        return [colors, slot](engine::GameObject&) {
            if (colors) colors->ColClicked(slot);
        };
    };

    // Named as its tab is.
    Label(target, "Title", "Colours", 0, 0, {kWidth, 56}, kTheme.titleSize);

    // The palette: with the picker open a tile is picked for editing, otherwise it paints.
    Label(target, "Palette Label", "Pieces", 0, 64, {kWidth, 40}, kTheme.smallSize);
    std::array<Swatch, 3> palette;
    for (int n = 0; n < 3; ++n) {
        // Gives col1, col2 and col3, the names ColorScript looks its slots up by; it ignores a
        // name it does not know.
        const std::string slot = "col" + std::to_string(n + 1);
        palette[n] = MakeSwatch(target, slot, 10 + n * (kSwatch + 24), 112,
                                [colors, paint, slot](engine::GameObject& tile) {
                                    // Both calls are made on each press. ColClicked drops a
                                    // palette slot while the piece picker is hidden; the painting
                                    // call is made without such a test here.
                                    if (colors) colors->ColClicked(slot);
                                    paint(tile);
                                });
    }
    // The order matters: palette[0] belongs to col1, and the controls get the tiles in the same
    // order, matching the indexes 0 to 2 under which the model sends them col1 to col3.
    model->col1 = palette[0].image;
    model->col2 = palette[1].image;
    model->col3 = palette[2].image;
    model->col1HL = palette[0].ring;
    model->col2HL = palette[1].ring;
    model->col3HL = palette[2].ring;
    controls->SetColorButtons({palette[0].image, palette[1].image, palette[2].image});

    // Rainbow and the paint scope; hidden while the picker edits colours.
    engine::GameObject& pieceSelector = Group(target, "Piece Selector", 200, 150);
    // The y of -88 lifts the tile out of its group into the palette row, 200 - 88 = 112, where it
    // takes the fourth place at x 310. As a child of the group it still disappears when the picker
    // opens.
    Swatch rainbow = MakeSwatch(pieceSelector, "Rainbow", 10 + 3 * (kSwatch + 24), -88, paint);
    RainbowStripes(rainbow.image->gameObject());
    auto& scope = pieceSelector.AddComponent<PieceColorSelectScript>();
    engine::Ref<PieceColorSelectScript> scopeRef(scope);
    auto step = [host, scopeRef](const char* direction) {
        return [host, scopeRef, direction] {
            // The controls and the scope display are told separately, with the same direction;
            // dropping one call would leave them out of step.
            if (PaletteControls* palette = FindPaletteControls(*host))
                palette->SetApplicationSwitch(direction);
            if (scopeRef) scopeRef->PieceColorApplySelector(direction);
        };
    };
    Label(pieceSelector, "Scope Title", "Paint", 0, 0, {kWidth, 40}, kTheme.smallSize);
    TextButton(pieceSelector, "Scope Left", "<", 10, 44, {64, 64}, step("left"));
    TextButton(pieceSelector, "Scope Right", ">", kWidth - 74, 44, {64, 64}, step("right"));
    // The row fills without overlap: left arrow 10 to 74, icon 86 to 134, label 150 to 320, right
    // arrow 326 to 390.
    scope.textMesh = &Label(pieceSelector, "Scope Label", "This piece", 150, 44, {170, 64});
    scope.thisGraphic = &ScopeIcon(pieceSelector, "This Piece Icon", 1);
    scope.typeGraphic = &ScopeIcon(pieceSelector, "This Type Icon", 2);
    scope.allGraphic = &ScopeIcon(pieceSelector, "All Pieces Icon", 4);
    // The icon left showing is the one that matches the label's starting text.
    scope.typeGraphic->SetActive(false);
    scope.allGraphic->SetActive(false);
    model->pieceSelectorPanel = &pieceSelector;

    // The background's two colours take the scope's place while the picker is open.
    engine::GameObject& bgSelector = Group(target, "Background Selector", 200, 150);
    Label(bgSelector, "Background Label", "Background: top and bottom", 0, 0, {kWidth, 40},
          kTheme.smallSize);
    Swatch top = MakeSwatch(bgSelector, "upper", 10, 52, select("upper"));
    Swatch bottom = MakeSwatch(bgSelector, "lower", 10 + kSwatch + 24, 52, select("lower"));
    model->topBG = top.image;
    model->bottomBG = bottom.image;
    model->upperBGHL = top.ring;
    model->lowerBGHL = bottom.ring;
    model->bgSelectorPanel = &bgSelector;
    // Hidden because the piece picker starts hidden too; ToggleFCP swaps this group with the scope
    // group, which occupies the same strip from 200 to 350.
    bgSelector.SetActive(false);

    engine::Ref<ColorScript> modelRef(model);
    TextButton(target, "Edit Colors Button", "Edit colors", 0, 360, {kWidth, 72}, [modelRef] {
        if (modelRef) modelRef->ToggleFCP();
    });

    // Marbles: body and eyes, their picker, and random colours.
    Label(target, "Marble Label", "Marbles", 0, 450, {kWidth, 40}, kTheme.smallSize);
    Swatch body = MakeSwatch(target, "fullMarble", 10, 498, select("fullMarble"));
    Swatch eyes = MakeSwatch(target, "eyeMarble", 10 + kSwatch + 24, 498, select("eyeMarble"));
    model->ballCol = body.image;
    model->eyeCol = eyes.image;
    model->ballColHL = body.ring;
    model->eyeColHL = eyes.ring;
    engine::Button& random =
        TextButton(target, "Random Marbles Button", "", 200, 498, {kSwatch, kSwatch}, [modelRef] {
            if (modelRef) modelRef->SetRandomMarbleCol();
        });
    // The random button is a little marble in the marble colours.
    engine::GameObject& ball = engine().CreateObject("Body", &random.gameObject());
    // A square of 52 with a corner radius of 26 is a circle, inset 12 on each side. The eyes are
    // 24 wide and start at 26, which centres them: 26 + 24 + 26 = 76. Neither image takes presses,
    // so these reach the button.
    PlaceTopLeft(engine::RequireRectTransform(ball), 12, 12, {kSwatch - 24, kSwatch - 24});
    auto& ballImage = ball.AddComponent<engine::UiImage>();
    ballImage.cornerRadius = (kSwatch - 24) * 0.5f;
    ballImage.raycastTarget = false;
    engine::GameObject& eye = engine().CreateObject("Eyes", &random.gameObject());
    PlaceTopLeft(engine::RequireRectTransform(eye), 26, 28, {kSwatch - 52, 12});
    auto& eyeImage = eye.AddComponent<engine::UiImage>();
    eyeImage.cornerRadius = 6;
    eyeImage.raycastTarget = false;
    // The model repaints these two along with the marble swatches, so the button follows a picked
    // colour.
    model->randomBall = &ballImage;
    model->randomEye = &eyeImage;
    TextButton(target, "Marble Colors Button", "Pick", 296, 498, {104, kSwatch}, [modelRef] {
        if (modelRef) modelRef->ToggleMarbleFCP();
    });

    engine::GameObject& piecePicker = PickerWindow(target, "Piece Picker", 0);
    engine::GameObject& marblePicker = PickerWindow(target, "Marble Picker", 330);
    model->fcp = &piecePicker;
    model->theMarblefcp = &marblePicker;
    // The model must hold its swatches by now: setMetaColors paints them through these references
    // and skips empty ones without a message. It paints them only when the first colour's alpha is
    // 1.
    controls->SetPiecePicker(piecePicker);
    // The swatches start out showing the slots; the colour model keeps them so from here on.
    model->setMetaColors(model->getMetaColors());
}

}  // namespace tumblewick
