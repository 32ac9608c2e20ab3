/*
 * Runs the game's central controller: it wires the main controls, steps input and saving each
 * frame, and broadcasts mode changes through static events. Start finds its helper components,
 * subscribes the handlers and calls UIBuilt, unless awaitShop postpones that. Update then handles
 * the pointer, the Escape key and the save timers, with the first load placed ahead of any save.
 * Most button handlers change a setting, show a help line and play a click. Scene references and
 * helper components are optional and are checked before use.
 */
#include "core/GameScript.h"

#include "core/GlobalSoundManagerScript.h"
#include "core/HelpTextLauncherScript.h"
#include "core/PanelScript.h"
#include "core/SaveLoadManager.h"
#include "core/Shown.h"
#include "economy/AdScript.h"
#include "economy/Wallet.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Renderer.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "pieces/Catalogue.h"

namespace tumblewick {

namespace {

constexpr const char* kWelcome = "Welcome to Tumblewick!";
constexpr const char* kFirstRunWelcome =
    "Welcome to Tumblewick!\n\nTap the buttons below and drag pieces around so that marbles "
    "roll down slides!";

// The effect clips AudioCall plays, by the names its callers pass.
struct EffectClip {
    const char* name;
    const char* path;
    float volume;
    // When false, the effect is dropped while the effects source is still playing; when true, it
    // is layered on top.
    bool overPlaying;
};
constexpr EffectClip kEffects[] = {
    {"blip", "SFX/blip", 0.75f, false},
    {"bloop", "SFX/bloop", 0.75f, false},
    {"refund", "SFX/refund", 1.0f, true},
};

}  // namespace

// These events are static and so shared by the whole process: a subscription is not tied to one
// controller and stays until its owner removes it.
engine::Event<bool> GameScript::SnapSwapper;
engine::Event<bool> GameScript::PopUpToggler;
engine::Event<bool> GameScript::SFXMuter;
engine::Event<> GameScript::KillAllBalls;
engine::Event<> GameScript::BallRestart;
engine::Event<bool> GameScript::DeleteToggler;
engine::Event<bool> GameScript::BallsCanStuck;

// The listeners capture this, so the controller must stay at one address. They are installed here
// so that the parts can report before Start has run.
GameScript::GameScript() {
    registry.SetClassifier([](std::string_view name) {
        // Sorts pieces by the type code within their name, so that dispensers and starter slides
        // are counted apart from the rest.
        const std::string_view code = TypeCode(name);
        if (code == kDispenserCode) return PieceRegistry::Counted::Dispenser;
        if (code == kStarterSlideCode) return PieceRegistry::Counted::StarterSlide;
        return PieceRegistry::Counted::Other;
    });
    palette.SetPaintedListener([this](engine::Renderer& painted) { selection.shady = &painted; });
    registry.SetFieldListener([this](bool onField) {
        // The wallet is looked up on each call and not in the constructor, when the controller's
        // object may not have its other components yet.
        if (auto* wallet = gameObject().GetComponent<Wallet>()) wallet->SetPiecesOnField(onField);
    });
}

void GameScript::Awake() {
    currentVersion = std::string(engine::Application::version());
}

// The steps build on each other: save names are adapted to the scene first, then components are
// looked up, then controls are wired, and saving starts after that.
void GameScript::Start() {
    saveSlots.ApplySceneVariants(engine().activeSceneName());
    engine::GameObject& self = gameObject();
    saveManager_ = self.GetComponent<SaveLoadManager>();
    gSound_ = self.GetComponent<GlobalSoundManagerScript>();
    theSong_ = self.GetComponent<engine::AudioSource>();
    gridQuad_ = self.FindChild("Quad");
    pointsPanel_ = engine().FindWithTag("pointsPanelTag");
    if (engine::GameObject* sfx = engine().FindWithTag("sfxTag"))
        sfxSource_ = sfx->GetComponent<engine::AudioSource>();
    // Play goes on without a save manager; later uses check the pointer, and the first load then
    // counts as a first run.
    if (!saveManager_)
        engine::Log::Error("GameScript: no SaveLoadManager beside it; nothing saves");
    WireControls();
    StartPointerAndCamera();
    WireSelectionControls();
    StartSaving();
    ColorUpdate();
    // With awaitShop set, UIBuilt has to be called once the shop is ready; until then dontLoad is
    // not cleared here.
    if (!awaitShop) UIBuilt();
}

void GameScript::WireSelectionControls() {
    dispenserPanel.Wire();
    selection.Wire();
    Wallet::PointsCheck.Subscribe(this, &GameScript::CheckMaxBallUpgradeAffordance);
}

void GameScript::WireControls() {
    if (snapButton) snapButton->onClick.Subscribe(this, &GameScript::SnapState);
    // Adapts handlers without arguments to toggle events. Passing this as the owner is what lets
    // OnDestroy remove the lambdas, which could not be identified otherwise.
    auto wire = [this](const engine::Ref<engine::Toggle>& toggle, void (GameScript::*operation)()) {
        if (toggle)
            toggle->onValueChanged.Subscribe([this, operation](bool) { (this->*operation)(); },
                                             this);
    };
    wire(PointPopUpToggle, &GameScript::PopUpToggleButton);
    wire(MuteMusicButton, &GameScript::MuteSong);
    wire(MuteSFXButton, &GameScript::MuteSFX);
    wire(BallsGetStuck, &GameScript::ToggleBallStuck);
    wire(sandboxButton, &GameScript::SandboxModeToggle);
    wire(bonus.toggleBonus, &GameScript::ToggleBonusPieces);
    wire(palette.holidayThemeToggle, &GameScript::ChangeTheme);
    if (palette.colorTab) palette.colorTab->onClick.Subscribe(this, &GameScript::ColorPanel);
}

// Mirrors the wiring: a control added to WireControls needs its counterpart here, or its event
// would call into a destroyed controller.
void GameScript::OnDestroy() {
    if (snapButton) snapButton->onClick.Unsubscribe(this);
    if (palette.colorTab) palette.colorTab->onClick.Unsubscribe(this);
    if (ballCamButton) ballCamButton->onValueChanged.Unsubscribe(this);
    for (auto* toggle : {&PointPopUpToggle, &MuteMusicButton, &MuteSFXButton, &BallsGetStuck,
                         &sandboxButton, &bonus.toggleBonus, &palette.holidayThemeToggle})
        if (*toggle) (*toggle)->onValueChanged.Unsubscribe(this);
    // PointsCheck is reached through the Wallet class and not through an instance, so it does not
    // go away with this scene's wallet.
    Wallet::PointsCheck.Unsubscribe(this);
    OnDestroySaving();
}

void GameScript::Update() {
    // A press that refunded a piece ends the step here; the save timers catch up next frame.
    if (!PointerStep()) return;
    // Escape inside a text field belongs to the field.
    if (engine().Service<engine::Input>().state().GetKeyDown("Escape") &&
        !engine().Service<engine::EventSystem>().textFieldHasFocus())
        CloseCurrentPanel();
    saveSlots.Advance(engine().time().deltaTime);
    // Runs before the save checks, so a save that falls due in the same frame already sees the
    // loaded game.
    if (saveSlots.TakeFirstLoad()) FirstLoad();
    // Until the first load has run the manual slot holds the player's game and this scene an
    // empty field.
    if (saveSlots.TakeSave()) SaveNow();
    if (saveSlots.TakeAutoSave(sandboxMode)) {
        BufferSave(false);
        AutoSaveNow();
    }
}

void GameScript::LateUpdate() {
    cameraRig.LateStep(inputScript_.Get());
    CheckBonusTimer();
}

// Loads and enables what depends on a finished interface: the shop entries are collected before
// loading is allowed.
void GameScript::UIBuilt() {
    CollectShopEntries();
    saveSlots.dontLoad = false;
    if (helpText) helpText->gameObject().SetActive(true);
    // The main track waits on the music source; the first load starts it.
    if (theSong_) theSong_->SetClip(engine().Service<engine::Audio>().clips().Get(music1));
}

// A failed load and a missing save manager both count as a first run, which opens the startup
// panel and records the starting time. The steps after that block run in either case.
void GameScript::FirstLoad() {
    bool found = saveManager_ && saveManager_->LoadAtStart(saveSlots.loadGameName);
    firstTime = !found;
    // Set whether or not a save was found, since OnApplicationQuit refuses to save until it is
    // true.
    saveSlots.firstLoadDone = true;
    if (!found) {
        PopUpPanel("Startup Panel", true, "firstLoad");
        if (startupPanelText) startupPanelText->text = kFirstRunWelcome;
        epocFirstTime = engine().EpochSeconds();
        // On means audible here, so a new player starts with sound effects enabled.
        if (MuteSFXButton) MuteSFXButton->SetIsOn(true);
    }
    FrameStartingView();
    ShowHelp(kWelcome);
    if (theSong_ && theSong_->clip()) theSong_->Play();
    BufferSave(true);
}

// The slot depends on the mode, so a save made in sandbox mode is kept apart from the normal game.
void GameScript::SaveNow() {
    if (saveManager_) saveManager_->SaveTheGame(saveSlots.ManualSlot(sandboxMode));
}

void GameScript::AutoSaveNow() {
    if (saveManager_) saveManager_->SaveTheGame(saveSlots.AutoSlot(sandboxMode));
}

void GameScript::BufferSave(bool previousSessionSave) {
    if (saveManager_) saveManager_->BufferSave(previousSessionSave);
}

void GameScript::OnApplicationPause(bool pause) {
    // Repeated notices of the same state are ignored, so one return from the background credits
    // idle earnings once.
    if (pause == paused) return;
    paused = pause;
    // Back from the background, where the game stood still, the run has kept earning since the
    // last save text; before the first save text there is no time to count from.
    if (pause || epocCurrentTime == 0) return;
    if (auto* wallet = gameObject().GetComponent<Wallet>())
        wallet->IdleTimeCalcs(epocCurrentTime, wallet->averagePoints,
                              AdScript::i(engine()) ? AdScript::i(engine())->GetBoostTime() : 0,
                              false);
}

void GameScript::OnApplicationQuit() {
    // The last seconds of play would be lost otherwise; before the first load there is nothing
    // of the player's on the field to keep.
    if (saveSlots.firstLoadDone) SaveNow();
}

// Each row describes the state being entered and is indexed by the state being left. From
// snapState 0, row 0 turns snap and grid on and snapState becomes 1; from 3, or any value out of
// range, row 3 applies and it wraps to 0.
void GameScript::SnapState() {
    struct Step {
        const char* message;
        bool grid;
        bool snap;
        bool eye;
        bool no;
        bool yes;
    };
    static constexpr Step kSteps[] = {
        {"Snap + Grid", true, true, true, false, true},
        {"No Snap + Grid", true, false, true, true, false},
        {"No Snap + No Grid", false, false, false, true, false},
        {"Snap + No Grid", false, true, false, false, true},
    };
    int from = snapState >= 0 && snapState <= 2 ? snapState : 3;
    snapState = (from + 1) % 4;
    const Step& step = kSteps[from];
    ShowHelp(step.message);
    PlayButtonPush();
    SetShown(gridQuad_, step.grid);
    SnapSwapper.Raise(step.snap);
    SetShown(snapEye, step.eye);
    SetShown(snapNo, step.no);
    SetShown(snapYes, step.yes);
    // Written after the event is raised, so a handler that reads snappy still sees the old value;
    // the new one is in the event's argument.
    snappy = step.snap;
    ResizeGrid();
}

// Flips its own flag and does not read the toggle. In sandbox mode the flag still changes, but a
// message replaces the event, so listeners are not told.
void GameScript::PopUpToggleButton() {
    bool wasOn = pointPopUps;
    pointPopUps = !pointPopUps;
    if (sandboxMode) {
        ShowHelp("Pop-Ups are disabled in Sandbox mode");
        return;
    }
    ShowHelp(wasOn ? "Earning Pop-Ups Off" : "Earning Pop-Ups On");
    PlayButtonPush();
    PopUpToggler.Raise(pointPopUps);
}

// Only the volume changes, so the track keeps its place while silent. On means audible, and a
// missing button counts as off.
void GameScript::MuteSong() {
    bool on = MuteMusicButton && MuteMusicButton->isOn();
    if (theSong_) theSong_->SetVolume(on ? defaultMusicVolume : 0);
    ShowHelp(on ? "Music On" : "Music Off");
    PlayButtonPush();
}

void GameScript::MuteSFX() {
    if (GetSFXMute()) {
        SFXMuter.Raise(true);
        ShowHelp("Sound Effects On");
        PlayButtonPush();
    } else {
        SFXMuter.Raise(false);
        ShowHelp("Sound Effects Off");
    }
}

// Returns true when effects are audible, in spite of its name; AudioCall and PlayEffect stay
// silent on false. Without the button the answer is false.
bool GameScript::GetSFXMute() const {
    return MuteSFXButton && MuteSFXButton->isOn();
}

void GameScript::ToggleBallStuck() {
    PlayButtonPush();
    BallsCanStuck.Raise(GetStuckToggle());
}

bool GameScript::GetStuckToggle() const {
    return BallsGetStuck && BallsGetStuck->isOn();
}

void GameScript::ButtonKillAllBalls() {
    ShowHelp("All Marbles Cleared");
    PlayButtonPush();
    KillAllBalls.Raise();
    // Raised after the kill event, so marbles are cleared before their restart is announced.
    BallRestart.Raise();
}

void GameScript::SandboxModeToggle() {
    // The shop refreshes its prices and the bonus pieces leave with the shop and bonus work;
    // this switches the game and the modes.
    CloseAllPanels();
    // Set before the slots are chosen and the shop is refreshed, as both work from the new mode.
    sandboxMode = sandboxButton && sandboxButton->isOn();
    SetShown(pointsPanel_, !sandboxMode);
    // The normal game is saved before sandbox mode switches its pop-ups off, so the player's
    // pop-up setting comes back with it.
    if (sandboxMode && saveManager_) saveManager_->SaveTheGame(saveSlots.saveGameName);
    // Equal flags mean the pop-ups do not fit the mode. Entering with pop-ups on turns them off;
    // leaving with them off turns them on, before the normal game is loaded.
    if (sandboxMode == pointPopUps) PopUpToggleButton();
    if (sandboxMode) {
        SetShown(autosavePanel, false);
        ShowHelp("Sandbox Mode On");
        PlayButtonPush();
        if (saveManager_) saveManager_->LoadTheGame(saveSlots.sandboxLoadName);
        RefreshShop();
        DespawnBonuses();
        // Every piece is free here, the fun ones too: their page must be reachable.
        if (auto* shop = selection.bottomPanel ? selection.bottomPanel->GetComponent<PanelScript>()
                                               : nullptr)
            shop->EnableFun();
    } else {
        SetShown(autosavePanel, true);
        if (saveManager_) {
            // The sandbox field is saved before the load below replaces it with the player's
            // normal game.
            saveManager_->SaveTheGame(saveSlots.sandboxSaveName);
        }
        RefreshShop();
        if (saveManager_) saveManager_->LoadTheGame(saveSlots.loadGameName);
        if (BonusPiecesSwitchedOff()) DespawnBonuses();
        ShowHelp("Sandbox Mode Off");
        PlayButtonPush();
    }
}

// An unknown boost name gives 1, which changes nothing when used as a factor.
int GameScript::GetEventBoost(const std::string& boostType) const {
    if (boostType == "adBoost") return adBoost;
    if (boostType == "goldBoost") return goldBoost;
    if (boostType == "adTimeBoost") return adTimeBoost;
    return 1;
}

// Unknown names play nothing. A "blip" requested while the source is busy is dropped, but a
// "refund" still plays.
void GameScript::AudioCall(const std::string& sfx) {
    engine::AudioSource* source = sfxSource_.Get();
    if (!source || !GetSFXMute()) return;
    for (const EffectClip& effect : kEffects) {
        if (sfx != effect.name) continue;
        if (!effect.overPlaying && source->isPlaying()) return;
        PlayEffect(effect.path, effect.volume);
        return;
    }
}

void GameScript::PlayEffect(const char* path, float volume) {
    // The mute check is repeated here because DispenserPanel calls this directly, without going
    // through AudioCall.
    if (!sfxSource_ || !GetSFXMute()) return;
    if (auto clip = engine().Service<engine::Audio>().clips().Get(path))
        sfxSource_->PlayOneShot(clip, volume);
}

void GameScript::ToggleBonusPieces() {
    PlayButtonPush();
    bonus.ApplySwitch();
}

// Without a launcher the message goes to the log, so callers need not check for one.
void GameScript::ShowHelp(const std::string& text) {
    if (helpText)
        helpText->TriggerHelp(text);
    else
        engine::Log::Info("Help message with no launcher in the scene: " + text);
}

void GameScript::PlayButtonPush() {
    if (gSound_) gSound_->PlayButtonPush();
}

}  // namespace tumblewick
