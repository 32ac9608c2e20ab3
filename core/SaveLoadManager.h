#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace engine {
class DataFolder;
}

namespace tumblewick {

class GameScript;

/// Stand-in for the save manager, on the main camera's object beside GameScript: it offers the
/// operations the controller calls, with the file names and the copying of the real one, but
/// stores only a small plain record (version and first-start time) instead of the encoded
/// save text. The persistence work replaces it whole; nothing else may depend on its record.
class SaveLoadManager final : public engine::Component {
public:
    /// Raised right before a loaded save is applied: every marble removes itself.
    static engine::Event<> KillAllBalls;

    /// A load failed in this scene; stays set.
    bool failedLoad = false;

    /// Writes a manual slot (after keeping the previous one), or rotates the autosave files
    /// for "AutoSave" and "SandboxAutoSave".
    void SaveTheGame(const std::string& saveGameName);
    /// Reads and applies the slot; true when a save of that name was found and applied. A
    /// missing slot is not a failure; a damaged one is logged and sets failedLoad.
    bool LoadTheGame(const std::string& loadGameName);
    /// Refreshes "BufferSave": from "PreviousAutoSave" at the start of a session, otherwise from
    /// "ManualSave00".
    void BufferSave(bool previousSessionSave);

    void Start() override;

private:
    const engine::DataFolder* Folder(const char* forWhat) const;
    void CopyIfExists(const std::string& from, const std::string& to) const;

    engine::Ref<GameScript> gameScript_;
};

}  // namespace tumblewick
