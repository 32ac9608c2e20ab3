#pragma once

#include <string>

#include "engine/resources/JsonRecord.h"
#include "engine/scene/Component.h"

namespace tumblewick {

/// The meta save: the settings that must be known before a save is loaded.
struct MetaSaveData {
    /// Music is on.
    bool MusicVolume = true;
    /// Sound effects are on.
    bool SFXVolume = true;
};
TW_RECORD(MetaSaveData, MusicVolume, SFXVolume)

/// Keeps the music and sound-effects settings across scenes in "MetaSave00.json", plain JSON.
/// The first instance lives for the whole run; a copy that another scene brings destroys
/// itself at once.
class CrossSceneScript final : public engine::Component {
public:
    /// The one live instance, or nullptr.
    static CrossSceneScript* Instance;

    /// The save folder, taken at each load and save ("" without one).
    std::string savePath;
    /// The meta-save file, taken at each load.
    std::string filePath;
    /// File name the meta save is read from, without extension.
    std::string loadMetaName = "MetaSave00";
    /// File name the meta save is written to, without extension.
    std::string saveMetaName = "MetaSave00";
    /// The text read or written last.
    std::string jsonString;
    /// Music setting.
    bool musicVolume = true;
    /// Sound-effects setting.
    bool sfxVolume = true;

    /// The meta save on disk, or the current settings when there is none or it cannot be read.
    MetaSaveData LoadMetaSave();
    /// Stores the music setting (with the sound-effects setting as read at start-up).
    void SaveVolume(bool volumeBool);
    /// Writes the text into the meta-save file unless it already holds it; false (logged) on
    /// failure. The same text is not tried again for a few minutes after it failed.
    bool SaveMetaData(const std::string& DataToSave);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::string failedText_;
    double failedAt_ = 0;
};

}  // namespace tumblewick
