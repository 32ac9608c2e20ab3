/*
 * Keeps the books for a fixed pool of voices and tells the backend about changes through the On...
 * hooks. Play takes a slot from the free stack and returns a handle of slot and generation; calls
 * that take a handle resolve it through Find, which turns stale ones away. Update moves delays and
 * positions forward by the given time, and a voice leaves through End, whether stopped, sought
 * past its end or played out. Positions are therefore computed here, not read back from the
 * backend.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {

namespace {

float ClampGain(float gain) {
    return std::clamp(gain, 0.0f, 1.0f);
}
float ClampPitch(float pitch) {
    return std::clamp(pitch, kMinPitch, kMaxPitch);
}

}  // namespace

AudioDevice::AudioDevice(int voiceCount) : voices_(static_cast<size_t>(std::max(voiceCount, 0))) {
    freeSlots_.reserve(voices_.size());
    // Pushed in reverse so slot 0 is handed out first.
    for (size_t slot = voices_.size(); slot-- > 0;)
        freeSlots_.push_back(static_cast<uint32_t>(slot));
}

AudioDevice::Voice* AudioDevice::Find(VoiceId voice) {
    return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

// A slot's generation changes whenever its voice ends: a handle {3, 5} fails once slot 3 has moved
// on to generation 6. The default handle fails too, because generations start at 1 and skip 0.
const AudioDevice::Voice* AudioDevice::Find(VoiceId voice) const {
    if (voice.slot >= voices_.size()) return nullptr;
    const Voice& v = voices_[voice.slot];
    return v.clip && v.generation == voice.generation ? &v : nullptr;
}

VoiceId AudioDevice::Play(AudioClipPtr clip, const VoiceStart& start) {
    if (!clip) {
        Log::Warning("Cannot play a sound: no clip given");
        return {};
    }
    // Checked up front because std::clamp would let a NaN through.
    if (!std::isfinite(start.gain) || !std::isfinite(start.pitch) || !std::isfinite(start.delay)) {
        Log::Warning("Cannot play the sound '" + clip->Name() +
                     "': its gain, pitch or delay is not a finite number");
        return {};
    }
    if (freeSlots_.empty()) {
        if (!refusalLogged_)
            Log::Warning("Cannot play the sound '" + clip->Name() + "': all " +
                         std::to_string(voices_.size()) +
                         " voices are busy (further refusals are not logged until one frees up)");
        refusalLogged_ = true;
        return {};
    }
    const uint32_t slot = freeSlots_.back();
    // The slot is popped only after the backend accepts the clip, so a refusal leaves the pool
    // unchanged.
    if (!OnBind(slot, clip)) return {};
    freeSlots_.pop_back();

    Voice& v = voices_[slot];
    v.clip = std::move(clip);
    v.gain = ClampGain(start.gain);
    v.pitch = ClampPitch(start.pitch);
    v.loop = start.loop;
    v.delay = std::max(start.delay, 0.0);
    v.position = 0;
    OnGain(slot, v.gain);
    OnPitch(slot, v.pitch);
    OnLoop(slot, v.loop);
    // A delayed voice is started by Update instead, once its delay has run out.
    if (v.delay == 0) OnStart(slot, 0);
    return {slot, v.generation};
}

void AudioDevice::Stop(VoiceId voice) {
    if (Find(voice)) End(voice.slot);
}

bool AudioDevice::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

void AudioDevice::SetGain(VoiceId voice, float gain) {
    Voice* v = Find(voice);
    if (!v || !std::isfinite(gain)) return;
    v->gain = ClampGain(gain);
    OnGain(voice.slot, v->gain);
}

void AudioDevice::SetPitch(VoiceId voice, float pitch) {
    Voice* v = Find(voice);
    if (!v || !std::isfinite(pitch)) return;
    v->pitch = ClampPitch(pitch);
    OnPitch(voice.slot, v->pitch);
}

void AudioDevice::SetLoop(VoiceId voice, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    v->loop = loop;
    OnLoop(voice.slot, loop);
}

void AudioDevice::Seek(VoiceId voice, double seconds) {
    Voice* v = Find(voice);
    if (!v || !std::isfinite(seconds)) return;
    const double length = v->clip->Length();
    double position = std::max(seconds, 0.0);
    if (position >= length) {
        if (!v->loop) {
            End(voice.slot);
            return;
        }
        // Seeking a looping 2-second clip to 4.5 lands at 0.5.
        position = std::fmod(position, length);
    }
    v->position = position;
    // During a delay only the position is stored; Update adds to it and hands the result to
    // OnStart.
    if (v->delay == 0) OnSeek(voice.slot, position);
}

float AudioDevice::Gain(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->gain : 0;
}

float AudioDevice::Pitch(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->pitch : 0;
}

double AudioDevice::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : 0;
}

const AudioClipPtr& AudioDevice::Clip(VoiceId voice) const {
    static const AudioClipPtr kNone;
    const Voice* v = Find(voice);
    return v ? v->clip : kNone;
}

void AudioDevice::SetMasterGain(float gain) {
    if (!std::isfinite(gain)) return;
    masterGain_ = ClampGain(gain);
    OnMasterGain(masterGain_);
}

void AudioDevice::Update(double dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    for (uint32_t slot = 0; slot < voices_.size(); ++slot) {
        Voice& v = voices_[slot];
        if (!v.clip) continue;
        double elapsed = dt;
        bool starts = false;
        // With a delay of 0.1, a step of 0.25 and pitch 2, 0.15 seconds remain and the position
        // advances by 0.3.
        if (v.delay > 0) {
            if (v.delay > elapsed) {
                v.delay -= elapsed;
                continue;
            }
            // The part of this step after the delay ran out already counts as played.
            elapsed -= v.delay;
            v.delay = 0;
            starts = true;
        }
        v.position += elapsed * v.pitch;
        const double length = v.clip->Length();
        if (v.position >= length) {
            // If the delay and the whole clip run out in the same step, the voice ends without
            // OnStart being called.
            if (!v.loop) {
                End(slot);
                continue;
            }
            v.position = std::fmod(v.position, length);
        }
        if (starts) OnStart(slot, v.position);
    }
}

void AudioDevice::End(uint32_t slot) {
    // Released before the voice drops its clip pointer, so the samples are still alive while the
    // backend lets go of them.
    OnRelease(slot);
    Voice& v = voices_[slot];
    v.clip.reset();
    // Generation 0 would read as "no voice", so the counter skips it when it wraps.
    if (++v.generation == 0) v.generation = 1;
    freeSlots_.push_back(slot);
    // A voice is free again, so the next refusal is worth logging.
    refusalLogged_ = false;
}

}  // namespace engine
