#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

Scheduler::CallId Scheduler::Invoke(Component& owner, float delay, std::function<void()> fn) {
    calls_.push_back(
        {++lastId_, Ref<Component>(owner), now_ + std::max(0.0f, delay), -1.0f, std::move(fn)});
    return lastId_;
}

Scheduler::CallId Scheduler::InvokeRepeating(Component& owner, float delay, float period,
                                             std::function<void()> fn) {
    calls_.push_back({++lastId_, Ref<Component>(owner), now_ + std::max(0.0f, delay),
                      std::max(period, kMinPeriod), std::move(fn)});
    return lastId_;
}

void Scheduler::Cancel(CallId id) {
    for (auto& c : calls_)
        if (c.id == id) c.fn = nullptr;
    for (auto* list : {&routines_, &startedWhileRunning_})
        for (auto& r : *list)
            if (r.id == id) r.owner = nullptr;
}

void Scheduler::CancelAll(const Component& owner) {
    for (auto& c : calls_)
        if (c.owner == &owner) c.fn = nullptr;
    for (auto* list : {&routines_, &startedWhileRunning_})
        for (auto& r : *list)
            if (r.owner == &owner) r.owner = nullptr;
}

bool Scheduler::IsInvoking(const Component& owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.fn && c.owner == &owner; });
}

Scheduler::CallId Scheduler::StartRoutine(Component& owner, Routine routine) {
    CallId id = ++lastId_;
    routine.Resume();
    if (routine.Done()) return id;
    auto& list = running_ ? startedWhileRunning_ : routines_;
    list.push_back({id, Ref<Component>(owner), std::move(routine), frame_});
    return id;
}

void Scheduler::RunDue(float dt) {
    running_ = true;

    // Calls: take the ones due now in (due, creation) order; calls made by them wait for the next
    // frame, so a repeating call can never spin within one frame.
    due_.clear();
    for (auto& c : calls_)
        if (c.fn && c.due <= now_ + 1e-9) due_.push_back(c.id);
    auto find = [this](CallId id) {
        return std::find_if(calls_.begin(), calls_.end(),
                            [id](const Call& c) { return c.id == id; });
    };
    std::sort(due_.begin(), due_.end(), [&](CallId a, CallId b) {
        auto ca = find(a), cb = find(b);
        return ca->due != cb->due ? ca->due < cb->due : a < b;
    });
    for (CallId id : due_) {
        auto it = find(id);
        if (it == calls_.end() || !it->fn) continue;
        if (!it->owner) {
            it->fn = nullptr;
            continue;
        }
        std::function<void()> fn = it->fn;
        if (it->period < 0)
            it->fn = nullptr;
        else
            it->due += it->period;
        fn();  // may add calls: `it` is not used after this
    }
    std::erase_if(calls_, [](const Call& c) { return !c.fn || !c.owner; });

    for (auto& r : routines_) {
        Component* owner = r.owner.Get();
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            r.owner = nullptr;
            continue;
        }
        if (r.startFrame == frame_) continue;
        auto& st = r.routine.state();
        if (st.wait == Routine::promise_type::Wait::kSeconds) {
            st.secondsLeft -= dt;
            if (st.secondsLeft > 1e-6f) continue;
        }
        r.routine.Resume();
        if (r.routine.Done()) r.owner = nullptr;
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.owner; });
    for (auto& r : startedWhileRunning_) routines_.push_back(std::move(r));
    startedWhileRunning_.clear();
    running_ = false;
}

void Scheduler::Clear() {
    calls_.clear();
    routines_.clear();
    startedWhileRunning_.clear();
}

}  // namespace engine
