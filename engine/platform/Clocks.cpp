#include "engine/platform/Clocks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {

int64_t SystemWallClock::EpochSeconds() const {
    // duration_cast truncates toward zero, which is what the saves and bonus timers agree on.
    using std::chrono::duration_cast;
    using std::chrono::seconds;
    return duration_cast<seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

FixedFrameClock::FixedFrameClock(double seconds) : seconds_(seconds) {
    // A zero or negative frame would stop game time, and a --seconds run would never end.
    if (!(std::isfinite(seconds) && seconds > 0)) {
        Log::Error("Fixed frame length " + std::to_string(seconds) + " s is not positive; using " +
                   std::to_string(kDefaultSeconds) + " s");
        seconds_ = kDefaultSeconds;
    }
}

RealFrameClock::RealFrameClock(TimeSource now) : now_(std::move(now)) {}

double RealFrameClock::NextFrameSeconds() {
    const auto now = now_();
    const auto previous = std::exchange(last_, now);
    if (!previous) return 0;
    const double elapsed = std::chrono::duration<double>(now - *previous).count();
    return std::clamp(elapsed, 0.0, kMaxFrameSeconds);
}

}  // namespace engine
