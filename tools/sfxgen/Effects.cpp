#include "tools/sfxgen/Effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tools/sfxgen/Tracks.h"

namespace sfxgen {

namespace {

// Soft, rounded partials: a sine with a little warmth, and a fuller harmonic stack for melodic
// notes that still falls off fast enough to stay gentle.
const std::vector<std::pair<double, double>> kWarm = {{1, 1}, {2, 0.16}, {3, 0.05}};
const std::vector<std::pair<double, double>> kMellow = {
    {1, 1}, {2, 0.22}, {3, 0.11}, {4, 0.05}, {5, 0.02}};

// Every clip gets the same finishing: no click at either end, then a common loudness.
Samples Finish(Samples out, double peakDb) {
    FadeEdges(out, 0.001, 0.01);
    Normalize(out, peakDb);
    return out;
}

// Interface sounds -------------------------------------------------------------------------

Samples Blip() {
    Samples out;
    AddTone(out, {.freq = Note(84),
                  .glideFrom = 0.96,
                  .glideTime = 0.015,
                  .attack = 0.002,
                  .decay = 0.11,
                  .partials = kWarm});
    Biquad::LowPass(7000).Apply(out);
    return Finish(out, 8);
}

Samples Bloop() {
    // A bubble: a round tone that swells upward an octave, E4 to E5.
    Samples out;
    AddTone(out, {.freq = Note(76),
                  .glideFrom = 0.5,
                  .glideTime = 0.11,
                  .attack = 0.006,
                  .decay = 0.2,
                  .partials = kWarm});
    Biquad::LowPass(4000).Apply(out);
    return Finish(out, 8);
}

Samples BadBloop() {
    // The same bubble sinking, D4 down to G3, and duller: a gentle "no".
    Samples out;
    AddTone(out, {.freq = Note(55),
                  .glideFrom = 1.5,
                  .glideTime = 0.22,
                  .attack = 0.008,
                  .decay = 0.3,
                  .partials = kWarm});
    Biquad::LowPass(2500).Apply(out);
    return Finish(out, 8);
}

Samples ButtonClick() {
    // A small soft "tock": two short resonances and the touch of the press.
    Samples out;
    AddMode(out, 0, 1760, 1.0, 0.035);
    AddMode(out, 0, 2960, 0.3, 0.018);
    AddBurst(out, 0, 0.002, 0.35, Biquad::BandPass(2500, 0.8), 11);
    Biquad::LowPass(6000).Apply(out);
    return Finish(out, 10);
}

Samples LevelUp() {
    // A rising C major arpeggio over five notes, the last one left to ring, in a small room.
    constexpr int kNotes[] = {72, 76, 79, 84, 88};
    constexpr double kStep = 0.085;
    Samples out;
    for (size_t i = 0; i < std::size(kNotes); ++i) {
        const bool last = i + 1 == std::size(kNotes);
        AddTone(out, {.start = kStep * static_cast<double>(i),
                      .freq = Note(kNotes[i]),
                      .attack = 0.006,
                      .decay = last ? 0.9 : 0.35,
                      .amplitude = last ? 1.0 : 0.8,
                      .partials = kMellow});
    }
    Biquad::LowPass(8000).Apply(out);
    AddRoom(out, 0.18, 0.6);
    return Finish(out, 6);
}

Samples Refund() {
    // Coins handed back: two bell-like notes stepping down a fourth, C6 to G5.
    Samples out;
    AddTone(out, {.freq = Note(84), .attack = 0.003, .decay = 0.25, .partials = kMellow});
    AddTone(out,
            {.start = 0.09, .freq = Note(79), .attack = 0.003, .decay = 0.45, .partials = kMellow});
    Biquad::LowPass(7500).Apply(out);
    AddRoom(out, 0.12, 0.4);
    return Finish(out, 7);
}

// Marble sounds -----------------------------------------------------------------------------

Samples Drain() {
    // The marble swirls down into the goal: a falling tone over a falling swish, then a soft
    // landing thump.
    Samples out;
    AddTone(out, {.freq = 180,
                  .glideFrom = 3.9,
                  .glideTime = 0.45,
                  .attack = 0.02,
                  .decay = 0.55,
                  .amplitude = 0.8,
                  .partials = kWarm});
    Samples swish(Frames(0.5), 0.0f);
    out.resize(std::max(out.size(), swish.size()), 0.0f);
    Noise noise(23);
    for (size_t i = 0; i < swish.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        swish[i] = static_cast<float>(noise.Next() * Envelope(t, 0.05, 0.45));
    }
    // Sweep the band down in short blocks, each its own filter: cheap and smooth enough for noise.
    constexpr size_t kBlock = 256;
    for (size_t start = 0; start < swish.size(); start += kBlock) {
        const double t = static_cast<double>(start) / kSampleRate;
        Biquad band = Biquad::BandPass(2400 * std::pow(400.0 / 2400, t / 0.5), 2.0);
        for (size_t i = start; i < std::min(start + kBlock, swish.size()); ++i)
            out[i] += 0.3f * band.Process(swish[i]);
    }
    AddMode(out, 0.42, 110, 0.7, 0.18, 0.004);
    AddMode(out, 0.42, 240, 0.25, 0.08, 0.004);
    Biquad::LowPass(5000).Apply(out);
    AddRoom(out, 0.1, 0.35);
    return Finish(out, 6);
}

Samples BumperBounce() {
    // A springy "boing" on G3: it snaps down from a fifth above and wobbles as it settles.
    Samples out;
    AddTone(out, {.freq = Note(55),
                  .glideFrom = 1.5,
                  .glideTime = 0.04,
                  .attack = 0.002,
                  .decay = 0.4,
                  .partials = {{1, 1}, {2, 0.35}, {3, 0.12}},
                  .vibratoRate = 14,
                  .vibratoDepth = 0.06,
                  .vibratoDecay = 0.3});
    AddMode(out, 0, 1200, 0.2, 0.02);
    Biquad::LowPass(5000).Apply(out);
    return Finish(out, 6);
}

// A marble knocking on a track: a low thump with the wooden overtones of a struck bar.
Samples Knock(double freq, uint32_t seed) {
    Samples out;
    AddTone(out,
            {.freq = freq, .glideFrom = 1.4, .glideTime = 0.012, .attack = 0.001, .decay = 0.12});
    AddMode(out, 0, freq * 2.76, 0.35, 0.06, 0.001);
    AddMode(out, 0, freq * 5.40, 0.15, 0.03, 0.001);
    AddMode(out, 0, freq * 8.93, 0.06, 0.02, 0.001);
    AddBurst(out, 0, 0.003, 0.3, Biquad::LowPass(3000), seed);
    Biquad::LowPass(5000).Apply(out);
    return Finish(out, 6);
}

Samples Knock1() {
    return Knock(180, 101);
}
Samples Knock2() {
    return Knock(205, 102);
}
Samples Knock3() {
    return Knock(230, 103);
}
Samples Knock4() {
    return Knock(160, 104);
}
Samples Knock5() {
    return Knock(255, 105);
}

// Two glass marbles touching: a tick of contact that sets off the few bright, quickly damped
// resonances of a small glass sphere.
Samples Click(double freq, uint32_t seed) {
    constexpr double kRatios[] = {1, 1.53, 2.03, 2.51};
    constexpr double kAmplitudes[] = {1, 0.55, 0.3, 0.16};
    constexpr double kDecays[] = {0.05, 0.032, 0.022, 0.015};
    Samples out;
    for (size_t m = 0; m < std::size(kRatios); ++m)
        AddMode(out, 0, freq * kRatios[m], kAmplitudes[m], kDecays[m], 0.0003);
    AddBurst(out, 0, 0.0008, 0.4, Biquad::HighPass(1000), seed);
    Biquad::LowPass(10000).Apply(out);
    return Finish(out, 8);
}

Samples Click1() {
    return Click(3100, 201);
}
Samples Click2() {
    return Click(3500, 202);
}
Samples Click3() {
    return Click(2800, 203);
}
Samples Click4() {
    return Click(3900, 204);
}

Samples Rolling() {
    // Rumble and grain of a marble on a track, looped. The game speeds it up and fades it with the
    // marble's speed. Its wobble repeats a whole number of times per loop, so the loop holds.
    constexpr double kLoop = 2.0;
    constexpr double kOverlap = 0.25;
    const size_t frames = Frames(kLoop + kOverlap);
    Noise noise(31);
    Biquad rumble1 = Biquad::LowPass(420), rumble2 = Biquad::LowPass(420);
    Biquad grain = Biquad::BandPass(1300, 0.8);
    Biquad dc = Biquad::HighPass(40);
    Samples out(frames);
    for (float& s : out) {
        const float white = noise.Next();
        s = dc.Process(rumble2.Process(rumble1.Process(white)) + 0.18f * grain.Process(white));
    }
    // Rolling is heard under everything else: keep it dark.
    Biquad::LowPass(2500).Apply(out);
    Biquad::LowPass(2500).Apply(out);
    FoldLoop(out, kOverlap);
    for (size_t i = 0; i < out.size(); ++i) {
        const double phase = 2 * std::numbers::pi * static_cast<double>(i) / out.size();
        out[i] *=
            static_cast<float>(1 + 0.15 * std::sin(12 * phase) + 0.08 * std::sin(22 * phase + 1));
    }
    Normalize(out, 8);
    return out;
}

constexpr std::array kEffects = {
    Effect{"blip", Blip},
    Effect{"bloop", Bloop},
    Effect{"badbloop", BadBloop},
    Effect{"ButtonClick", ButtonClick},
    Effect{"SFX_LevelUp5", LevelUp},
    Effect{"refund", Refund},
    Effect{"Drain", Drain},
    Effect{"BumperBounce", BumperBounce},
    Effect{"Rolling", Rolling, true},
    Effect{"Knock1", Knock1},
    Effect{"Knock2", Knock2},
    Effect{"Knock3", Knock3},
    Effect{"Knock4", Knock4},
    Effect{"Knock5", Knock5},
    Effect{"Click1", Click1},
    Effect{"Click2", Click2},
    Effect{"Click3", Click3},
    Effect{"Click4", Click4},
    Effect{"music1", Music1, false, true},
    Effect{"music2", Music2, false, true},
    Effect{"music3", Music3, false, true},
};

}  // namespace

std::span<const Effect> Effects() {
    return kEffects;
}

}  // namespace sfxgen
