#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

/// A device that makes no sound but keeps every voice's state exactly as a real device does: for
/// headless runs, tests and machines without a sound device.
class SilentAudioDevice final : public AudioDevice {
public:
    /// A device with voiceCount voices.
    explicit SilentAudioDevice(int voiceCount = kDefaultVoiceCount) : AudioDevice(voiceCount) {}

private:
    bool OnBind(uint32_t, const AudioClipPtr&) override { return true; }
    void OnStart(uint32_t, double) override {}
    void OnRelease(uint32_t) override {}
    void OnGain(uint32_t, float) override {}
    void OnPitch(uint32_t, float) override {}
    void OnLoop(uint32_t, bool) override {}
    void OnSeek(uint32_t, double) override {}
    void OnMasterGain(float) override {}
};

}  // namespace engine
