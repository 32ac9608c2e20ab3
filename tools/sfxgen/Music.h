#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/sfxgen/Synth.h"

namespace sfxgen {

/// The voices the music is played on; each is synthesised from a few partials and an envelope.
enum class Voice {
    Keys,     ///< a soft electric piano: round fundamental, a gentle tine on the attack
    Marimba,  ///< wooden bars, partials 1 : 4 : 10, a soft mallet
    Celesta,  ///< a small bell piano: clear, short ring
    Pad,      ///< warm sustained strings, slow swell, detuned voices
    Bass,     ///< a round plucked bass
    Pizz,     ///< a plucked string bass, shorter and drier than Bass
    Kick,     ///< a soft low thump
    Brush,    ///< a brushed snare
    Shaker,   ///< a small shaker tick
    Bells,    ///< a shake of sleigh bells
};

/// One sounded note: when (in beats from the start of the loop), for how long, what and how loud.
struct MusicNote {
    double beat = 0;
    double length = 1;
    int midi = 60;
    double velocity = 0.8;
};

/// One instrument's notes.
struct Part {
    Voice voice = Voice::Keys;
    double gain = 1;
    std::vector<MusicNote> notes;
};

/// A loop of music: its tempo and length and what plays in it.
struct Piece {
    double bpm = 100;
    /// Length of the loop in beats; the loop's last beat flows into its first.
    double beats = 128;
    std::vector<Part> parts;
    /// Wet level of the room the whole piece plays in.
    double room = 0.18;
};

/// Renders a piece as a seamless loop: a note ringing past the end carries on at the start,
/// and the room and filters run as if the loop had always been playing, so the last sample
/// leads into the first exactly as any sample leads into the next.
Samples RenderLoop(const Piece& piece, uint32_t seed);

/// Notes of a melody line written as "E5/1 D5/.5 r/.5 ...": a pitch (or r for a rest) and a
/// length in beats, starting at beat.
std::vector<MusicNote> Line(std::string_view text, double beat, double velocity);
/// A note name ("C#4", "Bb2") as a MIDI number; -1 when it is not one.
int Midi(std::string_view name);

/// A chord symbol ("F", "C/E", "Dm7", "Bbmaj7", "E7", "Am9", "Esus4", "G6") as its root's pitch
/// class, the bass pitch class and its intervals above the root.
struct Chord {
    int root = 0;
    int bass = 0;
    std::vector<int> intervals;
};
Chord ParseChord(std::string_view symbol);
/// The chord's tones voiced close together between low and high MIDI notes.
std::vector<int> Voicing(const Chord& chord, int low, int high);

}  // namespace sfxgen
