#pragma once

#include <array>
#include <string>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/scene/EngineService.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class Engine;
class GameObject;
class Graphic;
}  // namespace engine

namespace tumblewick {

/// The piece palette and painting that the colour model, the colour panel and the themes drive;
/// the game core keeps them for the controller of the running scene.
class PaletteControls : public engine::EngineService {
public:
    /// Sets palette slot 0, 1 or 2 ("col1" to "col3"); UpdateColorButtons shows it.
    virtual void SetPaletteColor(int slot, engine::Color color) = 0;
    /// Recolours the palette swatches with the palette.
    virtual void UpdateColorButtons() = 0;
    /// Replaces the palette strings (themes) and applies them.
    virtual void SetPieceColors(const std::array<std::string, 3>& pieceCols) = 0;
    /// Sets the theme marbles dress for.
    virtual void SetMarbleColors(const std::string& theme) = 0;
    /// The colour panel's three swatches, recoloured with the palette.
    virtual void SetColorButtons(const std::array<engine::Ref<engine::Graphic>, 3>& swatches) = 0;
    /// The colour panel's piece picker.
    virtual void SetPiecePicker(engine::GameObject& picker) = 0;
    /// Control (a palette tile): paints with theColor's colour.
    virtual void SetPieceColor(engine::GameObject& theColor) = 0;
    /// Control: steps the paint scope round its ring of three, backwards for "left".
    virtual void SetApplicationSwitch(const std::string& appSwitch) = 0;
    /// Whether the pointer was pressed this frame, and where, in the interface's logical pixels.
    virtual bool PressedThisFrame(engine::Vec2& screen) const = 0;
};

/// The palette of engine's game, or nullptr when no game controller runs.
PaletteControls* FindPaletteControls(engine::Engine& engine);

}  // namespace tumblewick
