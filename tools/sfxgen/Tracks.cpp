/*
 * Writes three looping pieces as data and renders each one. Melodies are text parsed by Line,
 * while chord symbols, one per bar, are expanded by the helpers into strings, bass, broken chords
 * and drum hits. Every note ends up in a Part with an absolute beat, so melody and accompaniment
 * line up only if sections, chord lists and theme lengths agree. Each function builds its own
 * Piece and hands it to RenderLoop last, with a fixed seed, so the result is repeatable.
 */
#include "tools/sfxgen/Tracks.h"

#include <string>
#include <string_view>
#include <vector>

#include "tools/sfxgen/Music.h"

namespace sfxgen {

namespace {

// A run of chords, one per bar.
using Changes = std::vector<std::string_view>;

void Append(std::vector<MusicNote>& to, const std::vector<MusicNote>& notes) {
    to.insert(to.end(), notes.begin(), notes.end());
}

// Sustained strings: every chord held for its bar, voiced in the middle of the range.
Part Strings(const Changes& changes, int barBeats, double gain, int low = 55, int high = 69) {
    // Voicing puts every chord tone within the eleven semitones above low, so neighbouring chords
    // stay close and move little. With low 55, F becomes 57, 60, 65. A high at least 11 above low
    // changes nothing.
    Part part{Voice::Pad, gain, {}};
    for (size_t bar = 0; bar < changes.size(); ++bar)
        for (int note : Voicing(ParseChord(changes[bar]), low, high))
            part.notes.push_back(
                {static_cast<double>(bar * barBeats), double(barBeats), note, 0.5});
    return part;
}

// Bass notes on given beats of every bar: each step names its beat, length, and which chord
// tone it plays (0 the bass note, 1 the fifth above it, 2 the octave above it).
struct BassStep {
    // beat counts from the start of the bar, and tone indexes a three-entry table in BassLine, so
    // it must be 0, 1 or 2.
    double beat, length;
    int tone;
    double velocity;
};

Part BassLine(Voice voice, const Changes& changes, int barBeats, const std::vector<BassStep>& steps,
              double gain, int octaveBase = 36) {
    Part part{voice, gain, {}};
    for (size_t bar = 0; bar < changes.size(); ++bar) {
        const Chord chord = ParseChord(changes[bar]);
        // Lifts the bass pitch class to the first such note at or above octaveBase. From 36, F
        // gives 41, and C/E, whose bass is E, gives 40.
        const int bass = octaveBase + (chord.bass - octaveBase % 12 + 12) % 12;
        for (const BassStep& step : steps) {
            // Offsets count from the bass note, not from the chord's root. An F bar offers 41, 48
            // and 53.
            const int offsets[] = {0, 7, 12};
            part.notes.push_back({static_cast<double>(bar * barBeats) + step.beat, step.length,
                                  bass + offsets[step.tone], step.velocity});
        }
    }
    return part;
}

// Broken chords: the chord's tones in turn, one every step beats, rising then falling.
Part Arpeggio(Voice voice, const Changes& changes, int barBeats, double step, double gain, int low,
              int high, double velocity) {
    Part part{voice, gain, {}};
    for (size_t bar = 0; bar < changes.size(); ++bar) {
        std::vector<int> tones = Voicing(ParseChord(changes[bar]), low, high);
        std::vector<int> cycle = tones;
        // Adds the inner tones in falling order, leaving out the top and bottom so that neither
        // sounds twice when the cycle wraps. Three tones give 0 1 2 1, four give 0 1 2 3 2 1.
        for (size_t i = tones.size() - 1; i > 1; --i) cycle.push_back(tones[i - 1]);
        // Restarting at zero makes each bar begin on its chord's lowest tone, even when the last
        // cycle was cut short: a four-tone cycle has six notes, but a 4-beat bar at half-beat
        // steps has eight.
        int i = 0;
        // The small margin stops rounding in the summed steps from adding an extra note on the
        // next bar line. Notes last one and a half steps, so they overlap, and every second one is
        // softer.
        for (double b = 0; b < barBeats - 1e-9; b += step, ++i)
            part.notes.push_back({static_cast<double>(bar * barBeats) + b, step * 1.5,
                                  cycle[static_cast<size_t>(i) % cycle.size()],
                                  velocity * (i % 2 == 0 ? 1.0 : 0.8)});
    }
    return part;
}

// The same drum hit on given beats of every bar of a stretch of bars.
void Hits(Part& part, int firstBar, int bars, int barBeats, const std::vector<double>& beats,
          const std::vector<double>& velocities) {
    // The length 0.25 and pitch 60 only fill the fields, because the drum voices use neither.
    // Velocities repeat when there are fewer of them than beats, and start again with each bar.
    for (int bar = firstBar; bar < firstBar + bars; ++bar)
        for (size_t i = 0; i < beats.size(); ++i)
            part.notes.push_back({static_cast<double>(bar * barBeats) + beats[i], 0.25, 60,
                                  velocities[i % velocities.size()]});
}

// The views are copied, not the text, so the symbols must outlive the list; string literals do.
Changes Repeat(std::initializer_list<Changes> sections) {
    Changes all;
    for (const Changes& s : sections) all.insert(all.end(), s.begin(), s.end());
    return all;
}

}  // namespace

Samples Music1() {
    // Four sections of 8 bars make 32 bars or 128 beats, so sections start at beats 0, 32, 64 and
    // 96. At 92 beats a minute the loop lasts about 83.5 s.
    constexpr int kBar = 4;
    const Changes a = {"F", "C/E", "Dm7", "Bbmaj7", "F", "C", "Bb", "C"};
    const Changes b = {"Dm", "Bb", "F", "C", "Dm", "Bb", "Gm7", "C7"};
    const Changes changes = Repeat({a, a, b, a});
    // Lasts 24 beats, and either ending adds 8 to fill a section. The trailing space matters:
    // without it the last note and the ending's first would merge into one token, losing a note
    // and pulling the rest a beat early.
    constexpr std::string_view kThemeA =
        "A4/1 C5/1 F5/1.5 E5/.5 D5/1 C5/1 G4/2 F4/.5 A4/.5 C5/1 D5/1 C5/.5 A4/.5 "
        "D5/2 r/.5 C5/.5 A4/.5 F4/.5 A4/1 C5/1 F5/1 G5/.5 A5/.5 G5/1.5 E5/.5 C5/2 ";
    constexpr std::string_view kEndA1 = "D5/1 F5/1 E5/.5 D5/.5 C5/1 G4/1 A4/.5 Bb4/.5 C5/2";
    constexpr std::string_view kEndA2 = "D5/1 C5/1 Bb4/1 A4/1 G4/1.5 A4/.5 C5/1 E5/1";
    constexpr std::string_view kThemeB =
        "F5/1.5 E5/.5 D5/1 A4/1 Bb4/1 D5/1 F5/2 E5/.5 F5/.5 E5/.5 C5/.5 A4/2 "
        "G4/1 C5/1 E5/1 G5/1 A5/1.5 G5/.5 F5/1 D5/1 F5/1 D5/1 Bb4/2 "
        "Bb4/1 D5/1 F5/1 E5/.5 D5/.5 E5/1 D5/.5 C5/.5 Bb4/1 G4/1";

    Piece piece{.bpm = 92, .beats = 32.0 * kBar, .parts = {}, .room = 0.2};
    Part keys{Voice::Keys, 0.55, {}};
    Append(keys.notes, Line(std::string(kThemeA) + std::string(kEndA1), 0, 0.75));
    Append(keys.notes, Line(std::string(kThemeA) + std::string(kEndA2), 32, 0.7));
    Append(keys.notes, Line(kThemeB, 64, 0.8));
    Part marimba{Voice::Marimba, 0.45, {}};
    // The marimba shadows the tune's second time round and takes it over the last time, with
    // the keys an octave below.
    Append(marimba.notes, Line(std::string(kThemeA) + std::string(kEndA2), 96, 0.8));
    Append(marimba.notes, Line(std::string(kThemeA) + std::string(kEndA1), 32, 0.35));
    // Line returns fresh notes, so lowering the copies by 12 semitones leaves the marimba's tune
    // untouched.
    for (MusicNote note : Line(std::string(kThemeA) + std::string(kEndA2), 96, 0.45)) {
        note.midi -= 12;
        keys.notes.push_back(note);
    }
    // push_back copies the part, so all of its notes must be in place by now.
    piece.parts.push_back(keys);
    piece.parts.push_back(marimba);
    piece.parts.push_back(Strings(changes, kBar, 0.16));
    // Under the bridge the keys break the chords into a gentle ripple.
    Part ripple = Arpeggio(Voice::Keys, b, kBar, 0.5, 0.18, 53, 72, 0.5);
    // Arpeggio counts bars from the start of the list it is given. As that is only b, its notes
    // are moved to beat 64, where the third section begins.
    for (MusicNote& note : ripple.notes) note.beat += 64;
    piece.parts.push_back(ripple);
    // An F bar plays 41, 41, 48, 53. The long notes stop a tenth of a beat before the next one, so
    // the repeated note is struck anew.
    piece.parts.push_back(BassLine(
        Voice::Bass, changes, kBar,
        {{0, 1.4, 0, 0.9}, {1.5, 0.5, 0, 0.6}, {2, 1.4, 1, 0.8}, {3.5, 0.5, 2, 0.6}}, 0.5));
    Part kick{Voice::Kick, 0.5, {}}, brush{Voice::Brush, 0.16, {}}, shaker{Voice::Shaker, 0.12, {}};
    Hits(kick, 0, 32, kBar, {0, 2.5}, {0.9, 0.7});
    Hits(brush, 0, 32, kBar, {1, 3}, {0.8, 0.9});
    // Eight beats share four velocities, so the accent on beat 0 returns on beat 2.
    Hits(shaker, 0, 32, kBar, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}, {0.6, 0.35, 0.5, 0.35});
    piece.parts.push_back(kick);
    piece.parts.push_back(brush);
    piece.parts.push_back(shaker);
    // One noise sequence serves all parts in order, for timing, loudness and drum noise. Adding or
    // reordering parts or notes therefore changes the fine detail of whatever follows, even with
    // the same seed.
    return RenderLoop(piece, 1001);
}

Samples Music2() {
    // Laid out like the first piece, in 32 bars of four beats, but at 100 beats a minute, which
    // gives 76.8 s.
    constexpr int kBar = 4;
    const Changes a = {"Am9", "Fmaj7", "C", "G", "Am9", "Fmaj7", "Dm7", "E7"};
    const Changes b = {"Fmaj7", "G", "Em7", "Am", "Dm7", "G", "Cmaj7", "E7"};
    const Changes changes = Repeat({a, a, b, a});
    // Each theme fills its 8 bars with exactly 32 beats and needs no separate ending. A changed
    // length must be balanced elsewhere in the text, or the tune drifts off its chords.
    constexpr std::string_view kThemeA =
        "E5/.5 A5/.5 B5/.5 C6/1 B5/.5 A5/1 A5/1.5 G5/.5 E5/1 C5/1 "
        "G5/.5 E5/.5 G5/.5 C6/.5 B5/1 G5/1 D5/1.5 E5/.5 D5/1 B4/1 "
        "E5/.5 A5/.5 B5/.5 C6/1 D6/.5 E6/1 C6/1 A5/1 G5/.5 A5/.5 E5/1 "
        "F5/1 E5/.5 D5/.5 C5/1 A4/1 B4/1 G#4/1 E5/1 D5/1";
    constexpr std::string_view kThemeB =
        "A4/.5 C5/.5 E5/1 F5/.5 E5/.5 C5/1 D5/.5 B4/.5 G4/1 D5/1 G5/1 "
        "G5/1.5 F#5/.5 E5/1 B4/1 C5/.5 E5/.5 A5/2 r/1 "
        "F5/.5 A5/.5 C6/1 A5/1 F5/1 G5/1 D5/1 B4/1 D5/1 "
        "E5/1 G5/.5 B5/.5 C6/1 G5/1 G#5/1.5 E5/.5 D5/1 B4/1";

    Piece piece{.bpm = 100, .beats = 32.0 * kBar, .parts = {}, .room = 0.16};
    Part marimba{Voice::Marimba, 0.55, {}};
    Append(marimba.notes, Line(kThemeA, 0, 0.8));
    Append(marimba.notes, Line(kThemeA, 32, 0.85));
    Append(marimba.notes, Line(kThemeB, 64, 0.85));
    Append(marimba.notes, Line(kThemeA, 96, 0.8));
    // The second time round the keys shadow the tune an octave down, softly.
    Part keys{Voice::Keys, 0.3, {}};
    for (MusicNote note : Line(kThemeA, 32, 0.55)) {
        note.midi -= 12;
        keys.notes.push_back(note);
    }
    // The bridge is shadowed as well, so the keys play from beat 32 to 96 and rest in the outer
    // sections.
    for (MusicNote note : Line(kThemeB, 64, 0.5)) {
        note.midi -= 12;
        keys.notes.push_back(note);
    }
    piece.parts.push_back(marimba);
    piece.parts.push_back(keys);
    // Am9 is voiced as 57, 59, 60, 64, 67, the ninth folded in beside the root. Its cycle has
    // eight notes and fills the bar exactly. The celesta rings for its own decay time whatever
    // length a note is given.
    piece.parts.push_back(Arpeggio(Voice::Celesta, changes, kBar, 0.5, 0.12, 57, 76, 0.55));
    piece.parts.push_back(Strings(changes, kBar, 0.12, 52, 67));
    // In an Am bar this plays 45, 45, 57, 45, 52, 57: short notes with the octave off the beat,
    // leading into the next bar.
    piece.parts.push_back(BassLine(Voice::Pizz, changes, kBar,
                                   {{0, 0.5, 0, 0.95},
                                    {0.75, 0.25, 0, 0.5},
                                    {1.5, 0.5, 2, 0.7},
                                    {2, 0.5, 0, 0.85},
                                    {3, 0.5, 1, 0.75},
                                    {3.5, 0.5, 2, 0.6}},
                                   0.6));
    Part kick{Voice::Kick, 0.5, {}}, brush{Voice::Brush, 0.14, {}}, shaker{Voice::Shaker, 0.14, {}};
    Hits(kick, 0, 32, kBar, {0, 1.5, 2}, {0.9, 0.5, 0.8});
    Hits(brush, 0, 32, kBar, {1, 3}, {0.8, 0.9});
    // Nine beats over five velocities: the pattern starts again at beat 2.5, so the second strong
    // tick falls off the beat. The extra tick at 3.75 leads into the next bar.
    Hits(shaker, 0, 32, kBar, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 3.75}, {0.6, 0.4, 0.5, 0.4, 0.3});
    piece.parts.push_back(kick);
    piece.parts.push_back(brush);
    piece.parts.push_back(shaker);
    return RenderLoop(piece, 2002);
}

Samples Music3() {
    // Three beats to a bar make each 8-bar section 24 beats long. Six sections give 48 bars or 144
    // beats, which is 72 s at 120 beats a minute.
    constexpr int kBar = 3;
    const Changes a = {"G", "Em", "Am", "D7", "G", "Em", "C", "D7"};
    const Changes b = {"C", "G", "Am", "Em", "C", "G/B", "Am7", "D7"};
    const Changes changes = Repeat({a, a, b, b, a, a});
    // Covers 18 beats, six bars, and each ending adds the remaining two bars. As in the first
    // piece, the trailing space keeps the joined notes apart.
    constexpr std::string_view kThemeA =
        "D5/1 G5/1 B5/1 B5/1.5 A5/.5 G5/1 E5/1 A5/1 C6/1 C6/1.5 B5/.5 A5/1 "
        "B5/1 G5/1 D5/1 E5/1 G5/1 B5/1 ";
    constexpr std::string_view kEndA1 = "E6/1 D6/1 C6/1 A5/2 F#5/1";
    constexpr std::string_view kEndA2 = "E5/1 G5/1 C6/1 D5/1 E5/1 F#5/1";
    constexpr std::string_view kThemeB =
        "G5/2 E5/1 D5/2 B4/1 C5/1 E5/1 A5/1 G5/2 r/1 "
        "E5/1 G5/1 C6/1 B5/1.5 A5/.5 G5/1 A5/1 G5/1 E5/1 F#5/1 A5/1 C6/1";
    const std::string first = std::string(kThemeA) + std::string(kEndA1);
    const std::string second = std::string(kThemeA) + std::string(kEndA2);

    Piece piece{.bpm = 120, .beats = 48.0 * kBar, .parts = {}, .room = 0.24};
    Part celesta{Voice::Celesta, 0.55, {}};
    Append(celesta.notes, Line(first, 0, 0.8));
    Append(celesta.notes, Line(second, 24, 0.8));
    Append(celesta.notes, Line(kThemeB, 48, 0.85));
    Append(celesta.notes, Line(kThemeB, 72, 0.85));
    Append(celesta.notes, Line(first, 96, 0.8));
    Append(celesta.notes, Line(second, 120, 0.8));
    // The tune's second time round, and the bridge's, are shadowed by the keys an octave down.
    Part keys{Voice::Keys, 0.3, {}};
    // These starts must match the celesta's second, fourth and sixth sections. Comparing with 72
    // is exact because the value comes straight from the list. The temporary string may vanish
    // after parsing, since notes keep no reference to the text.
    for (double start : {24.0, 72.0, 120.0})
        for (MusicNote note : Line(start == 72 ? std::string(kThemeB) : second, start, 0.5)) {
            note.midi -= 12;
            keys.notes.push_back(note);
        }
    piece.parts.push_back(celesta);
    piece.parts.push_back(keys);
    // The waltz's "oom-pah-pah": plucked bass on one, soft keys chords on two and three.
    piece.parts.push_back(BassLine(Voice::Pizz, changes, kBar, {{0, 1, 0, 0.95}}, 0.65));
    // Built by hand because Strings would hold each chord for the whole bar. A length of 0.6
    // beats, 0.3 s here, releases each chord before the next is struck. G is voiced as 55, 59, 62.
    Part chords{Voice::Keys, 0.16, {}};
    for (size_t bar = 0; bar < changes.size(); ++bar)
        for (double beat : {1.0, 2.0})
            for (int note : Voicing(ParseChord(changes[bar]), 55, 67))
                chords.notes.push_back({static_cast<double>(bar * kBar) + beat, 0.6, note, 0.55});
    piece.parts.push_back(chords);
    piece.parts.push_back(Strings(changes, kBar, 0.1, 55, 71));
    Part bells{Voice::Bells, 0.22, {}};
    // One shake on every beat through all 48 bars, with the first of each bar the loudest to mark
    // the waltz.
    Hits(bells, 0, 48, kBar, {0, 1, 2}, {0.9, 0.55, 0.6});
    piece.parts.push_back(bells);
    return RenderLoop(piece, 3003);
}

}  // namespace sfxgen
