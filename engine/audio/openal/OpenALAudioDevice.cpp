/*
 * Carries out the voice operations of AudioDevice with OpenAL calls, where voice slot n uses
 * sources[n]. Open builds the device, context and sources in that order, and the destructor takes
 * them down in reverse. OnBind attaches a clip's buffer, uploading it if needed, OnStart plays it
 * and OnRelease detaches it. OpenAL holds an error until it is read, so checked calls are preceded
 * by an alGetError that clears older ones.
 */
#include "engine/audio/openal/OpenALAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// The current context is shared by the whole process, so a second device would redirect the AL
// calls of the first. Open sets this flag and the destructor clears it.
bool deviceOpen = false;

std::string AlErrorText(ALenum error) {
    const ALchar* text = alGetString(error);
    // OpenAL returns null for a code it does not know; the number is shown instead.
    return text ? text : "error " + std::to_string(error);
}

}  // namespace

struct OpenALAudioDevice::State {
    struct Buffer {
        ALuint id = 0;
        // Voices hold their clip, so once this expires no source can still use the buffer.
        std::weak_ptr<const AudioClip> clip;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;
    bool floatSamples = false;
    std::vector<ALuint> sources;
    // Keyed by clip address, which a new clip may reuse after the old one is freed. An entry
    // therefore counts only while its weak pointer is alive.
    std::unordered_map<const AudioClip*, Buffer> buffers;
};

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::Open(int voiceCount) {
    if (deviceOpen) {
        Log::Warning("Cannot open a second OpenAL sound device while one is open");
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->device = alcOpenDevice(nullptr);
    if (!state->device) {
        Log::Warning("Cannot open the default sound device with OpenAL");
        return nullptr;
    }
    state->context = alcCreateContext(state->device, nullptr);
    if (!state->context || !alcMakeContextCurrent(state->context)) {
        Log::Warning("Cannot start OpenAL on the sound device: ALC error " +
                     std::to_string(alcGetError(state->device)));
        // The context may exist even though it could not be made current. It has to go first,
        // because a device that still has contexts cannot be closed.
        if (state->context) alcDestroyContext(state->context);
        alcCloseDevice(state->device);
        return nullptr;
    }
    const ALCchar* name = alcGetString(state->device, ALC_DEVICE_SPECIFIER);
    state->name = name ? name : "";
    // Float samples are an optional extension, and asking for it needs a current context, so this
    // comes after alcMakeContextCurrent.
    state->floatSamples = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;

    alGetError();
    const int wanted = std::max(voiceCount, 0);
    state->sources.reserve(static_cast<size_t>(wanted));
    for (int i = 0; i < wanted; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        // Running out of sources is no failure: if 32 are wanted and the 21st fails, the device
        // runs with 20 voices.
        if (alGetError() != AL_NO_ERROR) break;
        // A 2D game: every source sits on the listener, so nothing is attenuated or panned.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0);
        state->sources.push_back(source);
    }
    // From here the destructor does the cleanup, also for the early return below. The flag is set
    // first so that this destructor clears it again.
    deviceOpen = true;
    std::unique_ptr<OpenALAudioDevice> audio(new OpenALAudioDevice(std::move(state)));
    if (audio->VoiceCount() == 0) {
        Log::Warning("Cannot make any OpenAL sound source on '" + audio->DeviceName() + "'");
        return nullptr;
    }
    if (audio->VoiceCount() < wanted)
        Log::Warning("OpenAL made only " + std::to_string(audio->VoiceCount()) + " of " +
                     std::to_string(wanted) + " sound sources");
    Log::Info("Sound: OpenAL on '" + audio->DeviceName() + "' with " +
              std::to_string(audio->VoiceCount()) + " voices");
    return audio;
}

// The base is initialised before state_, so the source count is read before the state is moved
// away.
OpenALAudioDevice::OpenALAudioDevice(std::unique_ptr<State> state)
    : AudioDevice(static_cast<int>(state->sources.size())), state_(std::move(state)) {}

OpenALAudioDevice::~OpenALAudioDevice() {
    if (!state_->sources.empty()) {
        alSourceStopv(static_cast<ALsizei>(state_->sources.size()), state_->sources.data());
        // A buffer still attached to a source cannot be deleted, so every source lets go of its
        // buffer before the buffers are freed.
        for (ALuint source : state_->sources) alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(static_cast<ALsizei>(state_->sources.size()), state_->sources.data());
    }
    for (const auto& [clip, buffer] : state_->buffers) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(state_->context);
    alcCloseDevice(state_->device);
    deviceOpen = false;
}

const std::string& OpenALAudioDevice::DeviceName() const {
    return state_->name;
}

uint32_t OpenALAudioDevice::SourceOf(VoiceId voice) const {
    // IsPlaying comes first so that the slot of an ended handle is never looked up.
    return IsPlaying(voice) ? state_->sources[voice.slot] : 0;
}

size_t OpenALAudioDevice::BufferCount() const {
    return state_->buffers.size();
}

// Returns the clip's AL buffer, uploading it when there is no live entry. The result is 0 on
// failure, which OnBind turns into a refusal; nothing is stored then, so a later play tries again.
uint32_t OpenALAudioDevice::BufferFor(const AudioClipPtr& clip) {
    auto found = state_->buffers.find(clip.get());
    if (found != state_->buffers.end() && !found->second.clip.expired()) return found->second.id;
    // New clips are rare (loads and generated sounds), so this is when old buffers are freed.
    DropUnusedBuffers();

    const bool asFloat = clip->Format() == SampleFormat::Float32;
    if (asFloat && !state_->floatSamples) {
        Log::Warning("Cannot play the sound '" + clip->Name() +
                     "': this OpenAL cannot play float samples");
        return 0;
    }
    const bool stereo = clip->Channels() == 2;
    ALenum format = stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    if (asFloat) format = stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
    const void* data = asFloat ? static_cast<const void*>(clip->FloatSamples().data())
                               : static_cast<const void*>(clip->Int16Samples().data());
    // alBufferData takes the size as a signed int, so a larger size would not survive the cast
    // below.
    if (clip->ByteSize() > static_cast<size_t>(INT_MAX)) {
        Log::Warning("Cannot play the sound '" + clip->Name() + "': too large for OpenAL");
        return 0;
    }

    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    ALenum error = alGetError();
    if (error == AL_NO_ERROR) {
        // OpenAL copies the samples here, so the buffer does not depend on the clip's memory
        // afterwards.
        alBufferData(buffer, format, data, static_cast<ALsizei>(clip->ByteSize()),
                     clip->SampleRate());
        error = alGetError();
        // The buffer name already exists when the upload fails and is not in the map yet, so it
        // must be deleted here or it would leak.
        if (error != AL_NO_ERROR) alDeleteBuffers(1, &buffer);
    }
    if (error != AL_NO_ERROR) {
        Log::Warning("Cannot upload the sound '" + clip->Name() +
                     "' to OpenAL: " + AlErrorText(error));
        return 0;
    }
    // DropUnusedBuffers has already removed any expired entry at this address, so no older buffer
    // id is overwritten and lost.
    state_->buffers[clip.get()] = {buffer, clip};
    return buffer;
}

void OpenALAudioDevice::DropUnusedBuffers() {
    std::erase_if(state_->buffers, [](const auto& entry) {
        if (!entry.second.clip.expired()) return false;
        // The AL buffer is deleted just before its entry goes, since the entry holds the only
        // record of the id.
        alDeleteBuffers(1, &entry.second.id);
        return true;
    });
}

bool OpenALAudioDevice::OnBind(uint32_t slot, const AudioClipPtr& clip) {
    const ALuint buffer = BufferFor(clip);
    if (buffer == 0) return false;
    // Clears older errors so that the check below speaks only for the attach.
    alGetError();
    alSourcei(state_->sources[slot], AL_BUFFER, static_cast<ALint>(buffer));
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log::Warning("Cannot attach the sound '" + clip->Name() +
                     "' to an OpenAL source: " + AlErrorText(error));
        return false;
    }
    return true;
}

void OpenALAudioDevice::OnStart(uint32_t slot, double offset) {
    const ALuint source = state_->sources[slot];
    // Set before playing, the offset is where playback begins.
    if (offset > 0) alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    alSourcePlay(source);
}

void OpenALAudioDevice::OnRelease(uint32_t slot) {
    const ALuint source = state_->sources[slot];
    // Stop first: OpenAL refuses to change the buffer of a playing source. Detaching then lets
    // DropUnusedBuffers delete the buffer once the clip is gone.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
}

void OpenALAudioDevice::OnGain(uint32_t slot, float gain) {
    alSourcef(state_->sources[slot], AL_GAIN, gain);
}

void OpenALAudioDevice::OnPitch(uint32_t slot, float pitch) {
    alSourcef(state_->sources[slot], AL_PITCH, pitch);
}

void OpenALAudioDevice::OnLoop(uint32_t slot, bool loop) {
    alSourcei(state_->sources[slot], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenALAudioDevice::OnSeek(uint32_t slot, double offset) {
    alSourcef(state_->sources[slot], AL_SEC_OFFSET, static_cast<ALfloat>(offset));
}

void OpenALAudioDevice::OnMasterGain(float gain) {
    // The listener's gain multiplies that of every source: master 0.5 and voice 0.4 are heard at
    // 0.2, with the voice gains left untouched.
    alListenerf(AL_GAIN, gain);
}

}  // namespace engine
