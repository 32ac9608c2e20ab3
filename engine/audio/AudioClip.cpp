/*
 * Turns raw samples or a sound file into immutable clips, refusing bad input with a logged warning
 * and a null pointer. FromSamples checks its input through Valid, while Load makes its own checks
 * as it decodes everything to floats, then drops to 16 bits unless the file's format holds more.
 * Both end in Make, so the accessors can rely on one or two channels, a sample rate in range and a
 * non-empty buffer of whole frames. The samples sit in a variant, and the alternative it holds is
 * the clip's format.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {

namespace {

struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndFileHandle = std::unique_ptr<SNDFILE, SndFileCloser>;

// Names the first fault found. The channel test comes first so that the remainder at the end never
// divides by zero; five samples in stereo, for example, leave a remainder of one and are refused.
template <typename Sample>
bool Valid(const std::string& name, int channels, int sampleRate,
           const std::vector<Sample>& samples) {
    const char* fault = nullptr;
    if (channels != 1 && channels != 2)
        fault = "it is neither mono nor stereo";
    else if (sampleRate < AudioClip::kMinSampleRate || sampleRate > AudioClip::kMaxSampleRate)
        fault = "its sample rate is out of range";
    else if (samples.empty())
        fault = "it has no samples";
    else if (samples.size() % static_cast<size_t>(channels) != 0)
        fault = "its sample count is not a whole number of frames";
    if (!fault) return true;
    Log::Warning("Cannot make the sound clip '" + name + "': " + fault + " (" +
                 std::to_string(channels) + " channels, " + std::to_string(sampleRate) + " Hz, " +
                 std::to_string(samples.size()) + " samples)");
    return false;
}

// More than 16 bits of precision is worth the doubled memory; anything else, lossy files
// included, is heard no better as floats.
bool KeepsFloats(int format) {
    // The mask keeps only the sample encoding, so 24-bit WAV and 24-bit FLAC take the same case.
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_24:
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_FLOAT:
        case SF_FORMAT_DOUBLE:
            return true;
        default:
            return false;
    }
}

std::vector<int16_t> ToInt16(const std::vector<float>& samples) {
    // libsndfile scales 16-bit input by 1/32768, so this gives such files back bit for bit.
    std::vector<int16_t> out(samples.size());
    // Clamping comes before the cast because full scale does not fit: 1.0 scales to 32768 and
    // becomes 32767, while -1.0 gives exactly -32768 and 0.5 gives 16384.
    std::transform(samples.begin(), samples.end(), out.begin(), [](float s) {
        return static_cast<int16_t>(std::lround(std::clamp(s * 32768.0f, -32768.0f, 32767.0f)));
    });
    return out;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, Samples samples)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      samples_(std::move(samples)) {}

AudioClipPtr AudioClip::Make(std::string name, int channels, int sampleRate, Samples samples) {
    // The constructor is private, so std::make_shared could not reach it.
    return AudioClipPtr(new AudioClip(std::move(name), channels, sampleRate, std::move(samples)));
}

AudioClipPtr AudioClip::FromSamples(std::string name, int channels, int sampleRate,
                                    std::vector<int16_t> samples) {
    if (!Valid(name, channels, sampleRate, samples)) return nullptr;
    return Make(std::move(name), channels, sampleRate, std::move(samples));
}

AudioClipPtr AudioClip::FromSamples(std::string name, int channels, int sampleRate,
                                    std::vector<float> samples) {
    if (!Valid(name, channels, sampleRate, samples)) return nullptr;
    return Make(std::move(name), channels, sampleRate, std::move(samples));
}

AudioClipPtr AudioClip::Load(const std::filesystem::path& file) {
    const std::string where = file.string();
    auto fail = [&where](const std::string& why) {
        Log::Warning("Cannot load the sound '" + where + "': " + why);
        return nullptr;
    };

    SF_INFO info{};
    SndFileHandle sound(sf_open(where.c_str(), SFM_READ, &info));
    if (!sound) {
        // With an error code, exists reports trouble by returning false instead of throwing.
        std::error_code error;
        if (!std::filesystem::exists(file, error)) return fail("no such file");
        // No handle exists after a failed open, so null asks libsndfile for the error of that
        // open.
        return fail(sf_strerror(nullptr));
    }
    if (info.channels != 1 && info.channels != 2)
        return fail("it has " + std::to_string(info.channels) +
                    " channels; only mono and stereo are supported");
    if (info.samplerate < kMinSampleRate || info.samplerate > kMaxSampleRate)
        return fail("its sample rate of " + std::to_string(info.samplerate) +
                    " Hz is out of range");

    // Read in chunks rather than trusting the header's frame count, which a damaged file can
    // get wildly wrong in either direction.
    constexpr sf_count_t kChunkFrames = 4096;
    // The limit counts decoded floats, 256 MiB / 4 bytes = 67,108,864 samples, even for a file
    // later kept as 16-bit.
    const size_t maxSamples = kMaxDecodedBytes / sizeof(float);
    const size_t chunkSamples = static_cast<size_t>(kChunkFrames) * info.channels;
    std::vector<float> samples;
    while (true) {
        const size_t used = samples.size();
        if (used + chunkSamples > maxSamples)
            return fail("it decodes to more than " + std::to_string(kMaxDecodedBytes >> 20) +
                        " MiB");
        samples.resize(used + chunkSamples);
        const sf_count_t read = sf_readf_float(sound.get(), samples.data() + used, kChunkFrames);
        // Cuts the buffer back to what was really read, with a negative count taken as none: 1000
        // stereo frames after 8192 samples leave 10192.
        samples.resize(used + static_cast<size_t>(std::max<sf_count_t>(read, 0)) * info.channels);
        // A short read means the end or a decoding error; the check after the loop tells them
        // apart.
        if (read < kChunkFrames) break;
    }
    if (sf_error(sound.get()) != SF_ERR_NO_ERROR) return fail(sf_strerror(sound.get()));
    if (samples.empty()) return fail("it has no samples");

    std::string name = file.stem().string();
    if (KeepsFloats(info.format))
        return Make(std::move(name), info.channels, info.samplerate, std::move(samples));
    return Make(std::move(name), info.channels, info.samplerate, ToInt16(samples));
}

SampleFormat AudioClip::Format() const {
    return std::holds_alternative<std::vector<float>>(samples_) ? SampleFormat::Float32
                                                                : SampleFormat::Int16;
}

int64_t AudioClip::FrameCount() const {
    const size_t count = std::visit([](const auto& s) { return s.size(); }, samples_);
    return static_cast<int64_t>(count / static_cast<size_t>(channels_));
}

std::span<const int16_t> AudioClip::Int16Samples() const {
    // The span points into the clip's own buffer, so it is valid only while the clip is alive.
    if (const auto* s = std::get_if<std::vector<int16_t>>(&samples_)) return *s;
    return {};
}

std::span<const float> AudioClip::FloatSamples() const {
    if (const auto* s = std::get_if<std::vector<float>>(&samples_)) return *s;
    return {};
}

size_t AudioClip::ByteSize() const {
    return std::visit([](const auto& s) { return s.size() * sizeof(s[0]); }, samples_);
}

}  // namespace engine
