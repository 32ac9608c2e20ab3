/*
 * Carries the game between memory and named save slots, and looks for an older copy at start when
 * the save is damaged. Ready opens the folder and the writer on first use; saves and copies are
 * queued on the writer, and loads call Flush first so that they see finished files. A load runs
 * LoadSlot, then ApplyText, which checks the whole text before the marbles are removed and the
 * game is changed. LoadAtStart adds the recovery and may set savingHeld_, which stops later saves
 * and copies. A text that fails to load can be kept in failedLoadString for the export.
 */
#include "core/SaveLoadManager.h"

#include "core/GameScript.h"
#include "core/HelpTextLauncherScript.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "persistence/SaveEncoding.h"
#include "persistence/SaveFiles.h"
#include "persistence/SaveText.h"
#include "persistence/SaveWriter.h"
#include "services/SaveFolder.h"

namespace tumblewick {

namespace {

constexpr const char* kNormalManualSlot = "ManualSave00";
constexpr const char* kPreviousSave = "PreviousAutoSave";
constexpr const char* kBufferSave = "BufferSave";
constexpr const char* kOldAutoSave = "OldAutoSave";
// The copies the first load may restore when the manual save is damaged; the newest by its save
// time wins, and on a tie the one listed first.
constexpr const char* kRecoverySlots[] = {"AutoSave10",  "AutoSave20", "AutoSave30",
                                          kPreviousSave, kBufferSave,  kOldAutoSave};
constexpr const char* kPlaceholder = "Default<T>?";
constexpr const char* kLoadFailure = "Load failure detected.\nGo to the Credits -> Help panel";
constexpr const char* kTooOld = "File too old.\nRequest new file from developer.";
constexpr const char* kNotProvided = "Save not provided by the developer.";
constexpr const char* kImportFailed = "Failed to load file. Please contact the developer.";
constexpr float kDelayedMessageSeconds = 2;
// While saving keeps failing the player is reminded this often (game seconds).
constexpr double kFailureReminderSeconds = 180;

bool IsAutoSaveRotation(const std::string& name) {
    return name == "AutoSave" || name == "SandboxAutoSave";
}

}  // namespace

engine::Event<> SaveLoadManager::KillAllBalls;

// Defaulted here and not in the header because deleting the unique_ptr members needs the full
// SaveFiles and SaveWriter types, which the header only declares.
SaveLoadManager::SaveLoadManager() = default;
SaveLoadManager::~SaveLoadManager() = default;

void SaveLoadManager::Start() {
    gameScript_ = gameObject().GetComponent<GameScript>();
    // The nullptr keeps this quiet when there is no save folder; the first save or load then
    // reports it.
    Ready(nullptr);
}

// Public calls may come before Start, so the set-up is done on demand and tried again on each call
// until a folder is there.
bool SaveLoadManager::Ready(const char* forWhat) {
    if (!gameScript_) gameScript_ = gameObject().GetComponent<GameScript>();
    if (files_ && writer_) return true;
    const engine::DataFolder* folder = engine().Service<SaveFolder>().folder();
    if (!folder) {
        if (forWhat) engine::Log::Error(std::string(forWhat) + "no save folder was chosen");
        return false;
    }
    files_ = std::make_unique<SaveFiles>(*folder);
    writer_ = std::make_unique<SaveWriter>();
    savePath = folder->Root().string();
    return true;
}

void SaveLoadManager::Update() {
    if (!writer_) return;
    const SaveWriter::Status status = writer_->status();
    const double now = engine().time().time;
    // Told once when saving starts failing, reminded every few minutes while it still fails,
    // and told once when it works again: a full disk would otherwise repeat it every 5 s, or
    // fall silent for the rest of the run.
    if (status.lastSaveFailed) {
        if (!failureShown_) {
            ShowHelp("Your game could not be saved:\n" + status.lastFailure +
                     "\nYour last save is kept.");
            failureShown_ = true;
            failureToldAt_ = now;
        } else if (now - failureToldAt_ >= kFailureReminderSeconds) {
            ShowHelp("Your game still cannot be saved:\n" + status.lastFailure +
                     "\nYour last save is kept.");
            // Counted from the last message, not from the first failure: told at 100 s of game
            // time, the player is reminded at 280 s or soon after.
            failureToldAt_ = now;
        }
    } else if (failureShown_) {
        ShowHelp("Your game is saved again.");
        failureShown_ = false;
    }
}

void SaveLoadManager::OnDestroy() {
    // Queued jobs hold a raw pointer to the object in files_, so the writer has to finish and go
    // first.
    writer_.reset();
}

void SaveLoadManager::Flush() {
    if (writer_) writer_->Flush();
}

void SaveLoadManager::CopyLater(const std::string& from, const std::string& to, bool isSave) {
    // writer_ is used unchecked, so a caller must have had true from Ready. The names are copied
    // into the job because it can run after this call returns.
    writer_->Post(
        [files = files_.get(), from, to] {
            std::string failure = files->CopyIfExists(from, to);
            if (!failure.empty()) engine::Log::Error("Failed to Save: " + failure);
            return failure;
        },
        isSave);
}

void SaveLoadManager::SaveTheGame(const std::string& saveGameName) {
    if (!Ready("Failed to Save: ") || SavingHeld()) return;
    if (IsAutoSaveRotation(saveGameName)) {
        // The rotation writes no new data: it shifts the copies the buffer save made.
        CopyLater(saveGameName + "20", saveGameName + "30", false);
        // Oldest first, and the writer keeps the order: 20 goes to 30, 10 to 20, then the buffer
        // to 10. The other way round, all three would end up holding the buffer save.
        CopyLater(saveGameName + "10", saveGameName + "20", false);
        CopyLater(kBufferSave, saveGameName + "10", false);
        return;
    }
    GameScript* game = gameScript_.Get();
    if (!game) {
        engine::Log::Error("Failed to Save: no GameScript beside the save manager");
        return;
    }
    // Only the copy of the game's records is made in the frame; the text is written, encoded
    // and stored on the writer.
    SaveGame records = game->CaptureGameData();
    // Queued ahead of the write below, so ManualSave00 is copied before the new game can replace
    // it.
    PreviousSave();
    writer_->Post(
        [files = files_.get(), slot = saveGameName, records = std::move(records)] {
            std::string failure = files->Write(slot, Encode(WriteSaveText(records)));
            if (!failure.empty()) engine::Log::Error("Failed to Save: " + failure);
            return failure;
        },
        true);
}

void SaveLoadManager::PreviousSave() {
    if (Ready("Failed to Save: ") && !SavingHeld())
        CopyLater(kNormalManualSlot, kPreviousSave, false);
}

void SaveLoadManager::BufferSave(bool previousSessionSave) {
    if (!Ready("Failed to Save: ") || SavingHeld()) return;
    // Decided on the writer, which knows whether the previous session left its copy.
    writer_->Post(
        [files = files_.get(), previousSessionSave] {
            std::string failure;
            // At the start of a session the last PreviousAutoSave is passed on to OldAutoSave
            // before later saves replace it; the buffer copy is tried only when that one
            // succeeded.
            if (previousSessionSave && files->Exists(kPreviousSave)) {
                failure = files->CopyIfExists(kPreviousSave, kOldAutoSave);
                if (failure.empty()) failure = files->CopyIfExists(kPreviousSave, kBufferSave);
            } else {
                failure = files->CopyIfExists(kNormalManualSlot, kBufferSave);
            }
            if (!failure.empty()) engine::Log::Error("Failed to Save: " + failure);
            return failure;
        },
        false);
}

std::string SaveLoadManager::ReadFileData(const std::string& saveName) {
    if (!Ready("Load failure detected: ")) return kPlaceholder;
    // Without this, a save still in the queue would be missed and the older text returned.
    Flush();
    std::string error;
    std::optional<std::string> text = files_->Read(saveName, &error);
    if (!text) {
        // A missing slot is ordinary and gives the placeholder without a word; a file that exists
        // but cannot be read is logged.
        if (files_->Exists(saveName)) engine::Log::Error("Load failure detected: " + error);
        return kPlaceholder;
    }
    return *text;
}

bool SaveLoadManager::LoadTheGame(const std::string& loadGameName) {
    std::string problem;
    const SlotLoad outcome = LoadSlot(loadGameName, problem);
    if (outcome == SlotLoad::Unreadable) ShowHelp("Exception trying to load file:\n" + problem);
    return outcome == SlotLoad::Loaded;
}

SaveLoadManager::SlotLoad SaveLoadManager::LoadSlot(const std::string& slot, std::string& problem) {
    // Having no save folder counts as a missing slot, so LoadAtStart does not begin a recovery.
    if (!Ready("Load failure detected: ")) return SlotLoad::Missing;
    Flush();
    if (!files_->Present(slot)) {
        engine::Log::Info("No save file found: " + slot);
        if (slot.find("Sandbox") != std::string::npos) ShowHelp("Initializing New Sandbox");
        return SlotLoad::Missing;
    }
    std::optional<std::string> text = files_->Read(slot, &problem);
    if (!text) {
        engine::Log::Error("Load failure detected: " + problem);
        return SlotLoad::Unreadable;
    }
    return ApplyText(*text, slot, true, &problem) ? SlotLoad::Loaded : SlotLoad::Damaged;
}

// recordFailure is true for the slot that was asked for and false for a copy tried in recovery,
// whose failure must not replace failedLoadString or queue the general message. In both cases the
// reason goes to the log and to why.
bool SaveLoadManager::ApplyText(const std::string& text, const std::string& slot,
                                bool recordFailure, std::string* why) {
    GameScript* game = gameScript_.Get();
    std::string problem;
    const std::string data = saveStringAnalysis(text, &problem);
    // While the first load looks for an autosave to restore, only the outcome is told.
    if (!problem.empty() && recordFailure) ShowHelp(std::string(kLoadFailure) + "\n" + problem);
    if (problem.empty()) problem = "the file does not hold a save (" + data + ")";
    if (game && data != kNullText && data != kBadFormatText) {
        SaveTextReading reading = game->ReadGameData(data);
        if (reading.outcome == SaveTextReading::Outcome::Read) {
            // Raised only after the text has been read in full, so a bad save leaves the running
            // game and its marbles as they were.
            KillAllBalls.Raise();
            game->ApplyGameData(reading.game);
            return true;
        }
        if (reading.outcome == SaveTextReading::Outcome::TooOld) {
            ShowHelp(kTooOld);
            problem = "the save is dated more than 48 hours ago";
        } else {
            problem = reading.problem;
        }
    }
    engine::Log::Error("Load failure detected: " + slot + ": " + problem);
    if (why) *why = problem;
    if (recordFailure) {
        LoadFailure(text);
        // The id is kept so that LoadAtStart can cancel this general message and queue a fuller
        // one.
        delayedMessage_ = engine().scheduler().Invoke(*this, kDelayedMessageSeconds,
                                                      [this] { DelayedMessage(); });
    }
    return false;
}

// Reads the copies without a Flush of its own, as LoadSlot has just done one. Copies that do not
// read, too-old ones included, are listed in damaged, and the caller decides what becomes of them.
std::optional<SaveLoadManager::Restorable> SaveLoadManager::NewestRestorable(
    std::vector<std::string>& damaged) {
    std::optional<Restorable> newest;
    GameScript* game = gameScript_.Get();
    for (const char* slot : kRecoverySlots) {
        if (!files_->Present(slot)) continue;
        std::optional<std::string> text = files_->Read(slot);
        const std::string data = text ? saveStringAnalysis(*text) : std::string(kNullText);
        SaveTextReading reading;
        if (game && data != kNullText && data != kBadFormatText) reading = game->ReadGameData(data);
        if (reading.outcome != SaveTextReading::Outcome::Read) {
            engine::Log::Warning("Load failure detected: the copy " + std::string(slot) +
                                 " cannot be restored either");
            damaged.emplace_back(slot);
            continue;
        }
        // Strictly greater keeps the earlier slot on a tie: with AutoSave10 and AutoSave20 both at
        // 500 and BufferSave at 600, BufferSave wins; without it, AutoSave10 does.
        if (!newest || reading.game.misc.EpocTime > newest->savedAt)
            newest = Restorable{slot, std::move(*text), reading.game.misc.EpocTime};
    }
    return newest;
}

bool SaveLoadManager::LoadAtStart(const std::string& loadGameName) {
    std::string problem;
    const SlotLoad outcome = LoadSlot(loadGameName, problem);
    if (outcome == SlotLoad::Loaded) return true;
    if (outcome == SlotLoad::Missing || !files_) return false;
    // A save that exists but cannot be read is damage, whatever the reason: it must survive the
    // saves that follow, for the player may send it in, and an autosave may hold the run.
    const int64_t now = engine().EpochSeconds();
    // This comes before the restore because the restored text is written into the same slot.
    const std::optional<std::string> aside = files_->KeepAside(loadGameName, now);
    const std::string keptAs = aside ? "\nThe damaged save was kept as " + *aside + ".json" : "";
    std::vector<std::string> damaged;
    const std::optional<Restorable> restore = NewestRestorable(damaged);
    if (restore && ApplyText(restore->text, restore->slot, false)) {
        engine().scheduler().Cancel(delayedMessage_);
        // Written at once: a crash before the next save would otherwise start a new game that
        // then rotates over the very autosave it came from.
        writer_->Post(
            [files = files_.get(), slot = loadGameName, text = restore->text] {
                // The text goes back just as it was read from the copy, still encoded, so it is
                // not passed through Encode again.
                std::string failure = files->Write(slot, text);
                if (!failure.empty()) engine::Log::Error("Failed to Save: " + failure);
                return failure;
            },
            true);
        Flush();
        TellLater("Your save could not be read: " + problem + "\nRestored the autosave " +
                  restore->slot + keptAs);
        return true;
    }
    // Nothing to restore: the new game must not be saved over a copy that failed to read, so
    // each is kept aside too, and saving waits for good if any of them cannot be.
    bool allKept = aside.has_value();
    // KeepAside stands left of && so that it runs for each copy even after one has failed: with
    // three copies and the first not kept, the other two are still tried and allKept ends false.
    for (const std::string& slot : damaged) allKept = files_->KeepAside(slot, now) && allKept;
    // This is the one place that sets the hold; no timer and no later save lifts it.
    savingHeld_ = !allKept;
    engine::Log::Error("No autosave could be restored after the damaged " + loadGameName);
    if (savingHeld_) {
        engine().scheduler().Cancel(delayedMessage_);
        TellLater("Your save could not be read: " + problem +
                  "\nNo autosave could be restored, and the damaged files cannot be moved "
                  "aside.\nThis game will not be saved, so nothing is written over them.");
    } else if (outcome == SlotLoad::Unreadable) {
        // A damaged text is told of by the load itself; a file that cannot be read is not.
        TellLater("Your save could not be read: " + problem +
                  "\nNo autosave could be restored; a new game begins." + keptAs);
    }
    return false;
}

// The logged flag follows the hold, so the warning comes once and not again with each autosave.
bool SaveLoadManager::SavingHeld() {
    if (savingHeld_ && !savingHeldLogged_)
        engine::Log::Warning("Not saving: the damaged saves could not be kept aside");
    savingHeldLogged_ = savingHeld_;
    return savingHeld_;
}

// This replaces the id in delayedMessage_, so a message still waiting must be cancelled first or
// both will show.
void SaveLoadManager::TellLater(const std::string& message) {
    engine::Log::Warning(message);
    delayedMessage_ = engine().scheduler().Invoke(*this, kDelayedMessageSeconds,
                                                  [this, message] { ShowHelp(message); });
}

void SaveLoadManager::DeleteSave(const std::string& saveName) {
    if (!Ready("Failed to Save: ")) return;
    // A write still in the queue could otherwise bring the file back after the delete.
    Flush();
    if (!files_->Delete(saveName))
        engine::Log::Error("SaveLoadManager: Tried to delete a save that didn't exist!");
}

std::string SaveLoadManager::GetObfuscatedSave() {
    GameScript* game = gameScript_ ? gameScript_.Get() : gameObject().GetComponent<GameScript>();
    // The text of a failed slot is still in its stored form, so it gets the markers but no second
    // encoding; the live game's data does need Encode.
    if (failedLoad) return AddExportMarkers(failedLoadString);
    return AddExportMarkers(Encode(game ? game->GetGameData() : std::string()));
}

void SaveLoadManager::SetObfuscatedSave(const std::string& obfuscatedSaveText) {
    // Both refusals leave the game and failedLoad untouched, and so does a save that is too old; a
    // text that fails in another way is recorded through LoadFailure.
    if (RefusedAsUnprepared(obfuscatedSaveText)) {
        ShowHelp(kNotProvided);
        return;
    }
    std::string problem;
    const std::string data = saveStringAnalysis(obfuscatedSaveText, &problem);
    if (data == kBadFormatText) {
        ShowHelp(kNotProvided);
        return;
    }
    GameScript* game = gameScript_.Get();
    if (data != kNullText && game) {
        SaveTextReading reading = game->ReadGameData(data);
        if (reading.outcome == SaveTextReading::Outcome::Read) {
            KillAllBalls.Raise();
            game->ApplyGameData(reading.game);
            return;
        }
        if (reading.outcome == SaveTextReading::Outcome::TooOld) {
            ShowHelp(kTooOld);
            return;
        }
        problem = reading.problem;
    }
    engine::Log::Error("Load failure detected: the imported save: " +
                       (problem.empty() ? std::string("it does not decode") : problem));
    ShowHelp(kImportFailed);
    LoadFailure(obfuscatedSaveText);
}

// A later failure replaces the kept text, and nothing in this class clears the flag.
void SaveLoadManager::LoadFailure(const std::string& failure) {
    failedLoad = true;
    failedLoadString = failure;
}

void SaveLoadManager::DelayedMessage() {
    ShowHelp(kLoadFailure);
}

// Without a GameScript or its helpText the message goes to the log, so callers need no check of
// their own.
void SaveLoadManager::ShowHelp(const std::string& text) {
    GameScript* game = gameScript_.Get();
    if (game && game->helpText)
        game->helpText->TriggerHelp(text);
    else
        engine::Log::Info("Help message with no launcher in the scene: " + text);
}

}  // namespace tumblewick
