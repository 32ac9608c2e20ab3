#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameScript.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Renderer.h"
#include "engine/render/Color.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "look/MeldedBackground.h"
#include "look/PieceColorSelectScript.h"
#include "pieces/Catalogue.h"
#include "pieces/SlideScript.h"

namespace tumblewick {

namespace {

constexpr const char* kSlideTag = "slideTag";
constexpr const char* kRainbow = "Rainbow";

// Bytes as a shader would store them, halves rounding to even (0.5 gives 128).
uint32_t ToByte(float channel) {
    return static_cast<uint32_t>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

engine::Color To8Bit(engine::Color c) {
    return {ToByte(c.r) / 255.0f, ToByte(c.g) / 255.0f, ToByte(c.b) / 255.0f, ToByte(c.a) / 255.0f};
}

uint32_t Pack(engine::Color c) {
    return ToByte(c.r) | ToByte(c.g) << 8 | ToByte(c.b) << 16 | ToByte(c.a) << 24;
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

void GameScript::ColorPanel() {
    PlayButtonPush();
    for (auto* panel : {&rightTopSpawnSubPanel, &rightTopPieceSubPanel, &rightTopEmptySubPanel,
                        &rightTopTwitchStarterSubPanel, &rightTopRaceStarterSubPanel, &pieceWindow})
        if (*panel) (*panel)->SetActive(false);
    if (rightTopColorSubPanel) rightTopColorSubPanel->SetActive(true);
}

engine::Color GameScript::PieceHighlight() const {
    engine::Hsv hsv = engine::RgbToHsv(colBG);
    hsv.v *= 0.4f;
    return engine::HsvToRgb(hsv, 1);
}

void GameScript::PaintPiece(engine::GameObject& piece, engine::Color m) {
    engine::Color highlight = PieceHighlight();
    if (auto* renderer = piece.GetComponentInChildren<engine::Renderer>()) {
        shady = renderer;
        engine::Material& material = renderer->material();
        material.SetColor(engine::Material::kColorMain, m);
        material.SetColor(engine::Material::kColorHighlight, highlight);
        material.SetColor(engine::Material::kColorShade, m);
    }
    PieceChanged(piece.name(), m, highlight, m);
}

void GameScript::SetPieceColor(engine::GameObject& theColor) {
    engine::Color m = SwatchColor(theColor);
    if (theColor.name() == kRainbow) {
        const engine::Color palette[] = {col1, col2, col3};
        m = palette[engine().random().Range(0, 3)];
    }
    PlayButtonPush();
    if (fcp && fcp->activeSelf()) return;
    if (SlideScript* slide = selectedSlide.Get()) {
        engine::GameObject* selected = &slide->gameObject();
        PaintPiece(*selected, m);
        if (settingApplicationSwitch.find("ThisType") != std::string::npos) {
            for (engine::GameObject* piece : engine().FindGameObjectsWithTag(kSlideTag))
                if (PieceTypeOf(*piece) == slide->typeCode) PaintPiece(*piece, m);
        }
    }
    if (settingApplicationSwitch.find("AllPiece") != std::string::npos)
        ChangeAllPieceColors(theColor);
}

void GameScript::ChangeAllPieceColors(engine::GameObject& theColor) {
    const engine::Color palette[] = {col1, col2, col3};
    bool rainbow = theColor.name() == kRainbow;
    for (engine::GameObject* piece : engine().FindGameObjectsWithTag(kSlideTag))
        PaintPiece(*piece,
                   rainbow ? palette[engine().random().Range(0, 3)] : SwatchColor(theColor));
}

void GameScript::SetApplicationSwitch(const std::string& appSwitch) {
    PlayButtonPush();
    settingApplicationSwitch = NextPaintScope(settingApplicationSwitch, appSwitch);
}

engine::Color GameScript::GetMainColor() {
    engine::Color slot = newColor == "Col2" ? col2 : newColor == "Col3" ? col3 : col1;
    newShade = To8Bit(slot);
    return newShade;
}

uint32_t GameScript::GetCol1() const {
    return Pack(col1);
}

uint32_t GameScript::GetCol2() const {
    return Pack(col2);
}

uint32_t GameScript::GetCol3() const {
    return Pack(col3);
}

void GameScript::ColorUpdate() {
    col1 = ParseOrBlack(c1);
    col2 = ParseOrBlack(c2);
    col3 = ParseOrBlack(c3);
    colBG = ParseOrBlack(bG);
    UpdateColorButtons();
}

void GameScript::UpdateColorButtons() {
    Recolor(colButton1, col1);
    Recolor(colPie1, col1);
    Recolor(colButton2, col2);
    Recolor(colPie2, col2);
    Recolor(colButton3, col3);
    Recolor(colPie3, col3);
}

void GameScript::SetPieceColors(const std::array<std::string, 3>& pieceCols) {
    c1 = pieceCols[0];
    c2 = pieceCols[1];
    c3 = pieceCols[2];
    ColorUpdate();
}

void GameScript::ChangeTheme() {
    engine::GameObject* scripts = engine().FindWithTag("scriptRepoTag");
    if (auto* background = scripts ? scripts->GetComponent<MeldedBackground>() : nullptr)
        background->Themer();
    // The theme now in force picks the track: a saved holiday theme switches on during the
    // first load, before any music plays, so what is playing says nothing about the theme.
    SwitchMusicLater(HolidayTheme() ? music3 : music1);
}

}  // namespace tumblewick
