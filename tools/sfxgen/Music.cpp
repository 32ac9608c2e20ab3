#include "tools/sfxgen/Music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace sfxgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// ln(1000): an exponential fall by this many time constants has dropped 60 dB.
constexpr double kSixtyDb = 6.907755278982137;
// How hard the final mix is driven into its soft limit.
constexpr double kSaturation = 1.3;

// One partial of a voice: its frequency ratio, loudness and the seconds it takes to die away.
struct Partial {
    double ratio, amplitude, decay;
};

// How a voice swells in and lets go: attack, the seconds a released note takes to fade.
struct Shape {
    double attack, release;
};

// Adds partials of freq held for hold seconds, as the voice's own samples (not yet placed).
Samples Additive(double freq, double hold, double velocity, const std::vector<Partial>& partials,
                 Shape shape, double vibratoDepth = 0) {
    double longest = 0;
    for (const Partial& p : partials) longest = std::max(longest, p.decay);
    const double length = std::min(hold + shape.release, longest) + 0.01;
    Samples out(Frames(length), 0.0f);
    const size_t holdFrames = Frames(hold);
    const size_t releaseFrames = std::max<size_t>(Frames(shape.release), 1);
    for (const Partial& p : partials) {
        const double f = freq * p.ratio;
        if (f > 15000) continue;
        double phase = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            double gain = p.amplitude * std::exp(-kSixtyDb * t / p.decay);
            if (t < shape.attack) gain *= 0.5 - 0.5 * std::cos(std::numbers::pi * t / shape.attack);
            if (i >= holdFrames) {
                const double r = static_cast<double>(i - holdFrames) / releaseFrames;
                if (r >= 1) break;
                gain *= 0.5 + 0.5 * std::cos(std::numbers::pi * r);
            }
            out[i] += static_cast<float>(velocity * gain * std::sin(phase));
            const double wobble = 1 + vibratoDepth * std::sin(kTwoPi * 4.8 * t);
            phase = std::fmod(phase + kTwoPi * f * wobble / kSampleRate, kTwoPi);
        }
    }
    return out;
}

// A burst of noise shaped by a fast attack and an exponential fall, through filter.
Samples NoiseHit(double decay, double attack, Biquad filter, Noise& noise) {
    Samples out(Frames(decay + attack + 0.01), 0.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        out[i] = filter.Process(static_cast<float>(noise.Next() * Envelope(t, attack, decay)));
    }
    return out;
}

void Mix(Samples& into, const Samples& sound, size_t offset, double gain) {
    if (into.size() < offset + sound.size()) into.resize(offset + sound.size(), 0.0f);
    for (size_t i = 0; i < sound.size(); ++i)
        into[offset + i] += static_cast<float>(gain * sound[i]);
}

Samples Sound(Voice voice, double freq, double hold, double v, Noise& noise) {
    switch (voice) {
        case Voice::Keys: {
            // Brighter when struck harder, as a real tine piano is.
            Samples s = Additive(
                freq, hold, v,
                {{1, 1, 3.2}, {2, 0.18 + 0.2 * v, 1.4}, {3, 0.05, 0.7}, {7.1, 0.035 * v, 0.09}},
                {0.004, 0.35});
            Biquad::LowPass(4200).Apply(s);
            return s;
        }
        case Voice::Marimba: {
            const double ring = std::clamp(1.1 * std::pow(330 / freq, 0.4), 0.35, 1.6);
            Samples s = Additive(freq, 10, v, {{1, 1, ring}, {3.93, 0.22, 0.16}, {9.9, 0.05, 0.04}},
                                 {0.0015, 0.1});
            Mix(s, NoiseHit(0.012, 0.0005, Biquad::LowPass(1800), noise), 0, 0.08 * v);
            return s;
        }
        case Voice::Celesta: {
            Samples s = Additive(freq, 10, v,
                                 {{1, 1, 1.6}, {2, 0.3, 0.6}, {3, 0.1, 0.35}, {4.02, 0.06, 0.18}},
                                 {0.0015, 0.1});
            Biquad::LowPass(7000).Apply(s);
            return s;
        }
        case Voice::Pad: {
            // Three slightly detuned voices of a soft harmonic stack beat gently against
            // each other, as a string section does.
            Samples s;
            for (double cents : {-7.0, 0.0, 6.0}) {
                const double f = freq * std::pow(2.0, cents / 1200);
                Mix(s,
                    Additive(
                        f, hold, v,
                        {{1, 1, 60}, {2, 0.45, 60}, {3, 0.22, 60}, {4, 0.12, 60}, {5, 0.06, 60}},
                        {0.7, 1.1}, 0.0012),
                    0, 1.0 / 3);
            }
            Biquad::LowPass(1600).Apply(s);
            return s;
        }
        case Voice::Bass: {
            Samples s = Additive(freq, hold, v, {{1, 1, 2.2}, {2, 0.3, 0.8}, {3, 0.08, 0.4}},
                                 {0.008, 0.09});
            Biquad::LowPass(900).Apply(s);
            return s;
        }
        case Voice::Pizz: {
            Samples s = Additive(freq, hold, v,
                                 {{1, 1, 0.7}, {2, 0.4, 0.35}, {3, 0.18, 0.2}, {4, 0.08, 0.12}},
                                 {0.003, 0.08});
            Biquad::LowPass(1400).Apply(s);
            return s;
        }
        case Voice::Kick: {
            Samples s;
            AddTone(s, {.freq = 52,
                        .glideFrom = 2.2,
                        .glideTime = 0.035,
                        .attack = 0.002,
                        .decay = 0.32,
                        .amplitude = v});
            Mix(s, NoiseHit(0.01, 0.0005, Biquad::LowPass(1200), noise), 0, 0.2 * v);
            return s;
        }
        case Voice::Brush: {
            Samples s = NoiseHit(0.16, 0.004, Biquad::BandPass(2600, 0.6), noise);
            for (float& x : s) x *= static_cast<float>(v);
            return s;
        }
        case Voice::Shaker: {
            Samples s = NoiseHit(0.045, 0.006, Biquad::HighPass(5500), noise);
            for (float& x : s) x *= static_cast<float>(v);
            return s;
        }
        case Voice::Bells: {
            // A few small jingles hit a hair apart: bright inharmonic rings over a hiss.
            Samples s;
            for (int j = 0; j < 4; ++j) {
                const double base = 4700 + 900 * j + 250 * noise.Next();
                Samples jingle =
                    Additive(base, 10, v, {{1, 1, 0.22}, {1.31, 0.6, 0.16}, {1.72, 0.35, 0.1}},
                             {0.001, 0.05});
                Mix(s, jingle, Frames(0.004 * j + 0.003 * (1 + noise.Next())), 0.25);
            }
            Mix(s, NoiseHit(0.08, 0.002, Biquad::HighPass(6500), noise), 0, 0.35 * v);
            return s;
        }
    }
    return {};
}

bool IsDrum(Voice voice) {
    return voice == Voice::Kick || voice == Voice::Brush || voice == Voice::Shaker ||
           voice == Voice::Bells;
}

// Runs process over the loop as if it had played before: two laps in, the second lap out.
template <class F>
Samples Circular(const Samples& loop, F process) {
    Samples twice(loop);
    twice.insert(twice.end(), loop.begin(), loop.end());
    process(twice);
    return Samples(twice.begin() + static_cast<std::ptrdiff_t>(loop.size()),
                   twice.begin() + static_cast<std::ptrdiff_t>(2 * loop.size()));
}

int PitchClass(char letter) {
    static constexpr int kClasses[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const int index = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    return index >= 0 && index < 7 ? kClasses[index] : -1;
}

// The pitch class at the start of text ("C", "F#", "Bb"), advancing past it; -1 if none.
int ReadPitchClass(std::string_view& text) {
    if (text.empty()) return -1;
    int pc = PitchClass(text[0]);
    if (pc < 0) return -1;
    text.remove_prefix(1);
    if (!text.empty() && text[0] == '#') {
        ++pc;
        text.remove_prefix(1);
    } else if (!text.empty() && text[0] == 'b') {
        --pc;
        text.remove_prefix(1);
    }
    return (pc + 12) % 12;
}

}  // namespace

int Midi(std::string_view name) {
    const int pc = ReadPitchClass(name);
    if (pc < 0 || name.empty()) return -1;
    const int octave = std::atoi(std::string(name).c_str());
    return 12 * (octave + 1) + pc;
}

std::vector<MusicNote> Line(std::string_view text, double beat, double velocity) {
    std::vector<MusicNote> notes;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        const std::string_view token = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        if (token.empty()) continue;
        const size_t slash = token.find('/');
        const double length = std::atof(std::string(token.substr(slash + 1)).c_str());
        const std::string_view pitch = token.substr(0, slash);
        if (pitch != "r") notes.push_back({beat, length, Midi(pitch), velocity});
        beat += length;
    }
    return notes;
}

Chord ParseChord(std::string_view symbol) {
    Chord chord;
    chord.root = ReadPitchClass(symbol);
    chord.bass = chord.root;
    if (const size_t slash = symbol.find('/'); slash != std::string_view::npos) {
        std::string_view bass = symbol.substr(slash + 1);
        chord.bass = ReadPitchClass(bass);
        symbol = symbol.substr(0, slash);
    }
    struct Quality {
        std::string_view name;
        std::vector<int> intervals;
    };
    static const std::vector<Quality> kQualities = {
        {"maj7", {0, 4, 7, 11}}, {"m7", {0, 3, 7, 10}}, {"m9", {0, 3, 7, 10, 14}},
        {"sus4", {0, 5, 7}},     {"7", {0, 4, 7, 10}},  {"9", {0, 4, 7, 10, 14}},
        {"6", {0, 4, 7, 9}},     {"m", {0, 3, 7}},      {"", {0, 4, 7}},
    };
    for (const Quality& q : kQualities)
        if (symbol == q.name) {
            chord.intervals = q.intervals;
            break;
        }
    return chord;
}

std::vector<int> Voicing(const Chord& chord, int low, int high) {
    std::vector<int> notes;
    for (int interval : chord.intervals) {
        int note = low + ((chord.root + interval - low) % 12 + 12) % 12;
        while (note > high) note -= 12;
        notes.push_back(note);
    }
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    return notes;
}

Samples RenderLoop(const Piece& piece, uint32_t seed) {
    const double secondsPerBeat = 60 / piece.bpm;
    const size_t length = Frames(piece.beats * secondsPerBeat);
    Samples loop(length, 0.0f);
    Noise noise(seed);
    for (const Part& part : piece.parts) {
        for (const MusicNote& note : part.notes) {
            // A player is never exactly on the grid: a few milliseconds either way, and no two
            // notes quite equally loud.
            const double jitter = (IsDrum(part.voice) ? 0.002 : 0.005) * noise.Next();
            const double velocity = note.velocity * (1 + 0.06 * noise.Next());
            const double start = std::max(0.0, note.beat * secondsPerBeat + jitter);
            const Samples sound =
                Sound(part.voice, Note(note.midi), note.length * secondsPerBeat, velocity, noise);
            const size_t offset = Frames(start);
            for (size_t i = 0; i < sound.size(); ++i)
                loop[(offset + i) % length] += static_cast<float>(part.gain * sound[i]);
        }
    }
    Samples out = Circular(loop, [&](Samples& s) {
        Biquad::HighPass(35).Apply(s);
        AddRoom(s, piece.room, 1.6);
        s.resize(2 * length);
        Biquad::LowPass(11000).Apply(s);
    });
    // A gentle tape-like squash of the few loudest moments lifts the body of the music, so it
    // carries at the game's low music volume; sample by sample, so the loop stays seamless.
    Normalize(out, 0);
    const double drive = std::tanh(kSaturation);
    for (float& x : out) x = static_cast<float>(std::tanh(kSaturation * x) / drive);
    Normalize(out, 1.5);
    return out;
}

}  // namespace sfxgen
