#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

/// The game's sound device: OpenAL when wantSound and a device opens, otherwise a silent device
/// (logged when sound was wanted). Headless runs pass false. Never null.
std::unique_ptr<AudioDevice> CreateAudioDevice(bool wantSound, int voiceCount = kDefaultVoiceCount);

}  // namespace engine
