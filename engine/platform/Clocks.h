#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

/// The calendar clock: whole seconds since 1970-01-01 00:00:00 UTC.
class WallClock {
public:
    virtual ~WallClock() = default;
    /// Current UTC time minus the Unix epoch in whole seconds, truncated toward zero.
    virtual int64_t EpochSeconds() const = 0;
};

/// The operating system's calendar clock.
class SystemWallClock final : public WallClock {
public:
    /// Reads std::chrono::system_clock; jumps when the user changes the system time.
    int64_t EpochSeconds() const override;
};

/// A calendar clock that only moves when told to, for tests and replays.
class ManualWallClock final : public WallClock {
public:
    /// Starts at the given epoch seconds.
    explicit ManualWallClock(int64_t epochSeconds = 0) : now_(epochSeconds) {}
    /// Returns the value last set or advanced to.
    int64_t EpochSeconds() const override { return now_; }
    /// Jumps to the given epoch seconds (backwards too, as a changed system time would).
    void Set(int64_t epochSeconds) { now_ = epochSeconds; }
    /// Moves by the given seconds (negative moves back).
    void Advance(int64_t seconds) { now_ += seconds; }

private:
    int64_t now_;
};

/// Where the frame loop gets the length of each frame.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    /// Seconds the frame that is about to run lasted; never negative.
    virtual double NextFrameSeconds() = 0;
};

/// Every frame lasts the same time, so headless runs are reproducible and as fast as the machine.
class FixedFrameClock final : public FrameClock {
public:
    /// The frame length headless runs use.
    static constexpr double kDefaultSeconds = 1.0 / 60;
    /// A length that is not a positive finite number is logged and replaced by kDefaultSeconds.
    explicit FixedFrameClock(double seconds = kDefaultSeconds);
    /// Returns the fixed length.
    double NextFrameSeconds() override { return seconds_; }

private:
    double seconds_;
};

/// Measures real elapsed time between calls on a monotonic clock.
class RealFrameClock final : public FrameClock {
public:
    /// Longest frame reported: a stall or a debugger pause must not flood the physics catch-up.
    static constexpr double kMaxFrameSeconds = 0.25;
    /// Reads the monotonic time; injectable so tests can play stalls without sleeping.
    using TimeSource = std::function<std::chrono::steady_clock::time_point()>;

    /// Uses std::chrono::steady_clock unless given another time source.
    explicit RealFrameClock(TimeSource now = std::chrono::steady_clock::now);
    /// Time since the previous call, capped at kMaxFrameSeconds; 0 on the first call.
    double NextFrameSeconds() override;

private:
    TimeSource now_;
    std::optional<std::chrono::steady_clock::time_point> last_;
};

/// A frame clock whose frame length tests set.
class ManualFrameClock final : public FrameClock {
public:
    /// Starts by reporting the given length.
    explicit ManualFrameClock(double seconds = 0) : seconds_(seconds) {}
    /// Every following frame lasts this long, until set again.
    void Set(double seconds) { seconds_ = seconds; }
    /// Returns the length last set.
    double NextFrameSeconds() override { return seconds_; }

private:
    double seconds_;
};

}  // namespace engine
