#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class AudioSource;
class Button;
class Camera;
class Text;
class Toggle;
}  // namespace engine

namespace tumblewick {

class GlobalSoundManagerScript;
class HelpTextLauncherScript;
class SaveLoadManager;

/// The central controller of the play scene, on the main camera's object: the global modes and
/// toggles with their messages, the event bus, the save slots and timers, the first load after
/// the shop is built, and pause and resume.
class GameScript final : public engine::Component {
public:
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
    int snapState = 0;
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
    /// The panel sequence shown after start is still running.
    bool fromStartup = true;
    /// The first load must not run yet; UIBuilt releases it, FirstLoad sets it again.
    bool dontLoad = true;
    /// Seconds since the last manual-slot save.
    float saveTime = 0;
    /// Seconds since the last autosave rotation.
    float autoSaveTime = 0;
    /// Period of the manual-slot save, in seconds.
    float saveTimer = 5;
    /// Period of the autosave rotation, in seconds (not run in sandbox mode).
    float autoSaveTimer = 15;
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
    /// Manual slot of the normal game; "Beta" and "Demo" scenes extend it.
    std::string saveGameName = "ManualSave00";
    /// The slot the normal game is loaded from (the same as saveGameName).
    std::string loadGameName = "ManualSave00";
    /// Manual slot of sandbox mode; "Beta" and "Demo" scenes extend it.
    std::string sandboxSaveName = "ManualSandboxSave00";
    /// The slot the sandbox game is loaded from (the same as sandboxSaveName).
    std::string sandboxLoadName = "ManualSandboxSave00";
    /// Autosave slot of the normal game; never changes.
    std::string autoSaveGameName = "AutoSave";
    /// Autosave slot of sandbox mode; never changes.
    std::string autoSaveSandboxGameName = "SandboxAutoSave";
    /// Most marble dispensers on the field.
    int maxSpawners = 5;
    /// Placed marble dispensers, counted by the piece registry.
    int numSpawners = 0;
    /// Placed starter slides, counted by the piece registry.
    int numFirstPiece = 0;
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
    /// The sandbox switch's label.
    engine::Ref<engine::Text> sandboxButtonText;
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
    /// The parent of every pop-up panel; the panels are told apart by their object names.
    engine::Ref<engine::GameObject> popUpPanelCanvas;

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
    bool CanSpawn() const { return numSpawners < maxSpawners; }
    /// Placed marble dispensers.
    int NumOfSpawners() const { return numSpawners; }
    /// Placed starter slides.
    int NumOfFirstPiece() const { return numFirstPiece; }
    /// Epoch seconds of the very first start.
    int64_t GetFirstEpoch() const { return epocFirstTime; }
    /// "adBoost", "goldBoost" and "adTimeBoost" give their factor; any other text gives 1.
    int GetEventBoost(const std::string& boostType) const;
    /// Plays "blip", "bloop" (not over a playing effect) or "refund" when sound effects are on.
    void AudioCall(const std::string& sfx);

    /// Opens (toggle true) or closes one pop-up panel and applies its name's rule.
    void PopUpPanel(engine::GameObject& panel, bool toggle);
    /// Toggles the pop-up panels of that name: a showing one closes, any other gets toggle.
    /// The flag "firstLoad" with the startup panel marks the first run.
    void PopUpPanel(const std::string& panelName, bool toggle = true, const std::string& flag = "");
    /// Escape: closes the first showing pop-up panel, or opens the quit prompt when none is.
    void CloseCurrentPanel();
    /// Hides every pop-up panel at once, without their rules and without the click.
    void CloseAllPanels();
    /// Whether any pop-up panel is showing.
    bool GetPanelActive() const;
    /// Control (quit prompt): ends the application after this frame, saving on the way out.
    void QuitGame();

    /// Called once by the shop builder when every shop button exists: releases the first load.
    void UIBuilt();
    /// The first load after start: the manual slot, or the first-run greeting.
    void FirstLoad();
    /// Whether the first load has run; no manual-slot save is written before it.
    bool firstLoadDone() const { return firstLoadDone_; }
    /// Saves the current mode's game into its manual slot.
    void SaveNow();
    /// Rotates the current mode's autosave files.
    void AutoSaveNow();
    /// Refreshes the buffer save (previousSessionSave: at the start of a session).
    void BufferSave(bool previousSessionSave);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

private:
    void ShowHelp(const std::string& text);
    void ApplyPanelRule(engine::GameObject& panel, bool opened);
    void ClosePanelTappedOutside();
    bool PressedThisFrame(engine::Vec2& screen) const;
    void PlayButtonPush();
    void ApplySceneVariants();
    void WireControls();

    engine::Ref<SaveLoadManager> saveManager_;
    engine::Ref<GlobalSoundManagerScript> gSound_;
    engine::Ref<engine::GameObject> gridQuad_;
    engine::Ref<engine::GameObject> pointsPanel_;
    engine::Ref<engine::AudioSource> sfxSource_;
    engine::Ref<engine::AudioSource> theSong_;
    bool firstLoadDone_ = false;
};

}  // namespace tumblewick
