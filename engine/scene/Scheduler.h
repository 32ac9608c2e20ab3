#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {

/// Delayed calls, repeating calls and routines, all owned by a component and all run on the main
/// thread after the frame's Update steps. A call whose owner is gone is dropped; a routine also
/// stops while its owner's object is inactive (as it would be after a restart).
class Scheduler {
public:
    using CallId = uint64_t;

    /// Calls fn once, delay game seconds from now.
    CallId Invoke(Component& owner, float delay, std::function<void()> fn);
    /// Calls fn after delay and then every period seconds until cancelled.
    CallId InvokeRepeating(Component& owner, float delay, float period, std::function<void()> fn);
    /// Cancels one call or routine.
    void Cancel(CallId id);
    /// Cancels every call and routine of owner.
    void CancelAll(const Component& owner);
    /// Whether owner has a delayed or repeating call waiting.
    bool IsInvoking(const Component& owner) const;
    /// Starts a routine: it runs to its first co_await now.
    CallId StartRoutine(Component& owner, Routine routine);

    /// Starts a frame: the clock calls are scheduled against (the engine's game time).
    void BeginFrame(int64_t frame, double now) {
        frame_ = frame;
        now_ = now;
    }
    /// Runs the calls due by now, in due order, and resumes the routines whose wait is over,
    /// counting dt seconds off their waits. Each call runs at most once per RunDue.
    void RunDue(float dt);
    /// Drops everything (engine shutdown).
    void Clear();

private:
    static constexpr float kMinPeriod = 1e-3f;

    struct Call {
        Ref<Component> owner;
        const Component* ownerKey;  // its key in byOwner_, kept for when owner is gone
        double due;
        float period;  // < 0: once
        std::function<void()> fn;
    };
    // A call's place in the due queue; a cancelled call's entry is skipped when it comes up.
    struct Pending {
        double due;
        CallId id;
        auto operator<=>(const Pending&) const = default;
    };
    struct RoutineEntry {
        CallId id;
        Ref<Component> owner;
        const Component* ownerKey;
        Routine routine;
        int64_t startFrame;  // its waits count from the frame after this one
    };

    CallId AddCall(Component& owner, double due, float period, std::function<void()> fn);
    void Queue(double due, CallId id);
    void Unindex(const Component* key, CallId id);
    RoutineEntry* FindRoutine(CallId id);

    double now_ = 0;
    int64_t frame_ = 0;
    CallId lastId_ = 0;
    std::unordered_map<CallId, Call> calls_;
    std::vector<Pending> queue_;  // min-heap on (due, id)
    std::vector<Pending> due_;    // this RunDue's calls, taken off the queue before any runs
    // The calls and routines of each owner that have not finished, so the CancelAll the engine
    // makes for every destroyed component costs nothing for the many that never scheduled any.
    std::unordered_map<const Component*, std::vector<CallId>> byOwner_;
    std::vector<RoutineEntry> routines_;  // sorted by id, as ids only grow
    std::vector<RoutineEntry> startedWhileRunning_;
    bool running_ = false;
};

}  // namespace engine
