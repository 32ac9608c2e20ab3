/*
 * A failed OpenAL open comes back as null and falls through to the same silent device that a run
 * without sound gets.
 */
#include "engine/audio/CreateAudioDevice.h"

#include "engine/audio/null/SilentAudioDevice.h"
#include "engine/audio/openal/OpenALAudioDevice.h"
#include "engine/platform/Log.h"

namespace engine {

std::unique_ptr<AudioDevice> CreateAudioDevice(bool wantSound, int voiceCount) {
    if (wantSound) {
        if (auto device = OpenALAudioDevice::Open(voiceCount)) return device;
        Log::Warning("No sound device: the game runs silent");
    }
    return std::make_unique<SilentAudioDevice>(voiceCount);
}

}  // namespace engine
