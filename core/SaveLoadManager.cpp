/*
 * Moves saves between the running game, the save files and exported text. Saving captures the
 * records in the frame and posts the rest to a writer; the code relies on its jobs running in the
 * order posted, and Update shows the player its failures. Loading flushes that queue first, then
 * decodes, parses and applies the text through GameScript. Ready creates the file store and the
 * writer once a save folder exists. A text that fails to load is kept in failedLoadString, from
 * which the export takes it.
 */
#include "core/SaveLoadManager.h"

#include "core/GameScript.h"
#include "core/HelpTextLauncherScript.h"
#include "core/SaveFolder.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "persistence/SaveEncoding.h"
#include "persistence/SaveFiles.h"
#include "persistence/SaveText.h"
#include "persistence/SaveWriter.h"

namespace tumblewick {

namespace {

constexpr const char* kNormalManualSlot = "ManualSave00";
// The manual slot as it stood just before the latest full save.
constexpr const char* kPreviousSave = "PreviousAutoSave";
constexpr const char* kBufferSave = "BufferSave";
constexpr const char* kOldAutoSave = "OldAutoSave";
// The autosaves the first load falls back to when the manual save is damaged, newest first.
constexpr const char* kRecoverySlots[] = {"AutoSave10", "AutoSave20", "AutoSave30", kOldAutoSave};
// What ReadFileData returns when there is no folder, no file or no readable text.
constexpr const char* kPlaceholder = "Default<T>?";
constexpr const char* kLoadFailure = "Load failure detected.\nGo to the Credits -> Help panel";
constexpr const char* kTooOld = "File too old.\nRequest new file from developer.";
constexpr const char* kNotProvided = "Save not provided by the developer.";
constexpr const char* kImportFailed = "Failed to load file. Please contact the developer.";
constexpr float kDelayedMessageSeconds = 2;

// These names stand for sets of numbered slots, not for files: AutoSave is kept as AutoSave10,
// AutoSave20 and AutoSave30.
bool IsAutoSaveRotation(const std::string& name) {
    return name == "AutoSave" || name == "SandboxAutoSave";
}

}  // namespace

// Raised just before a game is applied and only after its text has been parsed, so a save that
// cannot be read does not raise it.
engine::Event<> SaveLoadManager::KillAllBalls;

SaveLoadManager::SaveLoadManager() = default;
SaveLoadManager::~SaveLoadManager() = default;

void SaveLoadManager::Start() {
    gameScript_ = gameObject().GetComponent<GameScript>();
    // A folder missing this early is not reported; the first operation that needs one logs it.
    Ready(nullptr);
}

// Returns true once files_ and writer_ exist, creating both on the first call that finds a folder.
// forWhat begins the log line, or is null to fail silently. The GameScript lookup comes first, so
// an operation called ahead of Start still finds it.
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
    // One message per run of failures: a full disk would otherwise repeat it every 5 s.
    if (status.failures > failuresTold_) {
        // If the count goes to 1, then 2, then a save succeeds, then 3, the message appears at 1
        // and at 3.
        if (!failureShown_)
            ShowHelp("Your game could not be saved:\n" + status.lastFailure +
                     "\nYour last save is kept.");
        failureShown_ = true;
        failuresTold_ = status.failures;
    } else if (!status.lastSaveFailed) {
        failureShown_ = false;
    }
}

void SaveLoadManager::OnDestroy() {
    // Dropped while files_ still exists, because the posted jobs hold a raw pointer to it.
    writer_.reset();
}

void SaveLoadManager::Flush() {
    if (writer_) writer_->Flush();
}

// Needs a successful Ready first. The names are captured by value because the job can run after
// this call has returned; an empty string returned to the writer means success.
void SaveLoadManager::CopyLater(const std::string& from, const std::string& to, bool isSave) {
    writer_->Post(
        [files = files_.get(), from, to] {
            std::string failure = files->CopyIfExists(from, to);
            if (!failure.empty()) engine::Log::Error("Failed to Save: " + failure);
            return failure;
        },
        isSave);
}

void SaveLoadManager::SaveTheGame(const std::string& saveGameName) {
    if (!Ready("Failed to Save: ")) return;
    if (IsAutoSaveRotation(saveGameName)) {
        // The rotation writes no new data: it shifts the copies the buffer save made.
        CopyLater(saveGameName + "20", saveGameName + "30", false);
        // The order runs from the oldest: with D in the buffer and C, B, A in slots 10, 20, 30,
        // the slots end as D, C, B. Starting from the buffer would put D in all three.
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
    // Must be queued ahead of the write, or the copy of the manual slot would already hold the new
    // save.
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
    if (Ready("Failed to Save: ")) CopyLater(kNormalManualSlot, kPreviousSave, false);
}

// With previousSessionSave set and a PreviousAutoSave present, that copy goes to both OldAutoSave
// and the buffer; otherwise the buffer is taken from the manual slot. The next rotation in
// SaveTheGame picks the buffer up.
void SaveLoadManager::BufferSave(bool previousSessionSave) {
    if (!Ready("Failed to Save: ")) return;
    // Decided on the writer, which knows whether the previous session left its copy.
    writer_->Post(
        [files = files_.get(), previousSessionSave] {
            std::string failure;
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
    // Saves still queued go to disk first, so the text read is not an outdated one.
    Flush();
    std::string error;
    std::optional<std::string> text = files_->Read(saveName, &error);
    if (!text) {
        // A missing file is an ordinary answer and is not logged; one that exists but cannot be
        // read is.
        if (files_->Exists(saveName)) engine::Log::Error("Load failure detected: " + error);
        return kPlaceholder;
    }
    return *text;
}

bool SaveLoadManager::LoadTheGame(const std::string& loadGameName) {
    if (!Ready("Load failure detected: ")) return false;
    Flush();
    // A missing slot does not count as a damaged save: failedLoad is left alone, so LoadAtStart
    // does not turn to the autosaves because of it.
    if (!files_->Exists(loadGameName)) {
        engine::Log::Info("No save file found: " + loadGameName);
        if (loadGameName.find("Sandbox") != std::string::npos) ShowHelp("Initializing New Sandbox");
        return false;
    }
    std::string error;
    std::optional<std::string> text = files_->Read(loadGameName, &error);
    if (!text) {
        engine::Log::Error("Load failure detected: " + error);
        ShowHelp("Exception trying to load file:\n" + error);
        return false;
    }
    return ApplyText(*text, loadGameName, true);
}

// Returns true only when a game was applied. recordFailure is false for the autosaves tried during
// recovery, so failedLoadString keeps the damaged save's text instead of being overwritten by a
// later one.
bool SaveLoadManager::ApplyText(const std::string& text, const std::string& slot,
                                bool recordFailure) {
    GameScript* game = gameScript_.Get();
    std::string problem;
    const std::string data = saveStringAnalysis(text, &problem);
    // While the first load looks for an autosave to restore, only the outcome is told.
    if (!problem.empty() && recordFailure) ShowHelp(std::string(kLoadFailure) + "\n" + problem);
    if (problem.empty()) problem = "the file does not hold a save (" + data + ")";
    // The two marker texts come back in place of save data and must not reach the parser.
    if (game && data != kNullText && data != kBadFormatText) {
        SaveTextReading reading = game->ReadGameData(data);
        if (reading.outcome == SaveTextReading::Outcome::Read) {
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
    if (recordFailure) {
        LoadFailure(text);
        // The handle is kept so that LoadAtStart can cancel this message after a successful
        // recovery.
        delayedMessage_ = engine().scheduler().Invoke(*this, kDelayedMessageSeconds,
                                                      [this] { DelayedMessage(); });
    }
    return false;
}

// Loads the slot and, if its text proved damaged, tries kRecoverySlots in order until one applies.
// A restored autosave also returns true; failedLoad stays set then, so an export still gives the
// damaged text.
bool SaveLoadManager::LoadAtStart(const std::string& loadGameName) {
    if (LoadTheGame(loadGameName)) return true;
    if (!failedLoad || !files_) return false;
    // The damaged save must survive the saves that follow: the player may send it in.
    const std::optional<std::string> aside =
        files_->KeepAside(loadGameName, engine().EpochSeconds());
    // Left empty when no copy was kept, so the message does not promise one.
    const std::string keptAs = aside ? "\nThe damaged save was kept as " + *aside + ".json" : "";
    for (const char* slot : kRecoverySlots) {
        if (!files_->Exists(slot)) continue;
        std::optional<std::string> text = files_->Read(slot);
        if (!text || !ApplyText(*text, slot, false)) continue;
        // Otherwise the general failure message would still appear beside the one about the
        // restored autosave.
        engine().scheduler().Cancel(delayedMessage_);
        const std::string message =
            "Your save could not be read.\nRestored the autosave " + std::string(slot) + keptAs;
        engine::Log::Warning(message);
        delayedMessage_ = engine().scheduler().Invoke(*this, kDelayedMessageSeconds,
                                                      [this, message] { ShowHelp(message); });
        return true;
    }
    engine::Log::Error("No autosave could be restored after the damaged " + loadGameName);
    return false;
}

void SaveLoadManager::DeleteSave(const std::string& saveName) {
    if (!Ready("Failed to Save: ")) return;
    // A write still queued for this slot could otherwise bring the file back after the delete.
    Flush();
    if (!files_->Delete(saveName))
        engine::Log::Error("SaveLoadManager: Tried to delete a save that didn't exist!");
}

std::string SaveLoadManager::GetObfuscatedSave() {
    GameScript* game = gameScript_ ? gameScript_.Get() : gameObject().GetComponent<GameScript>();
    // The failed text is wrapped as it stands, since it is still in the form it was read or pasted
    // in; only the running game's data needs Encode.
    if (failedLoad) return AddExportMarkers(failedLoadString);
    return AddExportMarkers(Encode(game ? game->GetGameData() : std::string()));
}

// Applies a pasted save straight to the game without storing it in a slot. Refused, badly formed
// and too old texts end with a message only; other failures also go to LoadFailure, so the next
// export returns the pasted text.
void SaveLoadManager::SetObfuscatedSave(const std::string& obfuscatedSaveText) {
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

void SaveLoadManager::LoadFailure(const std::string& failure) {
    failedLoad = true;
    failedLoadString = failure;
}

void SaveLoadManager::DelayedMessage() {
    ShowHelp(kLoadFailure);
}

void SaveLoadManager::ShowHelp(const std::string& text) {
    GameScript* game = gameScript_.Get();
    if (game && game->helpText)
        game->helpText->TriggerHelp(text);
    else
        engine::Log::Info("Help message with no launcher in the scene: " + text);
}

}  // namespace tumblewick
