#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/scene/EngineService.h"

namespace engine {

class Engine;

/// The engine's sound: one device for every audio source and the content's clips. It starts
/// silent (headless runs and tests); a windowed run opens the sound card before its first scene.
/// The device's clock is the game's frame time, advanced at the end of every frame.
class Audio final : public EngineService {
public:
    explicit Audio(Engine& engine);
    ~Audio() override;

    /// Opens the sound card through OpenAL, or stays silent (logged) when there is none.
    /// @warning Only before the first AudioSource exists: sources keep the device they start on.
    void OpenSoundDevice();
    /// The device every source plays on.
    AudioDevice& device() { return *device_; }
    /// The clips under content/, by path ("SFX/blip").
    ClipLibrary& clips() { return clips_; }
    /// Counts the sources alive, so the device is never swapped under one.
    void SourceCreated() { ++sources_; }
    void SourceDestroyed() { --sources_; }

    void EndFrame() override;

private:
    Engine& engine_;
    std::unique_ptr<AudioDevice> device_;
    ClipLibrary clips_;
    int sources_ = 0;
};

}  // namespace engine
