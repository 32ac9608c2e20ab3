// sfxgen: synthesises the game's sound effects into content/SFX (or another folder), so the
// sounds are reproducible from source rather than opaque files.
#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tools/sfxgen/Effects.h"

namespace {

// SFXGEN_DEFAULT_OUT is joined to its neighbours at compile time, so it must be defined as a
// string literal.
constexpr const char* kUsage =
    "usage: sfxgen [--out DIR] [--wav] [NAME...]\n"
    "  writes every effect clip and music track, or only the NAMEs, into DIR: Ogg Vorbis,\n"
    "  effect loops as 16-bit WAV\n"
    "  --out DIR  the folder to write into (default: " SFXGEN_DEFAULT_OUT
    ")\n"
    "  --wav      write every clip as 16-bit WAV\n";

// Vorbis quality 0..1: 0.6 is transparent for these short, soft sounds and keeps files small.
constexpr double kVorbisQuality = 0.6;
// Music is long and played quietly under the game: a lower quality keeps each track small.
constexpr double kMusicQuality = 0.3;

// True only if every block was written and the file closed without error. A failed write leaves
// the partial file in place.
bool Write(const std::filesystem::path& file, const sfxgen::Samples& samples, bool wav,
           double quality) {
    SF_INFO info{};
    info.samplerate = sfxgen::kSampleRate;
    info.channels = 1;
    info.format = wav ? SF_FORMAT_WAV | SF_FORMAT_PCM_16 : SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!sound) {
        // There is no handle after a failed open, so null asks for the library's own last error.
        std::fprintf(stderr, "sfxgen: cannot write %s: %s\n", file.c_str(), sf_strerror(nullptr));
        return false;
    }
    if (!wav) {
        // Has to come before the first write, when the encoder is set up; WAV has no such setting.
        sf_command(sound, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    // In blocks: libvorbis takes each write on the stack, which a whole music track overflows.
    constexpr sf_count_t kBlock = 4096;
    const auto frames = static_cast<sf_count_t>(samples.size());
    bool written = true;
    // 10000 samples go out as 4096, 4096 and 1808. One channel means a frame is one sample, and a
    // short count ends the loop.
    for (sf_count_t at = 0; at < frames && written; at += kBlock) {
        const sf_count_t count = std::min(kBlock, frames - at);
        written = sf_writef_float(sound, samples.data() + at, count) == count;
    }
    // The message is read before sf_close, which frees the handle.
    if (!written)
        std::fprintf(stderr, "sfxgen: cannot write %s: %s\n", file.c_str(), sf_strerror(sound));
    // Closing comes first in the condition so that it also happens after a failed write.
    return sf_close(sound) == 0 && written;
}

}  // namespace

// Exits with 0 on success, 1 if the folder or a clip could not be written, and 2 for bad
// arguments.
int main(int argc, char** argv) {
    std::filesystem::path out = SFXGEN_DEFAULT_OUT;
    bool wav = false;
    std::vector<std::string_view> wanted;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--wav") {
            wav = true;
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg.starts_with("-")) {
            // An --out with no folder after it also lands here, hence "incomplete".
            std::fprintf(stderr, "sfxgen: unknown or incomplete option '%s'\n%s", argv[i], kUsage);
            return 2;
        } else {
            wanted.push_back(arg);
        }
    }
    // All names are checked before anything touches the disk, so one misspelt name means no clip
    // is written.
    for (std::string_view name : wanted) {
        const auto effects = sfxgen::Effects();
        if (std::none_of(effects.begin(), effects.end(),
                         [name](const sfxgen::Effect& effect) { return effect.name == name; })) {
            std::fprintf(stderr, "sfxgen: no effect named '%.*s'\n", static_cast<int>(name.size()),
                         name.data());
            return 2;
        }
    }

    std::error_code error;
    // A folder that already exists is no error, so the tool can be run again over its own output.
    std::filesystem::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", out.c_str(),
                     error.message().c_str());
        return 1;
    }
    bool ok = true;
    for (const sfxgen::Effect& effect : sfxgen::Effects()) {
        // Clips come out in catalogue order, and a name given twice is still made once.
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), effect.name) == wanted.end())
            continue;
        const sfxgen::Samples samples = effect.make();
        // Without --wav, Rolling becomes Rolling.wav because it loops, while Knock1 becomes
        // Knock1.ogg.
        const bool asWav = wav || effect.loops;
        const auto file = out / (std::string(effect.name) + (asWav ? ".wav" : ".ogg"));
        if (!Write(file, samples, asWav, effect.music ? kMusicQuality : kVorbisQuality)) {
            // One failed clip doesn't stop the others, but the exit code still reports it.
            ok = false;
            continue;
        }
        std::printf("%-14s %5.2f s  %s\n", std::string(effect.name).c_str(),
                    static_cast<double>(samples.size()) / sfxgen::kSampleRate, file.c_str());
    }
    return ok ? 0 : 1;
}
