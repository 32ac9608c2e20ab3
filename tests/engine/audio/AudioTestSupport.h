#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/null/SilentAudioDevice.h"
#include "engine/audio/openal/OpenALAudioDevice.h"
#include "engine/platform/Log.h"

namespace engine::test {

/// The two backends every device and source test runs against.
enum class Backend { Silent, OpenAL };

inline std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Silent ? "Silent" : "OpenAL";
}

inline void PrintTo(Backend backend, std::ostream* os) {
    *os << (backend == Backend::Silent ? "Silent" : "OpenAL");
}

/// An OpenAL device on OpenAL Soft's null driver, so no sound card is needed.
/// (The test main selects that driver before OpenAL first reads its settings.)
inline std::unique_ptr<OpenALAudioDevice> OpenNullOpenAL(int voices = kDefaultVoiceCount) {
    return OpenALAudioDevice::Open(voices);
}

/// A device of the given kind.
inline std::unique_ptr<AudioDevice> MakeDevice(Backend backend, int voices = kDefaultVoiceCount) {
    if (backend == Backend::Silent) return std::make_unique<SilentAudioDevice>(voices);
    return OpenNullOpenAL(voices);
}

/// A mono sine clip of the given length, 8 kHz (small and quick to upload).
inline AudioClipPtr MakeTone(const std::string& name, double seconds, float frequency = 440) {
    constexpr int kRate = 8000;
    std::vector<int16_t> samples(static_cast<size_t>(std::lround(seconds * kRate)));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(
            8000 * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / kRate));
    return AudioClip::FromSamples(name, 1, kRate, std::move(samples));
}

/// Runs device updates for seconds of game time in 60 Hz frames, the last one shortened to land
/// exactly.
inline void Advance(AudioDevice& device, double seconds) {
    constexpr double kFrame = 1.0 / 60;
    while (seconds > 1e-12) {
        const double step = std::min(seconds, kFrame);
        device.Update(step);
        seconds -= step;
    }
}

/// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture()
        : token_(
              Log::AddSink([this](LogLevel, const std::string& line) { lines_.push_back(line); })) {
    }

    /// Number of lines that contain text.
    int Count(const std::string& text) const {
        int count = 0;
        for (const std::string& line : lines_) count += line.find(text) != std::string::npos;
        return count;
    }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    Log::SinkToken token_;
};

/// A fresh folder under the system's temp folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("tumblewick-audio-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Writes interleaved 16-bit samples with libsndfile in the given SF_FORMAT_* major|sub format;
/// float files get value / 32768. Either way every sample reads back exactly from a lossless file
/// (floats written through libsndfile would not: it scales them by 32767 into integer files).
inline bool WriteSound(const std::filesystem::path& file, int format, int channels, int rate,
                       const std::vector<int16_t>& samples) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!sound) return false;
    const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
    sf_count_t written = 0;
    if ((format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT) {
        std::vector<float> floats(samples.begin(), samples.end());
        for (float& f : floats) f /= 32768.0f;
        written = sf_writef_float(sound, floats.data(), frames);
    } else {
        written = sf_writef_short(sound, samples.data(), frames);
    }
    return sf_close(sound) == 0 && written == frames;
}

/// A sawtooth of count samples spanning most of the 16-bit range.
inline std::vector<int16_t> Ramp(size_t count) {
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(static_cast<int>(i * 97 % 60000) - 30000);
    return samples;
}

}  // namespace engine::test
