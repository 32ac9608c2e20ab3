#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace sfxgen {

/// Every generated clip is mono at this rate.
constexpr int kSampleRate = 44100;

/// Mono samples at kSampleRate, nominally -1..1.
using Samples = std::vector<float>;

/// Frames in seconds of sound.
size_t Frames(double seconds);
/// The frequency of a MIDI note number (69 is A4, 440 Hz): keeps every tone on the equal scale.
double Note(int midi);

/// Reproducible white noise in -1..1 (the same seed gives the same clip on every machine).
class Noise {
public:
    /// Noise from a non-zero seed.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    /// The next sample.
    float Next();

private:
    uint32_t state_;
};

/// A two-pole filter after the Audio EQ Cookbook: gentle, stable, cheap.
class Biquad {
public:
    /// Removes content above freq.
    static Biquad LowPass(double freq, double q = 0.7071);
    /// Removes content below freq.
    static Biquad HighPass(double freq, double q = 0.7071);
    /// Keeps a band around freq, peak gain 1.
    static Biquad BandPass(double freq, double q);
    /// Filters one sample.
    float Process(float x);
    /// Filters a whole signal in place.
    void Apply(Samples& samples);

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Gain of a smooth one-shot envelope at t seconds: a raised-cosine rise over attack, then an
/// exponential fall that reaches -60 dB decay seconds after the peak.
double Envelope(double t, double attack, double decay);

/// A pitched sound made of harmonic partials.
struct Tone {
    double start = 0;      ///< seconds into the clip
    double freq = 440;     ///< settles at this frequency
    double glideFrom = 1;  ///< starts at freq times this, gliding exponentially to freq
    double glideTime = 0;  ///< seconds the glide takes
    double attack = 0.005;
    double decay = 0.3;
    double amplitude = 1;
    /// (ratio to freq, relative amplitude) of each partial; partials above 16 kHz are dropped.
    std::vector<std::pair<double, double>> partials = {{1, 1}};
    double vibratoRate = 0;   ///< Hz
    double vibratoDepth = 0;  ///< fraction of the frequency at the start
    double vibratoDecay = 0;  ///< seconds for the vibrato to fade out (0: it never fades)
};

/// Mixes a tone into out, growing out when the tone runs past its end.
void AddTone(Samples& out, const Tone& tone);
/// Mixes a single decaying sine (one resonance of a struck object) into out.
void AddMode(Samples& out, double start, double freq, double amplitude, double decay,
             double attack = 0.0004);
/// Mixes a short burst of filtered noise (the contact of a strike) into out.
void AddBurst(Samples& out, double start, double length, double amplitude, Biquad filter,
              uint32_t seed);
/// Adds a small, soft room: a few damped echoes that round off a dry sound. Grows out by the tail.
void AddRoom(Samples& out, double wet, double tail);
/// Fades the first and last seconds smoothly to silence, so a clip never starts or ends in a click.
void FadeEdges(Samples& out, double fadeIn, double fadeOut);
/// Scales out so its loudest sample sits at peakDb decibels below full scale.
void Normalize(Samples& out, double peakDb);
/// Makes out loop without a seam: its last overlap seconds are cross-faded into its start and
/// then cut off.
void FoldLoop(Samples& out, double overlap);

}  // namespace sfxgen
