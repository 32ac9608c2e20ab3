#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"
#include "services/SceneInstance.h"

namespace engine {
class ColorPicker;
class Graphic;
}  // namespace engine

namespace tumblewick {

class GradientBackground;
class MeldedBackground;

/// The seven colour slots in save order: palette 1 to 3, background top and bottom, marble body
/// and eyes.
using MetaColors = std::array<engine::Color, 7>;

/// The colour model, on the script object: the seven colour slots and the two pickers of the
/// colour sub-panel that edit them. The palette swatches select a slot while the piece picker
/// shows and paint pieces while it is hidden; the slot being edited follows its picker every
/// frame.
class ColorScript final : public engine::Component {
public:
    /// The colour model of engine's scene, or nullptr while none exists.
    static ColorScript* i(engine::Engine& engine) {
        return SceneInstance<ColorScript>::Find(engine);
    }

    /// Piece palette colour 1 ("col1").
    engine::Color theCol1{0.42f, 0.68f, 0.42f, 1};
    /// Piece palette colour 2 ("col2").
    engine::Color theCol2{0.35f, 0.48f, 0.54f, 1};
    /// Piece palette colour 3 ("col3").
    engine::Color theCol3{0.75f, 0.82f, 0.51f, 1};
    /// Background top colour ("upper").
    engine::Color theTop{0.447f, 0.58f, 0.647f, 1};
    /// Background bottom colour ("lower").
    engine::Color theBot{0.933f, 0.976f, 0.796f, 1};
    /// Marble body colour ("fullMarble").
    engine::Color theBallCol{0.84f, 0.11f, 0.64f, 1};
    /// Marble eye colour ("eyeMarble").
    engine::Color theEyeCol{0.86f, 0.13f, 0.66f, 1};

    /// The piece and background colour picker's window (a colour picker inside it).
    engine::Ref<engine::GameObject> fcp;
    /// The marble colour picker's window.
    engine::Ref<engine::GameObject> theMarblefcp;
    /// The palette part and the background part of the colour sub-panel.
    engine::Ref<engine::GameObject> pieceSelectorPanel;
    engine::Ref<engine::GameObject> bgSelectorPanel;
    /// Selection highlights of the seven swatches.
    engine::Ref<engine::GameObject> upperBGHL;
    engine::Ref<engine::GameObject> lowerBGHL;
    engine::Ref<engine::GameObject> col1HL;
    engine::Ref<engine::GameObject> col2HL;
    engine::Ref<engine::GameObject> col3HL;
    engine::Ref<engine::GameObject> ballColHL;
    engine::Ref<engine::GameObject> eyeColHL;
    /// The swatches that show the seven slots.
    engine::Ref<engine::Graphic> topBG;
    engine::Ref<engine::Graphic> bottomBG;
    engine::Ref<engine::Graphic> col1;
    engine::Ref<engine::Graphic> col2;
    engine::Ref<engine::Graphic> col3;
    engine::Ref<engine::Graphic> ballCol;
    engine::Ref<engine::Graphic> eyeCol;
    /// The marble panel's buttons, coloured like the eye and body slots.
    engine::Ref<engine::Graphic> randomEye;
    engine::Ref<engine::Graphic> randomBall;
    /// Selector name of the slot being edited, or "null".
    std::string selectedCol = "null";
    /// New marbles get random colours.
    bool randomMarbleCol = false;

    /// Control: shows or hides the piece picker, swapping the palette part for the background
    /// part of the sub-panel. It opens editing palette colour 1, in place of the marble picker.
    void ToggleFCP();
    /// Control: shows or hides the marble picker. It opens editing the marble body colour, in
    /// place of the piece picker.
    void ToggleMarbleFCP();
    /// Closes whichever picker is open (Escape); false when none was.
    bool ClosePicker();
    /// Control (a swatch, by selector name): selects that slot for editing, or deselects it
    /// when pressed again.
    void ColClicked(const std::string& theCol);
    /// Hides every highlight; no slot is edited.
    void DisableColSelects();
    /// The seven slots in save order.
    MetaColors getMetaColors() const;
    /// Takes seven colours in save order (only when the first is fully opaque), then hands the
    /// palette to the controller and redoes the background blend in every case.
    void setMetaColors(const MetaColors& metaCols);
    /// Recolours the background's top and bottom and their swatches; the slots stay.
    void setBGs(engine::Color passedTop, engine::Color passedBot);
    /// Shows the top and bottom slots on their swatches and on the background.
    void UpdateTemps();
    /// The marble body colour as its swatch shows it.
    engine::Color GetBallCol() const;
    /// The marble eye colour as its swatch shows it.
    engine::Color GetEyeCol() const;
    /// Sets the marble body slot, its swatch and its button.
    void SetBallCol(engine::Color setCol);
    /// Sets the marble eye slot, its swatch and its button.
    void SetEyeCol(engine::Color setCol);
    /// Whether new marbles get random colours.
    bool GetRandomMarbleCol() const { return randomMarbleCol; }
    /// Control: flips random marble colours and says so.
    void SetRandomMarbleCol();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Slot {
        const char* name;
        engine::Color ColorScript::*color;
        engine::Ref<engine::Graphic> ColorScript::*swatch;
        engine::Ref<engine::GameObject> ColorScript::*highlight;
        bool marble;
    };
    static const Slot kSlots[7];

    MeldedBackground* Meld();
    GradientBackground* Background();
    const Slot* FindSlot(const std::string& name) const;
    engine::ColorPicker* PickerOf(const Slot& slot) const;
    void Picked(const Slot& slot, engine::Color color);
    void ShowBackground(engine::Color top, engine::Color bottom);
    void HideHighlights();
    bool PiecePickerShown() const;
    bool MarblePickerShown() const;
    void CloseOnPressOutside();
    void KeepClearOfTab(engine::GameObject& window, std::optional<engine::Vec2>& home);

    engine::Ref<MeldedBackground> meldBG_;
    // Where the colour page placed each picker, before any move clear of the side panel's tab.
    std::optional<engine::Vec2> piecePickerHome_;
    std::optional<engine::Vec2> marblePickerHome_;
};

}  // namespace tumblewick
