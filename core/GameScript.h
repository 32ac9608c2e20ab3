#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/BonusPieces.h"
#include "core/CameraRig.h"
#include "core/DispenserPanel.h"
#include "core/PiecePalette.h"
#include "core/PopUpPanels.h"
#include "core/SaveSlots.h"
#include "core/Selection.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/ObjectSlots.h"
#include "engine/scene/Routine.h"
#include "persistence/PieceRegistry.h"

namespace engine {
class AudioSource;
class Button;
class InputField;
class InputState;
class Graphic;
class Text;
class Toggle;
}  // namespace engine

namespace tumblewick {

class BallSpawnerScript;
class GlobalSoundManagerScript;
class HelpTextLauncherScript;
class InputScript;
class SaveLoadManager;
class ButtonScript;
class CrossSceneScript;
struct SaveGame;
struct SaveTextReading;
class SlideScript;
class StartingPegs;

/// The central controller of the play scene, on the main camera's object, and the front door
/// the rest of the game talks to: the global modes and toggles with their messages, the event
/// bus, the first load after the shop is built, and pause and resume. The rest is done by the
/// parts it owns, each with its own header: the piece registry, the save slots and timers, the
/// pop-up panels, the bonus pieces, the palette, the camera rig, the selection and the dispenser
/// panel. Its operations that belong to a part delegate to it, so callers keep their names.
class GameScript final : public engine::Component {
public:
    GameScript();

    // --- The event bus -------------------------------------------------------------------------

    /// Snapping was switched; the argument is true when pieces now snap.
    static engine::Event<bool> SnapSwapper;
    /// Earning pop-ups were switched outside sandbox mode; true when they are now shown.
    static engine::Event<bool> PopUpToggler;
    /// The sound-effects toggle changed; true when sound effects are now on.
    static engine::Event<bool> SFXMuter;
    /// Every marble removes itself.
    static engine::Event<> KillAllBalls;
    /// Raised right after KillAllBalls: dispensers restart their countdown.
    static engine::Event<> BallRestart;
    /// Refund mode changed; true when it is now on.
    static engine::Event<bool> DeleteToggler;
    /// Whether marbles may now get stuck.
    static engine::Event<bool> BallsCanStuck;

    // --- Global state --------------------------------------------------------------------------

    /// Sandbox mode is on.
    bool sandboxMode = false;
    /// Position in the four-step snap and grid cycle; values other than 0, 1, 2 count as 3.
    /// Every start is at 1, snapping with the grid shown: the Grid button, lit at start, shows
    /// the cells pieces snap to.
    int snapState = 1;
    /// Pieces snap to the grid.
    bool snappy = true;
    /// Earning pop-ups are shown.
    bool pointPopUps = true;
    /// A piece is being dragged.
    bool dragging = false;
    /// The application is paused.
    bool paused = false;
    /// The first load found no save.
    bool firstTime = true;
    /// The age limit, in seconds, that the save format applies to dated save texts.
    int idleClamp = 172800;
    /// Version of the game that wrote the loaded save.
    std::string loadedVersion = "1.3";
    /// Version written into every save; the application's version from start-up on.
    std::string currentVersion = "1.7";
    /// The income boost's factor ("adBoost").
    int adBoost = 2;
    /// The golden bonus factor ("goldBoost").
    int goldBoost = 2;
    /// The boost factor of offline time ("adTimeBoost").
    int adTimeBoost = 1;
    /// Most marble dispensers on the field.
    int maxSpawners = 5;
    /// Music volume while music is on.
    float defaultMusicVolume = 0.2f;
    /// Epoch seconds at which the last save text was assembled.
    int64_t epocCurrentTime = 0;
    /// Epoch seconds of the very first start of the game.
    int64_t epocFirstTime = 0;

    // --- What the scene supplies ---------------------------------------------------------------

    /// The snap and grid button.
    engine::Ref<engine::Button> snapButton;
    /// Earning pop-ups on or off.
    engine::Ref<engine::Toggle> PointPopUpToggle;
    /// Music on or off.
    engine::Ref<engine::Toggle> MuteMusicButton;
    /// Sound effects on or off.
    engine::Ref<engine::Toggle> MuteSFXButton;
    /// Marbles may get stuck.
    engine::Ref<engine::Toggle> BallsGetStuck;
    /// Sandbox mode on or off.
    engine::Ref<engine::Toggle> sandboxButton;
    /// Snap indicator shown while the grid is shown.
    engine::Ref<engine::GameObject> snapEye;
    /// Snap indicator shown while snapping is off.
    engine::Ref<engine::GameObject> snapNo;
    /// Snap indicator shown while snapping is on.
    engine::Ref<engine::GameObject> snapYes;
    /// The autosave panel, hidden in sandbox mode.
    engine::Ref<engine::GameObject> autosavePanel;
    /// The help-text launcher; UIBuilt switches its object on.
    engine::Ref<HelpTextLauncherScript> helpText;
    /// Whether a shop builder will call UIBuilt; a scene without a shop releases the first
    /// load itself at start.
    bool awaitShop = true;
    /// The first-run message window's text.
    engine::Ref<engine::Text> startupPanelText;

    // --- Operations ----------------------------------------------------------------------------

    /// Control: advances the snap and grid cycle and announces it.
    void SnapState();
    /// Whether pieces snap.
    bool GetSnap() const { return snappy; }
    /// Control: flips earning pop-ups (only the flag in sandbox mode).
    void PopUpToggleButton();
    /// Whether earning pop-ups are shown.
    bool GetPopUpToggle() const { return pointPopUps; }
    /// Control: applies the music toggle.
    void MuteSong();
    /// Control: applies the sound-effects toggle; only switching on clicks.
    void MuteSFX();
    /// True when sound effects are on.
    bool GetSFXMute() const;
    /// Control: announces whether marbles may get stuck.
    void ToggleBallStuck();
    /// State of the marbles-get-stuck toggle.
    bool GetStuckToggle() const;
    /// Control: switches sandbox mode, swapping the normal game and the sandbox game.
    void SandboxModeToggle();
    /// Whether sandbox mode is on.
    bool GetSandboxMode() const { return sandboxMode; }
    /// Control: clears all marbles.
    void ButtonKillAllBalls();

    /// Marks a piece as being dragged, or not.
    void SetDragging(bool isDragging) { dragging = isDragging; }
    /// Whether a piece is being dragged.
    bool GetDragging() const { return dragging; }
    /// Whether another marble dispenser may be bought.
    bool CanSpawn() const { return registry.numSpawners < maxSpawners; }
    /// Placed marble dispensers.
    int NumOfSpawners() const { return registry.numSpawners; }
    /// Placed starter slides.
    int NumOfFirstPiece() const { return registry.numFirstPiece; }
    /// Epoch seconds of the very first start.
    int64_t GetFirstEpoch() const { return epocFirstTime; }
    /// "adBoost", "goldBoost" and "adTimeBoost" give their factor; any other text gives 1.
    int GetEventBoost(const std::string& boostType) const;
    /// Plays "blip", "bloop" (not over a playing effect) or "refund" when sound effects are on.
    void AudioCall(const std::string& sfx);
    /// Shows a help message (logged when the scene has no launcher).
    void ShowHelp(const std::string& text);
    /// Plays the button click.
    void PlayButtonPush();
    /// Plays the clip at path once on the effects source, when sound effects are on.
    void PlayEffect(const char* path, float volume);

    // --- Pop-up panels (core/PopUpPanels.h) -------------------------------------------------

    /// The pop-up windows over the field and their rules.
    PopUpPanels popUps{*this};
    // The canvas, which the state dump and the reveal control still reach on the controller.
    engine::Ref<engine::GameObject>& popUpPanelCanvas = popUps.popUpPanelCanvas;

    void PopUpPanel(engine::GameObject& panel, bool toggle) { popUps.PopUpPanel(panel, toggle); }
    /// Toggles the pop-up panels of that name; the flag "firstLoad" with the startup panel
    /// marks the first run.
    void PopUpPanel(const std::string& panelName, bool toggle = true, const std::string& flag = "");
    void CloseCurrentPanel() { popUps.CloseCurrentPanel(); }
    void CloseAllPanels() { popUps.CloseAllPanels(); }
    bool GetPanelActive() const { return popUps.GetPanelActive(); }
    bool PressedThisFrame(engine::Vec2& screen) const { return popUps.PressedThisFrame(screen); }
    /// Control (quit prompt): ends the application after this frame, saving on the way out.
    void QuitGame();
    /// Control (delete prompt): refunds and removes every placed piece, closes the pop-ups and
    /// says so.
    void DeleteAllPieces();

    /// Called once by the shop builder when every shop button exists: releases the first load.
    void UIBuilt();
    /// The first load after start: the manual slot, or the first-run greeting.
    void FirstLoad();
    /// Whether the first load has run; no manual-slot save is written before it.
    bool firstLoadDone() const { return saveSlots.firstLoadDone; }
    /// The save slots of both modes and the timers that write them.
    SaveSlots saveSlots;
    /// Saves the current mode's game into its manual slot.
    void SaveNow();
    /// Rotates the current mode's autosave files.
    void AutoSaveNow();
    /// Refreshes the buffer save (previousSessionSave: at the start of a session).
    void BufferSave(bool previousSessionSave);

    // --- The piece registry (persistence/PieceRegistry.h) -------------------------------------

    /// The records of the placed pieces and the dispenser and starter-slide counts.
    PieceRegistry registry;

    void AddPiece(const std::string& name, engine::Vec3 position, engine::Vec3 scale, int up1,
                  int up2, int up3, bool spawnRNG, engine::Color mainCol, engine::Color highCol,
                  engine::Color shdCol) {
        registry.AddPiece(name, position, scale, up1, up2, up3, spawnRNG, mainCol, highCol, shdCol);
    }
    void RemovePiece(const std::string& name) { registry.RemovePiece(name); }
    void PieceChanged(const std::string& name, engine::Vec3 pos, engine::Vec3 scale) {
        registry.PieceChanged(name, pos, scale);
    }
    void PieceChanged(const std::string& name, engine::Color mainCol, engine::Color highCol,
                      engine::Color shdCol) {
        registry.PieceChanged(name, mainCol, highCol, shdCol);
    }
    void PieceChanged(const std::string& name, int upgrade1, int upgrade2, int upgrade3,
                      bool spawnRNG) {
        registry.PieceChanged(name, upgrade1, upgrade2, upgrade3, spawnRNG);
    }
    std::vector<std::string> GetPieceNames() const { return registry.GetPieceNames(); }
    int GetPieceDataCount() const { return registry.GetPieceDataCount(); }
    /// Number of records, as the scoring and placement arithmetic wants it.
    double GetAllPiecesNum() const { return static_cast<double>(registry.pieceData.size()); }

    // --- Bonus pieces (core/BonusPieces.h) ---------------------------------------------------

    /// The two golden bonus pieces, their spots, timer and switch.
    BonusPieces bonus{*this, registry};

    bool BonusPiecesSwitchedOff() const { return bonus.BonusPiecesSwitchedOff(); }
    void SpawnBonuses() { bonus.SpawnBonuses(); }
    void SpawnBonuses(const std::array<engine::Vec3, 2>& poses) { bonus.SpawnBonuses(poses); }
    void SetBonusPieces(engine::GameObject& first, engine::GameObject& second) {
        bonus.SetBonusPieces(first, second);
    }
    void DespawnBonuses() { bonus.DespawnBonuses(); }
    /// Control (toggleBonus): clicks and applies the switch.
    void ToggleBonusPieces();
    void CheckBonusTimer() { bonus.CheckBonusTimer(); }
    int64_t GetBonusCountdown() const { return bonus.GetBonusCountdown(); }
    int64_t GetLastBonusEpoch() const { return bonus.lastBonusEpoch; }
    void SetLastEpoch(int64_t epoc) { bonus.lastBonusEpoch = epoc; }
    const std::array<engine::Vec3, 2>& GetBonusPoses() const { return bonus.bonusPoses; }

    // --- Piece colours and themes (core/PiecePalette.h) -------------------------------------

    /// The painting palette, the paint scope and the marbles' theme.
    PiecePalette palette{*this, registry};
    // The palette's names that the core's other parts and the tests reach on the controller.
    engine::Color& col1 = palette.col1;
    engine::Color& col2 = palette.col2;
    engine::Color& col3 = palette.col3;
    engine::Ref<engine::Graphic>& colButton1 = palette.colButton1;
    engine::Ref<engine::Graphic>& colButton2 = palette.colButton2;
    engine::Ref<engine::Graphic>& colButton3 = palette.colButton3;
    engine::Ref<engine::GameObject>& fcp = palette.fcp;

    void ColorPanel() { selection.ColorPanel(); }
    /// Control (a swatch): clicks, then paints the selection in the current scope.
    void SetPieceColor(engine::GameObject& theColor);
    void ChangeAllPieceColors(engine::GameObject& theColor) {
        palette.ChangeAllPieceColors(theColor);
    }
    /// Control: steps the paint scope round its ring of three, backwards for "left".
    void SetApplicationSwitch(const std::string& appSwitch);
    engine::Color GetMainColor() { return palette.GetMainColor(); }
    engine::Color NewColor() { return palette.GetMainColor(); }
    engine::Color GetShadeColor() const { return palette.newShade; }
    engine::Color PieceHighlight() const { return palette.PieceHighlight(); }
    void PaintPiece(engine::GameObject& piece, engine::Color m) { palette.PaintPiece(piece, m); }
    uint32_t GetCol1() const { return PiecePalette::Packed(palette.col1); }
    uint32_t GetCol2() const { return PiecePalette::Packed(palette.col2); }
    uint32_t GetCol3() const { return PiecePalette::Packed(palette.col3); }
    void ColorUpdate() { palette.ColorUpdate(); }
    void UpdateColorButtons() { palette.UpdateColorButtons(); }
    void SetPieceColors(const std::array<std::string, 3>& pieceCols) {
        palette.SetPieceColors(pieceCols);
    }
    void SetMarbleColors(const std::string& theme) { palette.marbleTheme = theme; }
    const std::string& GetMarbleColors() const { return palette.marbleTheme; }
    engine::Color GetBGColor() const { return palette.colBG; }
    /// Control (holidayThemeToggle): toggles the theme and switches the main track to match.
    void ChangeTheme();

    // --- Pointer, gestures and the marble cam (core/GameScriptPointer.cpp,
    //     core/GameScriptCamera.cpp) ---------------------------------------------------------

    /// Two taps on the same piece closer together than this, in seconds, are a double tap or
    /// double click.
    float clickDelay = 0.25f;
    /// Game time of the current release.
    float thisClickTime = 0;
    /// Game time of the previous tap.
    float lastClickTime = 0;
    /// Seconds a finger rests on an unselected piece before the piece is picked up.
    float touchDuration = 0.3f;
    /// Pixels a resting finger may drift before the hold turns into a camera pan.
    float touchDragMoveTolerance = 25;
    /// Where the current press (or two-finger press) began, in screen pixels.
    engine::Vec3 oldMyInput;
    /// The view: zoom, pan, bounds and the grid's line width.
    CameraRig cameraRig{*this};
    // The bounds, which placed pieces and the placement guides still read on the controller.
    float& xCamBoundary = cameraRig.xCamBoundary;
    float& yCamBoundary = cameraRig.yCamBoundary;
    /// The marble cam switch.
    engine::Ref<engine::Toggle> ballCamButton;
    /// The current press began on the marble cam switch while it was on.
    bool lastDownClickWasCam = false;
    /// Positions come from the virtual cursor (shown while a game controller drives it).
    bool usingVCursor = false;
    /// The last dispenser piece selected; the marble cam follows its dispenser.
    engine::Ref<engine::GameObject> lastSpawnSelected;
    /// Content paths of the main track, the marble-cam track and the holiday main track.
    std::string music1 = "SFX/music1";
    std::string music2 = "SFX/music2";
    std::string music3 = "SFX/music3";

    void ResizeGrid() { cameraRig.ResizeGrid(); }
    void FrameStartingView() { cameraRig.FrameStartingView(); }
    float GetXCamBoundary() const { return cameraRig.xCamBoundary; }
    float GetYCamBoundary() const { return cameraRig.yCamBoundary; }
    void updateCameraMovement(bool move) { cameraRig.cameraMovement = move; }
    /// Control (ballCamButton): arms the marble cam of the last selected dispenser.
    void ballCamClicked();
    /// A dispenser's marble cam ended: the switch goes off; the argument is not used.
    void DisableBallCamButton(bool ballCamBool);

    // --- Selection and editing (core/Selection.h, core/DispenserPanel.h) ---------------------

    /// The selection, its commands and the sub-panel it shows.
    Selection selection{*this};
    // The names the placed pieces, the state dump and the box selection still reach on the
    // controller.
    engine::Ref<SlideScript>& selectedSlide = selection.selectedSlide;
    bool& multiSlideMoving = selection.multiSlideMoving;

    /// The dispenser sub-panel, for the selected dispenser.
    DispenserPanel dispenserPanel{*this};

    /// The shop button of the type with exactly this code, or nullptr.
    engine::GameObject* GetButton(const std::string& reqName) const;
    void CastRayForDownClick() { selection.CastRayForDownClick(); }
    /// Flips the piece under the pointer; the argument is not used.
    void CastRayForFlip(bool /*doubleClicked*/ = false) { selection.CastRayForFlip(); }
    void CastRayForRotate() { selection.CastRayForRotate(); }
    bool CastRayForDeletion() { return selection.CastRayForDeletion(); }
    bool CastRayForPiece() { return selection.CastRayForPiece(); }
    void SelectSlide(SlideScript& piece) { selection.SelectSlide(piece); }
    void SelectSlide(StartingPegs& pegs) { selection.SelectSlide(pegs); }
    void DeSelectSlide(bool swappedOffSlide) { selection.DeSelectSlide(swappedOffSlide); }
    SlideScript* GetSelectedSlide() const { return selection.selectedSlide.Get(); }
    void MultiSelectPieces(engine::Vec2 min, engine::Vec2 max) {
        selection.MultiSelectPieces(min, max);
    }
    void SetMultiSlideNull() { selection.multiSlide.clear(); }
    void PiecePanel() { selection.PiecePanel(); }
    void BetterSpawn() { selection.BetterSpawn(); }
    void SetDeleteMode() { selection.SetDeleteMode(); }
    bool GetDeleteMode() const { return selection.deleteMode; }
    void CloseAllPanels(bool toggle) { selection.CloseAllPanels(toggle); }
    void sliderChanged() { dispenserPanel.sliderChanged(); }
    void spawnRNGChanged() { dispenserPanel.spawnRNGChanged(); }
    void upgradeSpawnRate() { dispenserPanel.upgradeSpawnRate(); }
    void upgradeMaxBallLimit() { dispenserPanel.upgradeMaxBallLimit(); }
    void CheckMaxBallUpgradeAffordance() { dispenserPanel.CheckMaxBallUpgradeAffordance(); }
    std::string GetBallLimitText() { return dispenserPanel.GetBallLimitText(); }
    void UpdateSpawnedBallText(BallSpawnerScript& bsScript, int balls) {
        dispenserPanel.UpdateSpawnedBallText(bsScript, balls);
    }

    // --- The shop (core/GameScriptShop.cpp) ---------------------------------------------------

    /// Prices every shop entry for the current mode; the price and level texts hide in sandbox
    /// mode, where pieces are free.
    void RefreshShop();

    // --- Saving and loading (core/GameScriptSaveText.cpp) -------------------------------------

    /// The help panel's field that shows the exported save string and takes an imported one.
    engine::Ref<engine::InputField> saveFileText;
    /// The help panel's button that copies saveFileText to the clipboard.
    engine::Ref<engine::Button> saveCopyButton;
    /// The help panel's button that imports the text of saveFileText.
    engine::Ref<engine::Button> saveImportButton;
    /// The supporter checkbox; only its state is saved.
    engine::Ref<engine::Toggle> SupporterModeCheckbox;
    /// Seconds of timed boost left when the loaded save was written.
    int64_t lastAdBoostTime = 0;
    /// The shop buttons, collected by UIBuilt once the shop is built.
    std::vector<engine::Ref<engine::GameObject>> goButtons;
    /// The shop entries of goButtons, in the same order: the order of the upgrade records.
    std::vector<engine::Ref<ButtonScript>> buttonScripts;

    /// Assembles the save text of the current game and keeps the music setting across scenes.
    std::string GetGameData();
    /// What GetGameData writes out, as records: a copy that shares nothing with the game, so
    /// another thread can turn it into text while play goes on.
    SaveGame CaptureGameData();
    /// Rebuilds the game from a save text; a text that does not read whole changes nothing.
    void SetGameData(const std::string& allGameData);
    /// Reads a save text whole against this shop and the clock, touching nothing.
    SaveTextReading ReadGameData(std::string_view allGameData) const;
    /// Rebuilds the game from records that ReadGameData produced.
    void ApplyGameData(const SaveGame& game);
    /// Stores the music setting in the meta save, when the scene has found it.
    void MetaSave();
    /// Loads "AutoSave10" ("SandboxAutoSave10" in sandbox mode).
    void LoadAutoSave10();
    /// Loads "AutoSave20" ("SandboxAutoSave20" in sandbox mode).
    void LoadAutoSave20();
    /// Loads "AutoSave30" ("SandboxAutoSave30" in sandbox mode).
    void LoadAutoSave30();
    /// Loads "OldAutoSave" ("SandboxAutoSave10" in sandbox mode).
    void LoadAutoSaveOld();
    /// Control: imports the text of saveFileText (the argument is not used); while the field
    /// still shows the exported string's preview, the whole exported string.
    void SetNewObfuscatedSave(const std::string& obfuscatedSave);
    /// Control: puts the text of saveFileText on the clipboard; while the field still shows the
    /// exported string's preview, the whole exported string.
    void CopyTextToClipboard();
    /// Shows a short preview of the exported save string in saveFileText (the help panel
    /// opened): a big save's whole code would take seconds and gigabytes to lay out.
    void ShowExportedSave();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

private:
    // The selection's and the dispenser panel's controls.
    void WireSelectionControls();

    // Pointer and camera steps (core/GameScriptPointer.cpp, core/GameScriptCamera.cpp).
    void StartPointerAndCamera();
    bool PointerStep();
    bool PressStep(InputScript& pointer);
    void ReleaseStep(InputScript& pointer, const engine::InputState& input);
    void ReleaseOnBallCam(engine::Vec2 screen);
    void PressOnBallCam(engine::Vec2 screen);
    engine::Routine EndBallCamAfterClick(engine::Ref<engine::GameObject> dispenser);
    void SwitchMusicLater(const std::string& track);
    bool HolidayTheme() const;
    engine::Vec2 InterfacePoint(engine::Vec3 screen) const;
    bool VirtualCursorClick(engine::Vec3 screen);
    engine::Ref<InputScript> inputScript_;
    // The current press began while a group was following the pointer.
    bool pressInGroupMove_ = false;
    // The pick-up collider the last tap met; a double tap needs the same one twice.
    engine::Ref<engine::GameObject> lastTapTarget_;

    // Saving and loading (core/GameScriptSaveText.cpp).
    void StartSaving();
    void LoadAutoSave(const char* normalSlot, const char* sandboxSlot);
    /// What the save-code field stands for: the whole exported string while it shows its
    /// preview, else the text typed or pasted into it, trimmed.
    std::string SaveFieldText() const;
    void OnDestroySaving();
    void CollectShopEntries();
    engine::Ref<CrossSceneScript> crossScene_;
    /// The exported save string the help panel's field previews.
    std::string exportedSave_;

    void WireControls();

    engine::Ref<SaveLoadManager> saveManager_;
    engine::Ref<GlobalSoundManagerScript> gSound_;
    engine::Ref<engine::GameObject> gridQuad_;
    engine::Ref<engine::GameObject> pointsPanel_;
    engine::Ref<engine::AudioSource> sfxSource_;
    engine::Ref<engine::AudioSource> theSong_;
};

}  // namespace tumblewick
