#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

/// Where a touch is in its life, as reported for one frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// The name of a phase as scripts and log lines spell it: "began", "moved", ...
const char* TouchPhaseName(TouchPhase phase);

/// One finger on the screen, as seen in the current frame.
struct Touch {
    /// Stays the same for the whole life of the touch.
    int64_t id = 0;
    /// Screen pixels, origin at the bottom left.
    Vec2 position;
    /// Movement since the previous frame, in pixels.
    Vec2 delta;
    /// What happened to the touch in this frame.
    TouchPhase phase = TouchPhase::Began;
};

/// The touches of the current frame, in the order the fingers arrived.
/// Ended and cancelled touches are listed for exactly the frame they ended in. A touch that
/// begins and ends within one frame is listed as began in that frame and as ended (or
/// cancelled) in the next, so a quick tap is never lost.
class TouchList {
public:
    /// Starts a new frame: touches that ended are dropped, the others become stationary (or
    /// take their held-back end), and deltas restart from zero.
    void BeginFrame();
    /// Applies one report from the platform: Began, Moved, Ended or Cancelled at a position.
    /// Reports that do not fit (Stationary, a move or end of an unknown touch, a second begin)
    /// are logged or ignored, never fatal.
    void Apply(int64_t id, TouchPhase phase, Vec2 position);

    /// Number of touches in this frame, ended ones included.
    int count() const { return static_cast<int>(entries_.size()); }
    /// The touch at index (0 is the oldest); a default touch (logged) when out of range.
    Touch Get(int index) const;

private:
    struct Entry {
        Touch touch;
        /// Ended or Cancelled, held back because the touch also began in this frame.
        std::optional<TouchPhase> pendingEnd;
    };

    /// The touch with this id that has not ended, or nullptr.
    Entry* FindLive(int64_t id);
    static void MoveTo(Entry& entry, Vec2 position);

    std::vector<Entry> entries_;
};

}  // namespace engine
