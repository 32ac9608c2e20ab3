/*
 * Extends the manual slot names for scene variants and answers whether a load, save or autosave is
 * due; a yes also resets the state behind it, so the caller must act on it.
 */
#include "core/SaveSlots.h"

namespace tumblewick {

namespace {

// The first load waits this long into the scene once the shop is built.
constexpr float kFirstLoadDelay = 0.1f;

}  // namespace

void SaveSlots::ApplySceneVariants(std::string_view sceneName) {
    for (const char* variant : {"Beta", "Demo"}) {
        if (sceneName.find(variant) == std::string_view::npos) continue;
        // Suffixes accumulate: a scene name holding both words gives ManualSave00BetaDemo, and a
        // second call would append them again.
        saveGameName += variant;
        sandboxSaveName += variant;
        loadGameName = saveGameName;
        sandboxLoadName = sandboxSaveName;
    }
}

bool SaveSlots::TakeFirstLoad() {
    if (dontLoad || saveTime <= kFirstLoadDelay) return false;
    dontLoad = true;
    return true;
}

bool SaveSlots::TakeSave() {
    if (saveTime <= saveTimer || !firstLoadDone) return false;
    saveTime = 0;
    return true;
}

bool SaveSlots::TakeAutoSave(bool sandbox) {
    if (sandbox || autoSaveTime <= autoSaveTimer) return false;
    autoSaveTime = 0;
    return true;
}

}  // namespace tumblewick
