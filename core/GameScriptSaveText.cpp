// Saving and loading in GameScript: the save text assembled from the live game and the game
// rebuilt from one, the autosave loads, and the help panel's save-string controls.
#include <cstdint>

#include "core/GameScript.h"
#include "core/HelpTextLauncherScript.h"
#include "core/SaveLoadManager.h"
#include "economy/AdScript.h"
#include "economy/Wallet.h"
#include "engine/app/Application.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "look/ColorScript.h"
#include "look/MeldedBackground.h"
#include "persistence/CrossSceneScript.h"
#include "persistence/SaveChecks.h"
#include "persistence/SaveEncoding.h"
#include "persistence/SaveText.h"
#include "pieces/ButtonScript.h"
#include "pieces/Catalogue.h"
#include "pieces/PieceSpawner.h"

namespace tumblewick {

namespace {

constexpr const char* kTooOld = "File too old.\nRequest new file from developer.";
constexpr const char* kHolidayTheme = "xmas";

// A missing toggle reads as off, and that is also what gets saved for it.
bool IsOn(const engine::Ref<engine::Toggle>& toggle) {
    return toggle && toggle->isOn();
}

// Pasted text often brings a line break or spaces with it; a save code never has them.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // Only the ends are trimmed. In a line break, a space, "AB" and another space, first is 2 and
    // the last kept index is 3, so the length is 3 - 2 + 1 = 2. Text that is all white space has
    // already returned empty.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

// Takes the cross-scene object from its static instance and searches by tag only if that is not
// set. MetaSave does nothing if both fail.
void GameScript::StartSaving() {
    crossScene_ = CrossSceneScript::Instance;
    if (!crossScene_)
        if (engine::GameObject* cross = engine().FindWithTag("crossSceneTag"))
            crossScene_ = cross->GetComponent<CrossSceneScript>();
    if (saveCopyButton) saveCopyButton->onClick.Subscribe(this, &GameScript::CopyTextToClipboard);
    if (saveImportButton)
        saveImportButton->onClick.Subscribe([this] { SetNewObfuscatedSave(""); }, this);
}

void GameScript::OnDestroySaving() {
    if (saveCopyButton) saveCopyButton->onClick.Unsubscribe(this);
    if (saveImportButton) saveImportButton->onClick.Unsubscribe(this);
}

// Clears both lists first, so a second call does not double the entries. The lists run in
// parallel, and a tagged button without a ButtonScript leaves an empty reference, which is why
// loops over buttonScripts test each entry.
void GameScript::CollectShopEntries() {
    goButtons.clear();
    buttonScripts.clear();
    for (engine::GameObject* button : engine().FindGameObjectsWithTag("buttonTag")) {
        goButtons.emplace_back(button);
        buttonScripts.emplace_back(button->GetComponent<ButtonScript>());
    }
}

std::string GameScript::GetGameData() {
    return WriteSaveText(CaptureGameData());
}

// Builds the save from the live components; where one is missing, its fields keep the defaults of
// SaveGame. It is not a pure read: it also updates epocCurrentTime and passes the music setting on
// through MetaSave.
SaveGame GameScript::CaptureGameData() {
    epocCurrentTime = static_cast<int32_t>(engine().EpochSeconds());
    SaveGame game;
    MiscSaveData& m = game.misc;
    m.EpocTime = epocCurrentTime;
    if (const Wallet* wallet = gameObject().GetComponent<Wallet>()) {
        m.AveragePts = wallet->averagePoints;
        m.TotalPts = wallet->totalPoints;
        m.Jacks = wallet->jacks;
        m.ReviewAsked = wallet->popAsked;
    }
    m.LastBonusEpoch = bonus.lastBonusEpoch;
    m.BonusPoses.assign(bonus.bonusPoses.begin(), bonus.bonusPoses.end());
    // The switches named for muting are stored as they stand: on is saved as music or effects on.
    m.MusicOn = IsOn(MuteMusicButton);
    m.SFXOn = IsOn(MuteSFXButton);
    m.SandboxOn = sandboxMode;
    m.BallStuckOn = IsOn(BallsGetStuck);
    m.SupporterModeOn = IsOn(SupporterModeCheckbox);
    // This field holds the opposite of its name: true means the bonus pieces are switched off.
    // ApplyGameData reads it in the same sense, so change both together.
    m.BonusPiecesOn = BonusPiecesSwitchedOff();
    // The camera position saved is that of this script's own object, and loading puts it back on
    // the same object.
    m.CameraPos = gameObject().position();
    if (const AdScript* ad = gameObject().GetComponent<AdScript>())
        m.LastAdBoostTime = ad->GetBoostTime();
    m.FirstEpocTime = epocFirstTime;
    m.LastVersion = currentVersion;
    m.Theme = "default";
    if (engine::GameObject* scripts = engine().FindWithTag("scriptRepoTag"))
        if (const auto* background = scripts->GetComponent<MeldedBackground>())
            m.Theme = background->theme;
    m.PointPopups = pointPopUps;
    if (const ColorScript* colors = ColorScript::i(engine()))
        SetSavedMetaColors(m, colors->getMetaColors());
    for (const engine::Ref<ButtonScript>& entry : buttonScripts) {
        if (!entry) continue;
        const std::string& name = entry->gameObject().name();
        // The name is cut at the first underscore, so "ab12_Button" is saved as "ab12"; a name
        // without one is saved whole. Loading matches this against the type code of each entry.
        game.upgrades.push_back(
            {name.substr(0, name.find('_')), entry->upgradePoints, entry->upgradePrice});
    }
    game.pieces = registry.pieceData;
    MetaSave();
    return game;
}

// Only reads and checks the text and changes nothing. The limits come from the running game, and
// the shop entries must have been collected by now because their number is part of the check.
SaveTextReading GameScript::ReadGameData(std::string_view allGameData) const {
    SaveLimits limits;
    limits.fieldHalfWidth = cameraRig.xCamBoundary;
    limits.fieldHalfHeight = cameraRig.yCamBoundary;
    limits.maxDispensers = maxSpawners;
    return ReadSaveText(allGameData, buttonScripts.size(), engine().EpochSeconds(), idleClamp,
                        limits);
}

// The running game is touched only after the whole text has been read successfully. A text that is
// too old is reported to the player; other failures go to the log.
void GameScript::SetGameData(const std::string& allGameData) {
    SaveTextReading reading = ReadGameData(allGameData);
    if (reading.outcome == SaveTextReading::Outcome::Read)
        ApplyGameData(reading.game);
    else if (reading.outcome == SaveTextReading::Outcome::TooOld)
        ShowHelp(kTooOld);
    else
        engine::Log::Error("Load failure detected: " + reading.problem);
}

// Rebuilds the game in a fixed order: wallet and switches, shop upgrades, removal of the old
// field, the saved pieces, then theme, colours and bonuses. The shop entries must be collected
// first, since both the upgrades and the pieces are matched against them.
void GameScript::ApplyGameData(const SaveGame& game) {
    const MiscSaveData& m = game.misc;
    registry.pieceData.clear();
    Wallet* wallet = gameObject().GetComponent<Wallet>();
    if (wallet) {
        wallet->SetPoints(m.TotalPts);
        wallet->SetJacks(m.Jacks);
        // Comes after SetPoints so that the saved total cannot overwrite a change made here.
        // Sandbox mode skips it.
        if (!sandboxMode) wallet->IdleTimeCalcs(m.EpocTime, m.AveragePts, m.LastAdBoostTime);
        wallet->SetReviewAsked(m.ReviewAsked);
    }
    bonus.lastBonusEpoch = m.LastBonusEpoch;
    // Stops at the shorter of the two lists: with three slots and five saved poses the last two
    // are dropped, and with fewer saved than slots the remaining slots keep their values.
    for (size_t i = 0; i < bonus.bonusPoses.size() && i < m.BonusPoses.size(); ++i)
        bonus.bonusPoses[i] = m.BonusPoses[i];
    lastAdBoostTime = m.LastAdBoostTime;
    epocFirstTime = m.FirstEpocTime;
    loadedVersion = m.LastVersion;

    // Each toggle is set quietly and its operation called once, as a click would.
    if (MuteMusicButton && m.MusicOn != MuteMusicButton->isOn()) {
        MuteMusicButton->SetIsOnWithoutNotify(m.MusicOn);
        MuteSong();
    }
    if (MuteSFXButton && m.SFXOn != MuteSFXButton->isOn()) {
        MuteSFXButton->SetIsOnWithoutNotify(m.SFXOn);
        MuteSFX();
    }
    if (!m.PointPopups) {
        if (PointPopUpToggle)
            PointPopUpToggle->SetIsOn(false);
        else
            engine::Log::Info("There was no miscD.PointPopups in this save");
    }
    if (BallsGetStuck && m.BallStuckOn != BallsGetStuck->isOn()) {
        BallsGetStuck->SetIsOnWithoutNotify(m.BallStuckOn);
        ToggleBallStuck();
    }
    if (bonus.toggleBonus && m.BonusPiecesOn != BonusPiecesSwitchedOff()) {
        // The toggle gets the inverse because the saved field means "switched off".
        // ToggleBonusPieces runs only when turning them off; when they are on, SpawnBonuses near
        // the end brings them back.
        bonus.toggleBonus->SetIsOnWithoutNotify(!m.BonusPiecesOn);
        if (m.BonusPiecesOn) ToggleBonusPieces();
    }

    for (const ButtonUpgrades& upgrade : game.upgrades) {
        // A record without a name would match every entry.
        if (upgrade.Name.empty()) continue;
        // The loop does not stop at a match, so every entry with this type code gets the upgrade.
        for (const engine::Ref<ButtonScript>& entry : buttonScripts)
            if (entry && TypeCode(entry->gameObject().name()) == upgrade.Name)
                entry->SetUpgradePoints(upgrade.Upgrades, upgrade.UpgradePrice);
    }
    registry.savedPieceData = game.pieces;
    gameObject().SetPosition(m.CameraPos);

    if (engine::GameObject* spawner = engine().FindWithTag("spawnerTag"))
        if (auto* pieces = spawner->GetComponent<PieceSpawner>()) pieces->KillAllPieces(false);
    // Has to sit between removing the old pieces and spawning the saved ones; any later and it
    // would wipe what the new pieces had counted.
    registry.ClearCounts();
    for (engine::GameObject* bonus : engine().FindGameObjectsWithTag("bonusTag"))
        engine().Destroy(*bonus);
    for (const engine::Ref<ButtonScript>& entry : buttonScripts)
        if (entry) entry->ResetBuyPrice();

    for (const PieceData& saved : registry.savedPieceData) {
        ButtonScript* shopEntry = nullptr;
        for (const engine::Ref<ButtonScript>& entry : buttonScripts)
            if (entry && ButtonMatchesSavedPiece(entry->gameObject().name(), saved.Name))
                shopEntry = entry.Get();
        // A piece that fits no shop entry is skipped with a warning, and the rest of the save
        // still loads.
        if (!shopEntry) {
            engine::Log::Warning("Skipped a saved piece whose name is no piece of this shop: " +
                                 QuotedForMessage(saved.Name));
            continue;
        }
        shopEntry->SpawnPiece(saved.Name, true, saved.Upgrade1, saved.Upgrade2, saved.Upgrade3,
                              saved.SpawnRNG, saved.Position, saved.Scale, saved.MainColor,
                              saved.HighlightColor, saved.ShadeColor);
    }

    if (palette.holidayThemeToggle) {
        if (m.Theme.empty())
            palette.holidayThemeToggle->SetIsOn(false);
        else if (m.Theme == kHolidayTheme)
            palette.holidayThemeToggle->SetIsOn(true);
    }
    // Set after the theme switch, so the saved colours have the last word over anything the switch
    // changes.
    if (ColorScript* colors = ColorScript::i(engine())) colors->setMetaColors(SavedMetaColors(m));
    if (!BonusPiecesSwitchedOff()) SpawnBonuses(bonus.bonusPoses);
    registry.savedPieceData.clear();
    DeSelectSlide(false);
}

void GameScript::MetaSave() {
    if (crossScene_) crossScene_->SaveVolume(IsOn(MuteMusicButton));
}

// Normal and sandbox games use separate slots, and the current mode picks which name is loaded.
void GameScript::LoadAutoSave(const char* normalSlot, const char* sandboxSlot) {
    if (saveManager_) saveManager_->LoadTheGame(sandboxMode ? sandboxSlot : normalSlot);
}

void GameScript::LoadAutoSave10() {
    LoadAutoSave("AutoSave10", "SandboxAutoSave10");
}

void GameScript::LoadAutoSave20() {
    LoadAutoSave("AutoSave20", "SandboxAutoSave20");
}

void GameScript::LoadAutoSave30() {
    LoadAutoSave("AutoSave30", "SandboxAutoSave30");
}

void GameScript::LoadAutoSaveOld() {
    // Sandbox mode has no old slot of its own here and loads the same one as LoadAutoSave10.
    LoadAutoSave("OldAutoSave", "SandboxAutoSave10");
}

void GameScript::SetNewObfuscatedSave(const std::string&) {
    if (saveManager_ && saveFileText) saveManager_->SetObfuscatedSave(SaveFieldText());
}

void GameScript::CopyTextToClipboard() {
    if (saveFileText) engine().Service<engine::Application>().SetClipboard(SaveFieldText());
}

// The field shows only a preview while the full code is kept in exportedSave_, where SaveFieldText
// finds it for copying and importing.
void GameScript::ShowExportedSave() {
    if (!saveManager_ || !saveFileText) return;
    exportedSave_ = saveManager_->GetObfuscatedSave();
    saveFileText->SetTextWithoutNotify(SaveCodePreview(exportedSave_));
}

// If the field still shows the untouched preview, the full exported code is returned; once it has
// been edited or pasted over, the visible text counts, trimmed. Callers must check saveFileText
// first.
std::string GameScript::SaveFieldText() const {
    const std::string& shown = saveFileText->text();
    if (!exportedSave_.empty() && shown == SaveCodePreview(exportedSave_)) return exportedSave_;
    return Trimmed(shown);
}

}  // namespace tumblewick
