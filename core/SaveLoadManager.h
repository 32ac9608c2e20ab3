#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Scheduler.h"

namespace tumblewick {

class GameScript;
class SaveFiles;
class SaveWriter;

/// The save manager, on the main camera's object beside GameScript: writes encoded save texts
/// into the save slots and keeps the autosave ring, loads slots back (a text is checked whole
/// before the game is touched), and makes and takes the exported save string.
///
/// Writing is kept off the frame path: the frame assembles and encodes the text and hands the
/// file work to one writer thread, which runs it in order; every read waits for it first, and
/// destruction finishes it. Every file is replaced through a synced temporary, so a crash leaves
/// each slot whole, old or new.
class SaveLoadManager final : public engine::Component {
public:
    /// Raised right before a loaded or imported save is applied: every marble removes itself.
    static engine::Event<> KillAllBalls;

    /// A load failed in this scene; stays set.
    bool failedLoad = false;
    /// The text of the save that failed to load; the exported string carries it from then on.
    std::string failedLoadString;
    /// The folder of all save files, taken at start-up ("" when the game has none).
    std::string savePath;

    /// "AutoSave" and "SandboxAutoSave" rotate the autosave files; any other name is a manual
    /// slot: the current game is encoded and written there, after keeping the previous
    /// "ManualSave00" as "PreviousAutoSave".
    void SaveTheGame(const std::string& saveGameName);
    /// Loads and applies the slot; true when applied. A missing slot is logged ("No save file
    /// found"); a damaged one changes nothing, sets failedLoad and tells the player 2 s later.
    bool LoadTheGame(const std::string& loadGameName);
    /// The first load of a session: LoadTheGame, and when the slot exists but does not load
    /// (damaged or unreadable), keeps it aside under a new name, restores the newest copy that
    /// loads by its save time (AutoSave10/20/30, PreviousAutoSave, BufferSave, OldAutoSave) and
    /// writes it into the slot at once, telling the player which. When none loads, the copies
    /// that failed are kept aside as well; if any of them cannot be, nothing is saved this run.
    /// False only when nothing was loaded.
    bool LoadAtStart(const std::string& loadGameName);
    /// Refreshes "BufferSave": from "PreviousAutoSave" (also into "OldAutoSave") at the start
    /// of a session when there is one, otherwise from "ManualSave00".
    void BufferSave(bool previousSessionSave);
    /// Keeps "ManualSave00" as "PreviousAutoSave" if it exists.
    void PreviousSave();
    /// The slot's whole text, or the placeholder "Default<T>?" when it is missing or unreadable.
    std::string ReadFileData(const std::string& saveName);
    /// Deletes the slot's file (logged when there was none).
    void DeleteSave(const std::string& saveName);

    /// The exported save string: the current game (or, after a failed load, the broken save's
    /// text) encoded, with the three export markers.
    std::string GetObfuscatedSave();
    /// Imports a string the developer prepared (markers removed); refused with a message when
    /// it is not prepared or does not hold a usable save.
    void SetObfuscatedSave(const std::string& obfuscatedSaveText);
    /// Marks the scene's load as failed with that text.
    void LoadFailure(const std::string& failure);
    /// Shows "Load failure detected.\nGo to the Credits -> Help panel".
    void DelayedMessage();

    /// Waits until every file operation handed to the writer has run.
    void Flush();
    /// The save files, or nullptr when the game has no save folder.
    /// @warning Only touch them after Flush and while nothing saves.
    SaveFiles* files() const { return files_.get(); }

    /// Finds GameScript and opens the save folder with its writer.
    void Start() override;
    /// Tells the player when saving starts failing, every few minutes while it still fails,
    /// and once when it works again.
    void Update() override;
    /// Finishes the file work still queued.
    void OnDestroy() override;

    SaveLoadManager();
    ~SaveLoadManager() override;

    /// Whether saving is held for this run, so as not to write over damaged saves.
    bool savingHeld() const { return savingHeld_; }

private:
    enum class SlotLoad { Loaded, Missing, Unreadable, Damaged };
    /// A copy the first load can restore.
    struct Restorable {
        std::string slot;
        std::string text;
        int64_t savedAt = 0;
    };

    bool Ready(const char* forWhat);
    SlotLoad LoadSlot(const std::string& slot, std::string& problem);
    bool ApplyText(const std::string& text, const std::string& slot, bool recordFailure,
                   std::string* why = nullptr);
    std::optional<Restorable> NewestRestorable(std::vector<std::string>& damaged);
    bool SavingHeld();
    void TellLater(const std::string& message);
    void CopyLater(const std::string& from, const std::string& to, bool isSave);
    void ShowHelp(const std::string& text);

    engine::Ref<GameScript> gameScript_;
    std::unique_ptr<SaveFiles> files_;
    std::unique_ptr<SaveWriter> writer_;
    engine::Scheduler::CallId delayedMessage_ = 0;
    bool failureShown_ = false;
    double failureToldAt_ = 0;
    bool savingHeld_ = false;
    bool savingHeldLogged_ = false;
};

}  // namespace tumblewick
