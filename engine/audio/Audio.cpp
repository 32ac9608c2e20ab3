/*
 * Owns the sound device, advances it by each frame's delta time, and replaces the silent one only
 * while no sources are counted.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/CreateAudioDevice.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"

namespace engine {

Audio::Audio(Engine& engine) : engine_(engine), device_(CreateAudioDevice(false)) {}

Audio::~Audio() = default;

void Audio::OpenSoundDevice() {
    if (sources_ > 0) {
        Log::Error("the sound device cannot change while audio sources exist; staying silent");
        return;
    }
    // The assignment destroys the old device.
    device_ = CreateAudioDevice(true);
}

void Audio::EndFrame() {
    device_->Update(engine_.time().deltaTime);
}

}  // namespace engine
