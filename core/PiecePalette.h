#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/Color.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class Button;
class Component;
class GameObject;
class Graphic;
class Renderer;
class Toggle;
}  // namespace engine

namespace tumblewick {

class PieceRegistry;
class SlideScript;

/// The three piece colours the player paints with and new pieces take, the background colour
/// piece highlights are darkened from, the paint scope, and the theme marbles dress for. The
/// themes replace the palette's strings; the colour panel's swatches show it.
class PiecePalette {
public:
    /// The paint lands on pieces of the scene of host; each painted piece's record in registry
    /// takes its new colours.
    PiecePalette(engine::Component& host, PieceRegistry& registry)
        : host_(host), registry_(registry) {}

    /// A colour at 8 bits per channel, as a shader stores it (halves rounding to even).
    static engine::Color To8Bit(engine::Color c);
    /// A colour at 8 bits per channel, red in the lowest byte, alpha in the highest.
    static uint32_t Packed(engine::Color c);
    /// The highlight painted pieces get from a background colour: 40 % of its value, opaque.
    static engine::Color HighlightFrom(engine::Color background);

    /// The palette used for painting and for new pieces; parsed from c1..c3.
    engine::Color col1;
    engine::Color col2;
    engine::Color col3;
    /// The palette as colour strings; the themes replace them.
    std::string c1 = "#5BAE5B";
    std::string c2 = "#4B768A";
    std::string c3 = "#BAD06D";
    /// The background reference colour that piece highlights are darkened from, as a string.
    std::string bG;
    /// bG parsed; opaque black when it does not parse.
    engine::Color colBG;
    /// The palette swatches of the colour panel, recoloured with col1..col3.
    engine::Ref<engine::Graphic> colButton1;
    engine::Ref<engine::Graphic> colButton2;
    engine::Ref<engine::Graphic> colButton3;
    engine::Ref<engine::Graphic> colPie1;
    engine::Ref<engine::Graphic> colPie2;
    engine::Ref<engine::Graphic> colPie3;
    /// The palette slot new pieces take: "Col1", "Col2" or "Col3" (anything else: slot 1).
    std::string newColor;
    /// The colour last handed to a new piece.
    engine::Color newShade;
    /// Paint scope: "ApplyThisPieceButton", "ApplyThisTypeButton" or "ApplyAllPieceButton".
    std::string settingApplicationSwitch = "ApplyThisPieceButton";
    /// The theme marbles dress for ("default" or "xmas"); empty until a theme is set.
    std::string marbleTheme;
    /// The piece colour picker; while it shows, palette swatches select instead of painting.
    engine::Ref<engine::GameObject> fcp;
    /// The holiday-theme switch.
    engine::Ref<engine::Toggle> holidayThemeToggle;
    /// The side panel's colours tab, which opens the colour sub-panel.
    engine::Ref<engine::Button> colorTab;

    /// Told the renderer of every piece painted, the last one last.
    void SetPaintedListener(std::function<void(engine::Renderer&)> painted) {
        painted_ = std::move(painted);
    }

    /// Paints with the swatch's colour in the current scope, starting from selected (or
    /// nothing). A swatch named "Rainbow" paints with a palette colour drawn at random.
    void SetPieceColor(engine::GameObject& theColor, SlideScript* selected);
    /// Paints every placed piece with the swatch's colour ("Rainbow": a draw for each piece).
    void ChangeAllPieceColors(engine::GameObject& theColor);
    /// Applies the paint recipe to one piece: main and shade m, the shared highlight, and the
    /// piece's registry record.
    void PaintPiece(engine::GameObject& piece, engine::Color m);
    /// The colour of a new piece: the palette slot named by newColor at 8 bits per channel; it
    /// is kept in newShade.
    engine::Color GetMainColor();
    /// The highlight every painted piece gets, from colBG.
    engine::Color PieceHighlight() const { return HighlightFrom(colBG); }
    /// Parses c1..c3 and bG into the palette and colBG, then recolours the swatches.
    void ColorUpdate();
    /// Recolours the palette swatches with col1..col3.
    void UpdateColorButtons();
    /// Replaces the palette strings (themes) and applies them.
    void SetPieceColors(const std::array<std::string, 3>& pieceCols);

private:
    engine::Color RandomPaletteColor();

    engine::Component& host_;
    PieceRegistry& registry_;
    std::function<void(engine::Renderer&)> painted_;
};

}  // namespace tumblewick
