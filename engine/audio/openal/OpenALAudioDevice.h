#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

/// Sound through OpenAL Soft on the default output device. Each voice is one AL source made at
/// start-up; each clip is uploaded into one AL buffer the first time it plays and kept until the
/// clip is gone. Sources play without distance or panning (the game is 2D).
/// @warning Only one OpenAL device can be open at a time: it owns the process's current context.
class OpenALAudioDevice final : public AudioDevice {
public:
    /// Opens the default output device with up to voiceCount voices (fewer, logged, if OpenAL
    /// cannot make that many sources); null (logged) when no device opens, another one is already
    /// open, or not one source can be made.
    static std::unique_ptr<OpenALAudioDevice> Open(int voiceCount = kDefaultVoiceCount);
    /// Stops every voice, frees the sources and buffers and closes the device.
    ~OpenALAudioDevice() override;

    /// The output device's name as OpenAL reports it.
    const std::string& DeviceName() const;
    /// The AL source of a voice; 0 for an ended voice. For tests and diagnostics.
    uint32_t SourceOf(VoiceId voice) const;
    /// Number of clips held as AL buffers.
    size_t BufferCount() const;

private:
    struct State;

    explicit OpenALAudioDevice(std::unique_ptr<State> state);

    bool OnBind(uint32_t slot, const AudioClipPtr& clip) override;
    void OnStart(uint32_t slot, double offset) override;
    void OnRelease(uint32_t slot) override;
    void OnGain(uint32_t slot, float gain) override;
    void OnPitch(uint32_t slot, float pitch) override;
    void OnLoop(uint32_t slot, bool loop) override;
    void OnSeek(uint32_t slot, double offset) override;
    void OnMasterGain(float gain) override;

    uint32_t BufferFor(const AudioClipPtr& clip);
    void DropUnusedBuffers();

    std::unique_ptr<State> state_;
};

}  // namespace engine
