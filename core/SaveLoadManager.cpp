#include "core/SaveLoadManager.h"

#include <nlohmann/json.hpp>

#include "core/GameScript.h"
#include "core/SaveFolder.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace tumblewick {

namespace {

constexpr const char* kExtension = ".json";
constexpr const char* kNormalManualSlot = "ManualSave00";
constexpr const char* kPreviousSave = "PreviousAutoSave";
constexpr const char* kBufferSave = "BufferSave";
constexpr const char* kOldAutoSave = "OldAutoSave";

std::string FileOf(const std::string& slot) {
    return slot + kExtension;
}

int64_t IntOr(const nlohmann::json& record, const char* key) {
    auto found = record.find(key);
    return found != record.end() && found->is_number_integer() ? found->get<int64_t>() : 0;
}

}  // namespace

engine::Event<> SaveLoadManager::KillAllBalls;

void SaveLoadManager::Start() {
    gameScript_ = gameObject().GetComponent<GameScript>();
}

const engine::DataFolder* SaveLoadManager::Folder(const char* forWhat) const {
    const engine::DataFolder* folder = engine().Service<SaveFolder>().folder();
    if (!folder) engine::Log::Error(std::string(forWhat) + "no save folder was chosen");
    return folder;
}

void SaveLoadManager::CopyIfExists(const std::string& from, const std::string& to) const {
    const engine::DataFolder* folder = Folder("Failed to Save: ");
    if (folder && folder->Exists(FileOf(from))) folder->Copy(FileOf(from), FileOf(to));
}

void SaveLoadManager::SaveTheGame(const std::string& saveGameName) {
    if (saveGameName == "AutoSave" || saveGameName == "SandboxAutoSave") {
        // The rotation writes no new data: it shifts the copies the buffer save made.
        CopyIfExists(saveGameName + "20", saveGameName + "30");
        CopyIfExists(saveGameName + "10", saveGameName + "20");
        CopyIfExists(kBufferSave, saveGameName + "10");
        return;
    }
    const engine::DataFolder* folder = Folder("Failed to Save: ");
    GameScript* game = gameScript_.Get();
    if (!folder || !game) return;
    CopyIfExists(kNormalManualSlot, kPreviousSave);
    game->epocCurrentTime = engine().EpochSeconds();
    nlohmann::ordered_json record = {{"version", game->currentVersion},
                                     {"epocCurrentTime", game->epocCurrentTime},
                                     {"epocFirstTime", game->epocFirstTime}};
    if (!folder->ReplaceAtomically(FileOf(saveGameName), record.dump()))
        engine::Log::Error("Failed to Save: " + saveGameName);
}

bool SaveLoadManager::LoadTheGame(const std::string& loadGameName) {
    const engine::DataFolder* folder = Folder("Load failure detected: ");
    GameScript* game = gameScript_.Get();
    if (!folder || !game) return false;
    if (!folder->Exists(FileOf(loadGameName))) return false;
    std::optional<std::string> text = folder->ReadText(FileOf(loadGameName));
    if (!text) {
        failedLoad = true;
        engine::Log::Error("Load failure detected: " + loadGameName + " cannot be read");
        return false;
    }
    nlohmann::json record = nlohmann::json::parse(*text, nullptr, false);
    if (!record.is_object() || !record.contains("version") || !record["version"].is_string()) {
        failedLoad = true;
        engine::Log::Error("Load failure detected: " + loadGameName + " is not a save");
        return false;
    }
    KillAllBalls.Raise();
    game->loadedVersion = record["version"].get<std::string>();
    game->epocCurrentTime = IntOr(record, "epocCurrentTime");
    game->epocFirstTime = IntOr(record, "epocFirstTime");
    return true;
}

void SaveLoadManager::BufferSave(bool previousSessionSave) {
    if (previousSessionSave) {
        CopyIfExists(kPreviousSave, kBufferSave);
        CopyIfExists(kPreviousSave, kOldAutoSave);
    } else {
        CopyIfExists(kNormalManualSlot, kBufferSave);
    }
}

}  // namespace tumblewick
