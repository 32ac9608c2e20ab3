#pragma once

#include <string>
#include <string_view>

namespace tumblewick {

/// The save slots of the two modes and the timers that write them: the manual slot every few
/// seconds once the first load has run, the autosave rotation (never in sandbox mode), and the
/// first load itself, which waits for the shop. The central controller owns one, advances it in
/// its frame step and does what it says is due.
class SaveSlots {
public:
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

    /// Seconds since the last manual-slot save.
    float saveTime = 0;
    /// Seconds since the last autosave rotation.
    float autoSaveTime = 0;
    /// Period of the manual-slot save, in seconds.
    float saveTimer = 5;
    /// Period of the autosave rotation, in seconds (not run in sandbox mode).
    float autoSaveTimer = 15;
    /// The first load must not run yet; the shop's completion releases it, and it is set again
    /// once the load has run.
    bool dontLoad = true;
    /// The first load has run; no manual-slot save is written before it.
    bool firstLoadDone = false;

    /// Gives the manual slots of a "Beta" or "Demo" scene (or both, "Beta" first) their own
    /// names, so such a scene never writes over the player's game.
    void ApplySceneVariants(std::string_view sceneName);
    /// The manual slot the current mode saves into.
    const std::string& ManualSlot(bool sandbox) const {
        return sandbox ? sandboxSaveName : saveGameName;
    }
    /// The autosave slot the current mode rotates.
    const std::string& AutoSlot(bool sandbox) const {
        return sandbox ? autoSaveSandboxGameName : autoSaveGameName;
    }

    /// Counts a frame of dt seconds on both timers.
    void Advance(float dt) {
        saveTime += dt;
        autoSaveTime += dt;
    }
    /// Whether the first load is due now: released, and a moment into the scene. Taking it
    /// holds any further first load back.
    bool TakeFirstLoad();
    /// Whether the manual-slot save is due now; taking it restarts its period. Until the first
    /// load has run the timer keeps counting, so the save that is due follows the load at once.
    bool TakeSave();
    /// Whether the autosave rotation is due now (never in sandbox mode, where the timer keeps
    /// counting); taking it restarts its period.
    bool TakeAutoSave(bool sandbox);
};

}  // namespace tumblewick
