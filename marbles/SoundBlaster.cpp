/*
 * Collects sound requests in a counter and, at a fixed period, checks whether enough have piled up
 * to retune the effects source. Start supplies the source and the pitches that Update picks from.
 */
#include "marbles/SoundBlaster.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace tumblewick {

namespace {

constexpr float kStartupSeconds = 0.5f;
constexpr float kQueuePeriod = 0.63f;
constexpr int kQueueThreshold = 25;

}  // namespace

void SoundBlaster::Start() {
    blip = engine().Service<engine::Audio>().clips().Get("SFX/badbloop");
    if (engine::GameObject* sfx = engine().FindWithTag("sfxTag"))
        sfxSource = sfx->GetComponent<engine::AudioSource>();
    pitches = {0.7f, 0.8f, 0.97f, 0.84f};
    engine().scheduler().StartRoutine(*this, StartupTimer());
}

engine::Routine SoundBlaster::StartupTimer() {
    while (timer < kStartupSeconds) {
        timer += engine().time().deltaTime;
        co_await engine::NextFrame{};
    }
    timer = 0;
}

void SoundBlaster::Update() {
    timer += engine().time().deltaTime;
    if (timer < kQueuePeriod) return;
    // A count of 25 or less is kept for the next look, not dropped: ten requests per period give
    // 10, 20 and then 30, so the third look retunes and empties the queue. It empties even when
    // there is no source to retune.
    if (qd > kQueueThreshold) {
        if (engine::AudioSource* source = sfxSource.Get(); source && !pitches.empty())
            source->SetPitch(pitches[static_cast<size_t>(
                engine().random().Range(0, static_cast<int>(pitches.size())))]);
        qd = 0;
    }
    timer = 0;
}

}  // namespace tumblewick
