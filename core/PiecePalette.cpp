/*
 * Turns colour strings into the palette and writes palette or swatch colours to pieces. Strings
 * pass through ColorUpdate into col1..col3 and colBG and from there to the swatches, so a changed
 * string has no effect until ColorUpdate runs. Painting in each scope ends in PaintPiece, which
 * keeps a piece's material and its registry record in step.
 */
#include "core/PiecePalette.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "persistence/PieceRegistry.h"
#include "pieces/Catalogue.h"
#include "pieces/SlideScript.h"

namespace tumblewick {

namespace {

constexpr const char* kPaintedTag = "slideTag";
constexpr const char* kRainbowSwatch = "Rainbow";

// Bytes as a shader would store them, halves rounding to even (0.5 gives 128).
uint32_t ChannelByte(float channel) {
    // The clamp must come first: a channel above 1 would spill into its neighbour's byte in
    // Packed, and a negative one has no defined conversion to unsigned.
    return static_cast<uint32_t>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

engine::Color ParseOrBlack(const std::string& text) {
    return engine::ParseHexColor(text).value_or(engine::colors::kBlack);
}

engine::Color SwatchColor(const engine::GameObject& swatch) {
    const auto* image = swatch.GetComponent<engine::Graphic>();
    return image ? image->color : engine::colors::kWhite;
}

void Recolor(const engine::Ref<engine::Graphic>& swatch, engine::Color color) {
    if (swatch) swatch->color = color;
}

}  // namespace

engine::Color PiecePalette::To8Bit(engine::Color c) {
    return {ChannelByte(c.r) / 255.0f, ChannelByte(c.g) / 255.0f, ChannelByte(c.b) / 255.0f,
            ChannelByte(c.a) / 255.0f};
}

uint32_t PiecePalette::Packed(engine::Color c) {
    return ChannelByte(c.r) | ChannelByte(c.g) << 8 | ChannelByte(c.b) << 16 |
           ChannelByte(c.a) << 24;
}

engine::Color PiecePalette::HighlightFrom(engine::Color background) {
    engine::Hsv hsv = engine::RgbToHsv(background);
    // Scaling only the value keeps hue and saturation: an orange (1, 0.5, 0) becomes (0.4, 0.2,
    // 0). A black background gives black highlights.
    hsv.v *= 0.4f;
    return engine::HsvToRgb(hsv, 1);
}

engine::Color PiecePalette::RandomPaletteColor() {
    const engine::Color palette[] = {col1, col2, col3};
    return palette[host_.engine().random().Range(0, 3)];
}

void PiecePalette::PaintPiece(engine::GameObject& piece, engine::Color m) {
    engine::Color highlight = PieceHighlight();
    if (auto* renderer = piece.GetComponentInChildren<engine::Renderer>()) {
        // The listener runs before the new colours are set, so it cannot read them from the
        // material.
        if (painted_) painted_(*renderer);
        engine::Material& material = renderer->material();
        material.SetColor(engine::Material::kColorMain, m);
        material.SetColor(engine::Material::kColorHighlight, highlight);
        material.SetColor(engine::Material::kColorShade, m);
    }
    // Outside the renderer check, so a piece without a renderer still gets its record updated.
    registry_.PieceChanged(piece.name(), m, highlight, m);
}

void PiecePalette::SetPieceColor(engine::GameObject& theColor, SlideScript* selected) {
    // Rainbow is drawn once here, so the selected piece and its type share one colour; the
    // all-pieces scope draws afresh for each piece.
    engine::Color m =
        theColor.name() == kRainbowSwatch ? RandomPaletteColor() : SwatchColor(theColor);
    if (fcp && fcp->activeSelf()) return;
    if (selected) {
        PaintPiece(selected->gameObject(), m);
        // Scopes are told apart by substring: "ApplyThisTypeButton" matches here,
        // "ApplyAllPieceButton" matches below, and "ApplyThisPieceButton" matches neither, leaving
        // just the selected piece painted.
        if (settingApplicationSwitch.find("ThisType") != std::string::npos) {
            for (engine::GameObject* piece : host_.engine().FindGameObjectsWithTag(kPaintedTag))
                if (PieceTypeOf(*piece) == selected->typeCode) PaintPiece(*piece, m);
        }
    }
    // Needs no selection, unlike the two narrower scopes.
    if (settingApplicationSwitch.find("AllPiece") != std::string::npos)
        ChangeAllPieceColors(theColor);
}

void PiecePalette::ChangeAllPieceColors(engine::GameObject& theColor) {
    bool rainbow = theColor.name() == kRainbowSwatch;
    for (engine::GameObject* piece : host_.engine().FindGameObjectsWithTag(kPaintedTag))
        PaintPiece(*piece, rainbow ? RandomPaletteColor() : SwatchColor(theColor));
}

engine::Color PiecePalette::GetMainColor() {
    engine::Color slot = newColor == "Col2" ? col2 : newColor == "Col3" ? col3 : col1;
    newShade = To8Bit(slot);
    return newShade;
}

void PiecePalette::ColorUpdate() {
    col1 = ParseOrBlack(c1);
    col2 = ParseOrBlack(c2);
    col3 = ParseOrBlack(c3);
    colBG = ParseOrBlack(bG);
    // Comes last because the swatches copy the colours parsed above.
    UpdateColorButtons();
}

void PiecePalette::UpdateColorButtons() {
    Recolor(colButton1, col1);
    Recolor(colPie1, col1);
    Recolor(colButton2, col2);
    Recolor(colPie2, col2);
    Recolor(colButton3, col3);
    Recolor(colPie3, col3);
}

void PiecePalette::SetPieceColors(const std::array<std::string, 3>& pieceCols) {
    c1 = pieceCols[0];
    c2 = pieceCols[1];
    c3 = pieceCols[2];
    ColorUpdate();
}

}  // namespace tumblewick
