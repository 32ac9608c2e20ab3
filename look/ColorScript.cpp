/*
 * Holds seven colours as named slots and lets one of two picker windows edit the selected one. A
 * swatch press selects a slot and loads its colour into the picker; each frame Update compares the
 * two and passes a change to the slot, its swatch and then the background, the random-marble
 * button or the palette controls. One picker is open at a time, and closing it clears the
 * selection. Whole sets of colours come and go through setMetaColors and getMetaColors, which rely
 * on the slot table's order.
 */
#include "look/ColorScript.h"

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "look/GradientBackground.h"
#include "look/MeldedBackground.h"
#include "look/PaletteControls.h"
#include "services/GamePanels.h"
#include "services/HelpMessages.h"

namespace tumblewick {

namespace {

// The pull-out tab of the side panel the colour page lives in, and the room a picker keeps
// from it, in screen pixels.
constexpr const char* kSidePanelTab = "Right Panel Pullout";
constexpr float kTabGap = 6;
// Smaller changes than this are the picker's own rounding, not the player's hand.
constexpr float kPickThreshold = 9.99999944e-11f;

// Left squared, as kPickThreshold is: about 1e-10 stands for a distance of 1e-5, while one step of
// 1/255 in a single channel already gives about 1.5e-5 squared.
float SquaredDistance(engine::Color a, engine::Color b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da;
}

void Paint(const engine::Ref<engine::Graphic>& image, engine::Color color) {
    if (image) image->color = color;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// setMetaColors reads this table by index, so its order has to be that of MetaColors and
// getMetaColors. The last value chooses the marble picker over the piece picker, and the name is
// what swatch presses and selectedCol carry.
const ColorScript::Slot ColorScript::kSlots[7] = {
    {"col1", &ColorScript::theCol1, &ColorScript::col1, &ColorScript::col1HL, false},
    {"col2", &ColorScript::theCol2, &ColorScript::col2, &ColorScript::col2HL, false},
    {"col3", &ColorScript::theCol3, &ColorScript::col3, &ColorScript::col3HL, false},
    {"upper", &ColorScript::theTop, &ColorScript::topBG, &ColorScript::upperBGHL, false},
    {"lower", &ColorScript::theBot, &ColorScript::bottomBG, &ColorScript::lowerBGHL, false},
    {"fullMarble", &ColorScript::theBallCol, &ColorScript::ballCol, &ColorScript::ballColHL, true},
    {"eyeMarble", &ColorScript::theEyeCol, &ColorScript::eyeCol, &ColorScript::eyeColHL, true},
};

void ColorScript::Awake() {
    if (ColorScript* first = i(engine()); first && first != this)
        engine::Log::Warning("A second ColorScript replaces the first as the colour model");
    SceneInstance<ColorScript>::Take(*this);
}

void ColorScript::OnDestroy() {
    SceneInstance<ColorScript>::Leave(*this);
}

void ColorScript::Start() {
    UpdateTemps();
}

// Looked up on demand and kept once found; a failed search is repeated at the next call, so
// callers test for null each time.
MeldedBackground* ColorScript::Meld() {
    if (!meldBG_)
        if (engine::GameObject* scripts = engine().FindWithTag("scriptRepoTag"))
            meldBG_ = scripts->GetComponent<MeldedBackground>();
    return meldBG_.Get();
}

GradientBackground* ColorScript::Background() {
    MeldedBackground* meld = Meld();
    return meld ? meld->background.Get() : nullptr;
}

void ColorScript::Update() {
    // Comes first because closing a picker clears the selection: FindSlot then returns null, and
    // the closed picker's colour is not taken this frame.
    CloseOnPressOutside();
    const Slot* slot = FindSlot(selectedCol);
    engine::ColorPicker* picker = slot ? PickerOf(*slot) : nullptr;
    if (!picker) return;
    // Alpha is forced to 1, so a picked colour is stored opaque; setMetaColors accepts a set only
    // if its first colour has an alpha of 1.
    engine::Color picked = picker->CurrentColor().WithAlpha(1);
    if (SquaredDistance(picked, this->*slot->color) >= kPickThreshold) Picked(*slot, picked);
}

void ColorScript::Picked(const Slot& slot, engine::Color color) {
    this->*slot.color = color;
    Paint(this->*slot.swatch, color);
    std::string name = slot.name;
    if (name == "upper" || name == "lower") {
        if (GradientBackground* background = Background())
            (name == "upper" ? background->top : background->bottom) = color;
        if (MeldedBackground* meld = Meld()) meld->MeldTheBackground();
    } else if (slot.marble) {
        Paint(name == "fullMarble" ? randomBall : randomEye, color);
    } else if (PaletteControls* palette = FindPaletteControls(engine())) {
        // Slots that are neither background nor marble land here, and a name other than col1 and
        // col2 means index 2, so a slot added to kSlots needs a branch of its own.
        palette->SetPaletteColor(name == "col1" ? 0 : name == "col2" ? 1 : 2, color);
        palette->UpdateColorButtons();
    }
}

const ColorScript::Slot* ColorScript::FindSlot(const std::string& name) const {
    for (const Slot& slot : kSlots)
        if (name == slot.name) return &slot;
    return nullptr;
}

engine::ColorPicker* ColorScript::PickerOf(const Slot& slot) const {
    const engine::Ref<engine::GameObject>& window = slot.marble ? theMarblefcp : fcp;
    return window ? window->GetComponentInChildren<engine::ColorPicker>(true) : nullptr;
}

bool ColorScript::PiecePickerShown() const {
    return fcp && fcp->activeSelf();
}

void ColorScript::HideHighlights() {
    for (const Slot& slot : kSlots) Show(this->*slot.highlight, false);
}

bool ColorScript::MarblePickerShown() const {
    return theMarblefcp && theMarblefcp->activeSelf();
}

// The two toggles call each other, but only while the other's window is shown, so the inner call
// takes its closing branch and goes no deeper.
void ColorScript::ToggleFCP() {
    if (PiecePickerShown()) {
        DisableColSelects();
        fcp->SetActive(false);
        Show(pieceSelectorPanel, true);
        Show(bgSelectorPanel, false);
    } else {
        // The two pickers open over each other: one at a time.
        if (MarblePickerShown()) ToggleMarbleFCP();
        if (fcp) {
            fcp->SetActive(true);
            KeepClearOfTab(*fcp, piecePickerHome_);
        }
        Show(pieceSelectorPanel, false);
        Show(bgSelectorPanel, true);
        // Has to follow the window's opening, since ColClicked ignores palette slots while it is
        // hidden. It also relies on closing having cleared the selection, because clicking a
        // selected slot deselects it.
        ColClicked("col1");
    }
}

void ColorScript::ToggleMarbleFCP() {
    if (!theMarblefcp) return;
    if (!MarblePickerShown()) {
        if (PiecePickerShown()) ToggleFCP();
        theMarblefcp->SetActive(true);
        KeepClearOfTab(*theMarblefcp, marblePickerHome_);
        ColClicked("fullMarble");
        return;
    }
    DisableColSelects();
    theMarblefcp->SetActive(false);
}

// The side panel's pull-out tab hangs at its edge, where the pickers open towards the field and
// where it would be drawn over them: a picker opens clear of it instead.
void ColorScript::KeepClearOfTab(engine::GameObject& window, std::optional<engine::Vec2>& home) {
    engine::GameObject* side = &window;
    while (side && !side->GetComponent<SlidingPanel>()) side = side->parent();
    engine::GameObject* tab = side ? side->FindChild(kSidePanelTab) : nullptr;
    auto* rect = window.GetComponent<engine::RectTransform>();
    auto* tabRect = tab ? tab->GetComponent<engine::RectTransform>() : nullptr;
    // Without a visible tab there is nothing to avoid, and a width of zero would spoil the pixel
    // scale worked out below.
    if (!rect || !tabRect || !tab->activeInHierarchy() || rect->rect().width <= 0) return;
    // From where the panel's layout put it, as the screen may have turned since the last time.
    if (!home) home = rect->anchoredPosition();
    // Measured from home each time, so that moves from earlier openings do not add up.
    rect->SetAnchoredPosition(*home);
    const engine::Rect w = rect->ScreenRect();
    const engine::Rect t = tabRect->ScreenRect();
    const bool level = w.y < t.y + t.height && t.y < w.y + w.height;
    // With the window at x 100, 360 wide, and the tab at x 440, over is 100 + 360 + 6 - 440 = 26:
    // moving left by 26 puts the right edge at 434, 6 short of the tab. Zero or less means it is
    // already clear.
    const float over = w.x + w.width + kTabGap - t.x;
    if (!level || over <= 0 || w.x >= t.x + t.width) return;
    // The overlap is in screen pixels, the position in the panel's units: if 360 units cover 180
    // pixels, the scale is 0.5 and a move of 26 pixels becomes 52 units.
    const float pixelsPerUnit = w.width / rect->rect().width;
    // Towards the field where there is room (a wide screen), else below the tab (a tall one).
    const float below = w.y + w.height + kTabGap - t.y;
    engine::Vec2 move;
    if (w.x - over >= kTabGap)
        move = {-over, 0};
    else if (w.y - below >= kTabGap)
        move = {0, -below};
    rect->SetAnchoredPosition(rect->anchoredPosition() + move / pixelsPerUnit);
}

// Toggling is enough to close, as each branch runs only while its picker is shown; false means
// that neither was open.
bool ColorScript::ClosePicker() {
    if (PiecePickerShown()) {
        ToggleFCP();
        return true;
    }
    if (MarblePickerShown()) {
        ToggleMarbleFCP();
        return true;
    }
    return false;
}

void ColorScript::CloseOnPressOutside() {
    engine::GameObject* window = PiecePickerShown()    ? fcp.Get()
                                 : MarblePickerShown() ? theMarblefcp.Get()
                                                       : nullptr;
    const PaletteControls* palette = FindPaletteControls(engine());
    // Filled in by PressedThisFrame, which is asked last and so only while a picker is visible.
    engine::Vec2 at;
    if (!window || !window->activeInHierarchy() || !palette || !palette->PressedThisFrame(at))
        return;
    // The colour panel beside the picker stays in play: its swatches choose what the picker
    // edits, and its buttons open and close the pickers themselves.
    for (engine::GameObject* area : {window, window->parent()}) {
        auto* rect = area ? area->GetComponent<engine::RectTransform>() : nullptr;
        if (rect && rect->ContainsScreenPoint(at)) return;
    }
    ClosePicker();
}

void ColorScript::DisableColSelects() {
    HideHighlights();
    // No slot has this name, so FindSlot returns null for it and Update leaves the colours alone.
    selectedCol = "null";
}

void ColorScript::ColClicked(const std::string& theCol) {
    HideHighlights();
    if (theCol == "null") {
        DisableColSelects();
        return;
    }
    const Slot* slot = FindSlot(theCol);
    if (!slot) return;
    bool palette = theCol == "col1" || theCol == "col2" || theCol == "col3";
    // With the piece picker hidden the palette swatches paint pieces instead.
    if (palette && !PiecePickerShown()) return;
    if (selectedCol == theCol) {
        DisableColSelects();
        return;
    }
    Show(this->*slot->highlight, true);
    selectedCol = theCol;
    // The picker starts from the slot's colour, so selecting a swatch never changes it.
    if (engine::ColorPicker* picker = PickerOf(*slot))
        picker->SetColorWithoutNotify(this->*slot->color);
}

MetaColors ColorScript::getMetaColors() const {
    return {theCol1, theCol2, theCol3, theTop, theBot, theBallCol, theEyeCol};
}

void ColorScript::setMetaColors(const MetaColors& metaCols) {
    // Saves from before the colours were kept hold transparent placeholders: keep the slots.
    if (metaCols[0].a == 1) {
        for (size_t n = 0; n < metaCols.size(); ++n) {
            this->*kSlots[n].color = metaCols[n];
            Paint(this->*kSlots[n].swatch, metaCols[n]);
        }
        ShowBackground(theTop, theBot);
        Paint(randomBall, theBallCol);
        Paint(randomEye, theEyeCol);
    }
    // From here on the code runs for a refused set too, handing the slots' kept colours to the
    // palette. The buttons are refreshed last, once the three colours are in.
    PaletteControls* palette = FindPaletteControls(engine());
    if (palette) {
        palette->SetPaletteColor(0, theCol1);
        palette->SetPaletteColor(1, theCol2);
        palette->SetPaletteColor(2, theCol3);
    }
    if (MeldedBackground* meld = Meld()) meld->MeldTheBackground();
    if (palette) palette->UpdateColorButtons();
}

void ColorScript::ShowBackground(engine::Color top, engine::Color bottom) {
    GradientBackground* background = Background();
    if (!background) return;
    background->top = top;
    background->bottom = bottom;
}

// Shows a pair of colours without storing them: theTop and theBot keep their values, and
// UpdateTemps brings those back to the swatches and the background.
void ColorScript::setBGs(engine::Color passedTop, engine::Color passedBot) {
    Paint(topBG, passedTop);
    Paint(bottomBG, passedBot);
    ShowBackground(passedTop, passedBot);
}

void ColorScript::UpdateTemps() {
    Paint(topBG, theTop);
    Paint(bottomBG, theBot);
    ShowBackground(theTop, theBot);
}

// The swatch's colour takes precedence, and the slot answers while no swatch is assigned;
// SetBallCol writes both, so that they agree.
engine::Color ColorScript::GetBallCol() const {
    return ballCol ? ballCol->color : theBallCol;
}

engine::Color ColorScript::GetEyeCol() const {
    return eyeCol ? eyeCol->color : theEyeCol;
}

void ColorScript::SetBallCol(engine::Color setCol) {
    theBallCol = setCol;
    Paint(ballCol, setCol);
    Paint(randomBall, setCol);
}

void ColorScript::SetEyeCol(engine::Color setCol) {
    theEyeCol = setCol;
    Paint(eyeCol, setCol);
    Paint(randomEye, setCol);
}

void ColorScript::SetRandomMarbleCol() {
    // Only the flag changes here; the marble slots and swatches keep their colours.
    randomMarbleCol = !randomMarbleCol;
    engine().Service<HelpMessages>().TriggerHelp(
        randomMarbleCol ? "Random marble colors enabled." : "Random marble colors disabled.");
}

}  // namespace tumblewick
