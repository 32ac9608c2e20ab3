/*
 * Folds a stream of touch reports into one entry per touch and frame. BeginFrame settles the last
 * frame, Apply then merges each report into the entry FindLive picks by id, and Get hands out
 * copies. BeginFrame has to run before a frame's reports, or old deltas and ended touches carry
 * over into it.
 */
#include "engine/input/TouchList.h"

#include <string>

#include "engine/platform/Log.h"

namespace engine {

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "unknown";
}

namespace {

bool IsFinished(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
}

}  // namespace

void TouchList::BeginFrame() {
    // Dropping comes before the loop below: a held-back end that the loop turns into the phase
    // must survive until the next call to be seen.
    std::erase_if(entries_, [](const Entry& e) { return IsFinished(e.touch.phase); });
    for (Entry& e : entries_) {
        e.touch.delta = {};
        e.touch.phase = e.pendingEnd.value_or(TouchPhase::Stationary);
        e.pendingEnd.reset();
    }
}

void TouchList::Apply(int64_t id, TouchPhase phase, Vec2 position) {
    Entry* live = FindLive(id);
    switch (phase) {
        case TouchPhase::Began:
            if (live) {
                // A lost end report; keeping the old touch keeps its arrival order.
                Log::Warning("Touch " + std::to_string(id) +
                             " began while already down; taken as a move");
                MoveTo(*live, position);
                return;
            }
            entries_.push_back({Touch{id, position, {}, TouchPhase::Began}, std::nullopt});
            return;
        case TouchPhase::Moved:
            // Moves of a finger that went down before the game listened carry no press.
            if (live) MoveTo(*live, position);
            return;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (!live) return;
            MoveTo(*live, position);
            // Overwriting Began would hide the press, so the end waits in pendingEnd until
            // BeginFrame.
            if (live->touch.phase == TouchPhase::Began) {
                live->pendingEnd = phase;
            } else {
                live->touch.phase = phase;
            }
            return;
        case TouchPhase::Stationary:
            break;
    }
    Log::Warning("Touch " + std::to_string(id) + " reported as " + TouchPhaseName(phase) +
                 ", which only the frame itself decides; ignored");
}

Touch TouchList::Get(int index) const {
    if (index < 0 || index >= count()) {
        Log::Warning("Touch index " + std::to_string(index) + " asked for, but there are " +
                     std::to_string(count()) + " touches");
        return {};
    }
    return entries_[static_cast<size_t>(index)].touch;
}

// An entry with a held-back end no longer counts as live, so a second tap with the same id in that
// frame gets its own entry.
TouchList::Entry* TouchList::FindLive(int64_t id) {
    for (Entry& e : entries_)
        if (e.touch.id == id && !IsFinished(e.touch.phase) && !e.pendingEnd) return &e;
    return nullptr;
}

void TouchList::MoveTo(Entry& entry, Vec2 position) {
    Touch& t = entry.touch;
    if (position == t.position) return;
    // Moves within a frame add up: x going 10, 14, 11 leaves a delta of 1.
    t.delta += position - t.position;
    t.position = position;
    // Began stays Began even when the finger moves in its first frame.
    if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
}

}  // namespace engine
