#include "persistence/CrossSceneScript.h"

#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "services/SaveFolder.h"

namespace tumblewick {

namespace {

constexpr const char* kExtension = ".json";
constexpr double kRetrySeconds = 180;

}  // namespace

CrossSceneScript* CrossSceneScript::Instance = nullptr;

void CrossSceneScript::Awake() {
    if (Instance && Instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    Instance = this;
    engine().DontDestroyOnLoad(gameObject());
}

// The check matters when a duplicate goes: its destruction must leave the surviving instance's
// pointer in place.
void CrossSceneScript::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CrossSceneScript::Start() {
    // A duplicate given up in Awake stops here, so it neither reads the file nor silences the
    // camera.
    if (Instance != this) return;
    const MetaSaveData meta = LoadMetaSave();
    musicVolume = meta.MusicVolume;
    sfxVolume = meta.SFXVolume;
    if (musicVolume) return;
    if (engine::GameObject* camera = engine().FindWithTag("MainCamera"))
        if (auto* music = camera->GetComponent<engine::AudioSource>()) music->SetVolume(0);
}

MetaSaveData CrossSceneScript::LoadMetaSave() {
    // Taken from the fields as they stand, so a failure below hands back the current settings and
    // Start changes nothing.
    MetaSaveData current{musicVolume, sfxVolume};
    const engine::DataFolder* folder = engine().Service<SaveFolder>().folder();
    if (!folder) return current;
    savePath = folder->Root().string();
    const std::string file = loadMetaName + kExtension;
    filePath = (folder->Root() / file).string();
    if (!folder->Exists(file)) return current;
    std::optional<std::string> text = folder->ReadText(file);
    if (!text) {
        engine::Log::Error("Load failure detected: cannot read " + filePath);
        return current;
    }
    // Kept before parsing: text that fails to parse then differs from the next valid save, which
    // overwrites it.
    jsonString = *text;
    MetaSaveData read;
    std::string error;
    if (!engine::FromJson(jsonString, read, &error)) {
        engine::Log::Error("Load failure detected: " + filePath + ": " + error);
        return current;
    }
    return read;
}

void CrossSceneScript::SaveVolume(bool volumeBool) {
    musicVolume = volumeBool;
    // sfxVolume goes along because the write replaces the whole record.
    SaveMetaData(engine::ToJson(MetaSaveData{volumeBool, sfxVolume}));
}

bool CrossSceneScript::SaveMetaData(const std::string& DataToSave) {
    const engine::DataFolder* folder = engine().Service<SaveFolder>().folder();
    if (!folder) {
        engine::Log::Error("Failed to Save: no save folder was chosen for the meta save");
        return false;
    }
    savePath = folder->Root().string();
    // Every save text asks for this, every 5 s: a file that already holds the text stays as it
    // is, so the frame pays for a synced write only when the setting changed.
    if (DataToSave == jsonString) return true;
    // A text that failed to go in is not tried again every 5 s, which on a full or read-only
    // disk would fill the log; it is tried again when it changes or after a few minutes.
    const double now = engine().time().time;
    if (DataToSave == failedText_ && now - failedAt_ < kRetrySeconds) return false;
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder->Root(), ignored))
        engine::Log::Info("No save directory. Creating.");
    if (!folder->ReplaceAtomically(saveMetaName + kExtension, DataToSave)) {
        engine::Log::Error("Failed to Save: cannot write " + saveMetaName + kExtension + " in " +
                           savePath);
        failedText_ = DataToSave;
        failedAt_ = now;
        return false;
    }
    jsonString = DataToSave;
    failedText_.clear();
    return true;
}

}  // namespace tumblewick
