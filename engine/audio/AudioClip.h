#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class AudioClip;

/// Clips are shared: a library caches them and every voice playing one keeps it alive.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// How a clip keeps its samples in memory.
enum class SampleFormat { Int16, Float32 };

/// A sound decoded into memory: interleaved mono or stereo samples at one sample rate. Immutable
/// once made, so one clip can play on any number of voices at once.
class AudioClip {
public:
    /// Lowest and highest sample rate a clip may have, in frames per second.
    static constexpr int kMinSampleRate = 1000;
    static constexpr int kMaxSampleRate = 384000;
    /// Decoded size above which a file is refused rather than risking the memory of the device.
    static constexpr size_t kMaxDecodedBytes = size_t{256} << 20;

    /// A clip from interleaved 16-bit samples; none (logged) for a channel count other than 1 or
    /// 2, a sample rate out of range, no samples, or a sample count that is not a whole number of
    /// frames.
    static AudioClipPtr FromSamples(std::string name, int channels, int sampleRate,
                                    std::vector<int16_t> samples);
    /// A clip from interleaved float samples in -1..1; none (logged) on the same faults.
    static AudioClipPtr FromSamples(std::string name, int channels, int sampleRate,
                                    std::vector<float> samples);
    /// Decodes a WAV, OGG Vorbis or FLAC file, named after the file's stem; none (logged with the
    /// file's path) when the file is missing, malformed, empty, not mono or stereo, or too large.
    /// Files of 16 bits or fewer and lossy files keep 16-bit samples, others keep floats.
    static AudioClipPtr Load(const std::filesystem::path& file);

    /// The name the clip was made or loaded with.
    const std::string& Name() const { return name_; }
    /// 1 (mono) or 2 (stereo, interleaved left, right).
    int Channels() const { return channels_; }
    /// Frames per second.
    int SampleRate() const { return sampleRate_; }
    /// Whether the samples are 16-bit integers or floats.
    SampleFormat Format() const;
    /// Number of frames (one sample per channel each).
    int64_t FrameCount() const;
    /// Length in seconds at pitch 1.
    double Length() const { return static_cast<double>(FrameCount()) / sampleRate_; }
    /// The samples of a 16-bit clip; empty for a float clip.
    std::span<const int16_t> Int16Samples() const;
    /// The samples of a float clip; empty for a 16-bit clip.
    std::span<const float> FloatSamples() const;
    /// Bytes the samples take in memory.
    size_t ByteSize() const;

private:
    using Samples = std::variant<std::vector<int16_t>, std::vector<float>>;

    static AudioClipPtr Make(std::string name, int channels, int sampleRate, Samples samples);
    AudioClip(std::string name, int channels, int sampleRate, Samples samples);

    std::string name_;
    int channels_;
    int sampleRate_;
    Samples samples_;
};

}  // namespace engine
