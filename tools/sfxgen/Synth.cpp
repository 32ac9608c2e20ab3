/*
 * Generates and shapes mono sample buffers. AddTone and AddBurst mix sound into the caller's
 * buffer at a start time and lengthen it when needed, so calls can be layered in one clip; AddMode
 * is a one-partial AddTone. Filters, room, fades, levelling and loop folding then rework the whole
 * buffer in place. Nothing is shared between calls except through the objects passed in: a Biquad
 * keeps its recent history and a Noise its position in the sequence.
 */
#include "tools/sfxgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// ln(1000): an exponential fall by this many time constants has dropped 60 dB.
constexpr double kSixtyDb = 6.907755278982137;
// Partials above this only add fizz (and would alias when pitched up in the game).
constexpr double kHighestPartial = 16000;

void Grow(Samples& out, size_t frames) {
    if (out.size() < frames) out.resize(frames, 0.0f);
}

}  // namespace

// Rounds to the nearest frame, so 1.6 s gives 70560. The result is unsigned, so seconds must not
// be negative.
size_t Frames(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kSampleRate));
}

// Twelve semitones double the frequency: 57 gives 220 Hz and 60 about 261.6 Hz.
double Note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The shifts never turn a non-zero state into zero, and the constructor rules zero out, so the
// sequence cannot get stuck. Dividing by half the 32-bit range and subtracting 1 maps the state
// onto -1..1.
float Noise::Next() {
    // xorshift32: tiny and the same everywhere, unlike the standard library's distributions.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483647.5 - 1.0);
}

// Dividing through by a0 here lets Process leave it out of its sum.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

// The b terms add up to the same 2 - 2c as the a terms, so a constant signal passes at gain 1.
Biquad Biquad::LowPass(double freq, double q) {
    const double w = kTwoPi * freq / kSampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// The b terms add up to zero, which removes any constant offset.
Biquad Biquad::HighPass(double freq, double q) {
    const double w = kTwoPi * freq / kSampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::BandPass(double freq, double q) {
    const double w = kTwoPi * freq / kSampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

// Carries on from the history left by earlier samples, so an unrelated signal needs a fresh
// filter.
void Biquad::Apply(Samples& samples) {
    for (float& s : samples) s = Process(s);
}

// With no attack the rise is skipped, so nothing divides by zero, and the gain starts at 1.
// Halfway through decay it has fallen 30 dB.
double Envelope(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
    return std::exp(-kSixtyDb * (t - attack) / decay);
}

void AddTone(Samples& out, const Tone& tone) {
    const size_t first = Frames(tone.start);
    const size_t count = Frames(tone.attack + tone.decay);
    Grow(out, first + count);
    // The highest pitch the glide and vibrato can reach decides which partials stay, so none
    // crosses the limit midway and has to be cut off audibly.
    const double highest = tone.freq * std::max(tone.glideFrom, 1.0) * (1 + tone.vibratoDepth);
    std::vector<std::pair<double, double>> partials;
    for (const auto& partial : tone.partials)
        if (highest * partial.first < kHighestPartial) partials.push_back(partial);
    std::vector<double> phases(partials.size(), 0.0);

    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double freq = tone.freq;
        // The exponent runs from 1 down to 0. With freq 52 and glideFrom 2.2 the tone starts at
        // 114.4 Hz, passes about 77 Hz halfway and settles at 52.
        if (t < tone.glideTime) freq *= std::pow(tone.glideFrom, 1 - t / tone.glideTime);
        if (tone.vibratoDepth > 0) {
            const double fade =
                tone.vibratoDecay > 0 ? std::exp(-kSixtyDb * t / tone.vibratoDecay) : 1;
            freq *= 1 + tone.vibratoDepth * fade * std::sin(kTwoPi * tone.vibratoRate * t);
        }
        double sample = 0;
        for (size_t p = 0; p < partials.size(); ++p) {
            sample += partials[p].second * std::sin(phases[p]);
            // Phase is accumulated step by step because the frequency moves; computing it from t
            // directly would make the wave jump. Wrapping at a full turn keeps the number small
            // and precise.
            phases[p] =
                std::fmod(phases[p] + kTwoPi * partials[p].first * freq / kSampleRate, kTwoPi);
        }
        out[first + i] +=
            static_cast<float>(tone.amplitude * Envelope(t, tone.attack, tone.decay) * sample);
    }
}

void AddMode(Samples& out, double start, double freq, double amplitude, double decay,
             double attack) {
    AddTone(
        out,
        {.start = start, .freq = freq, .attack = attack, .decay = decay, .amplitude = amplitude});
}

void AddBurst(Samples& out, double start, double length, double amplitude, Biquad filter,
              uint32_t seed) {
    const size_t first = Frames(start);
    // At least two frames, because the window divides by count - 1.
    const size_t count = std::max<size_t>(Frames(length), 2);
    // Room for the filter's ring-out, which is part of the sound.
    Grow(out, first + count + Frames(0.01));
    Noise noise(seed);
    // Runs to the end of out, not just of the burst: after count frames the filter is fed silence
    // and rings out.
    for (size_t i = 0; first + i < out.size(); ++i) {
        const double window =
            i < count ? 0.5 - 0.5 * std::cos(kTwoPi * static_cast<double>(i) / (count - 1)) : 0;
        out[first + i] += static_cast<float>(amplitude) *
                          filter.Process(static_cast<float>(window) * noise.Next());
    }
}

void AddRoom(Samples& out, double wet, double tail) {
    // A small Schroeder room: parallel damped combs for density, series all-passes for diffusion.
    constexpr double kCombMs[] = {29.7, 37.1, 41.1, 43.7};
    constexpr double kAllPassMs[] = {5.0, 1.7};
    constexpr double kAllPassGain = 0.7;
    constexpr double kDamping = 0.35;
    const size_t dryFrames = out.size();
    Grow(out, dryFrames + Frames(tail));

    Samples room(out.size(), 0.0f);
    for (double ms : kCombMs) {
        const size_t delay = Frames(ms / 1000);
        // Each pass round the comb loses just enough to be 60 dB down after tail seconds. For 29.7
        // ms and a 1.6 s tail that is about 0.88 per pass. tail must be above zero.
        const double feedback = std::pow(10.0, -3.0 * (ms / 1000) / tail);
        std::vector<double> line(delay, 0.0);
        double low = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            // The slot is read before it is overwritten, so it still holds the value from delay
            // frames ago.
            const double delayed = line[i % delay];
            // A one-pole low-pass inside the loop makes high frequencies die sooner than low ones.
            low = delayed * (1 - kDamping) + low * kDamping;
            line[i % delay] = (i < dryFrames ? out[i] : 0.0) + low * feedback;
            room[i] += static_cast<float>(delayed / std::size(kCombMs));
        }
    }
    for (double ms : kAllPassMs) {
        const size_t delay = Frames(ms / 1000);
        std::vector<double> line(delay, 0.0);
        for (size_t i = 0; i < room.size(); ++i) {
            const double delayed = line[i % delay];
            // The same gain is fed back here and subtracted below, which smears echoes in time
            // without favouring any frequency.
            const double input = room[i] + kAllPassGain * delayed;
            line[i % delay] = input;
            room[i] = static_cast<float>(delayed - kAllPassGain * input);
        }
    }
    for (size_t i = 0; i < out.size(); ++i) out[i] += static_cast<float>(wet) * room[i];
}

void FadeEdges(Samples& out, double fadeIn, double fadeOut) {
    // A fade longer than the clip is cut to the clip's length.
    const size_t in = std::min(Frames(fadeIn), out.size());
    const size_t fade = std::min(Frames(fadeOut), out.size());
    for (size_t i = 0; i < in; ++i)
        out[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / in));
    for (size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *=
            static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / fade));
}

void Normalize(Samples& out, double peakDb) {
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::abs(s));
    // Silence stays as it is, since there is no peak to divide by.
    if (peak == 0) return;
    const float gain = static_cast<float>(std::pow(10.0, -peakDb / 20) / peak);
    for (float& s : out) s *= gain;
}

void FoldLoop(Samples& out, double overlap) {
    const size_t fold = Frames(overlap);
    // A clip shorter than two overlaps is left unchanged. Otherwise the stretch read at the end
    // never overlaps the one written at the start.
    if (fold == 0 || fold * 2 > out.size()) return;
    const size_t length = out.size() - fold;
    // Equal-power weights: the two stretches of noise are unrelated, so their powers add.
    for (size_t i = 0; i < fold; ++i) {
        // At i = 0 the start is replaced entirely by out[length], the sample that used to follow
        // the new last one, so the wrap is continuous.
        const double w = std::numbers::pi / 2 * static_cast<double>(i) / fold;
        out[i] = static_cast<float>(out[i] * std::sin(w) + out[length + i] * std::cos(w));
    }
    out.resize(length);
}

}  // namespace sfxgen
