#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Cancelled calls leave their queue entries behind until they come up; past this many spares
// beyond the live calls the queue is rebuilt, so long delays cancelled early cannot pile up.
constexpr size_t kQueueSlack = 64;

}  // namespace

Scheduler::CallId Scheduler::Invoke(Component& owner, float delay, std::function<void()> fn) {
    return AddCall(owner, now_ + std::max(0.0f, delay), -1.0f, std::move(fn));
}

Scheduler::CallId Scheduler::InvokeRepeating(Component& owner, float delay, float period,
                                             std::function<void()> fn) {
    return AddCall(owner, now_ + std::max(0.0f, delay), std::max(period, kMinPeriod),
                   std::move(fn));
}

Scheduler::CallId Scheduler::AddCall(Component& owner, double due, float period,
                                     std::function<void()> fn) {
    CallId id = ++lastId_;
    if (!fn) return id;  // nothing would ever run
    calls_.emplace(id, Call{Ref<Component>(owner), &owner, due, period, std::move(fn)});
    byOwner_[&owner].push_back(id);
    Queue(due, id);
    return id;
}

void Scheduler::Queue(double due, CallId id) {
    // A NaN due never comes round, and kept out of the heap it cannot spoil the heap's order.
    if (std::isnan(due)) return;
    queue_.push_back({due, id});
    std::push_heap(queue_.begin(), queue_.end(), std::greater<>{});
}

void Scheduler::Unindex(const Component* key, CallId id) {
    auto it = byOwner_.find(key);
    if (it == byOwner_.end()) return;
    auto& ids = it->second;
    if (auto pos = std::find(ids.begin(), ids.end(), id); pos != ids.end()) {
        *pos = ids.back();
        ids.pop_back();
    }
    if (ids.empty()) byOwner_.erase(it);
}

Scheduler::RoutineEntry* Scheduler::FindRoutine(CallId id) {
    for (auto* list : {&routines_, &startedWhileRunning_}) {
        auto it = std::ranges::lower_bound(*list, id, {}, &RoutineEntry::id);
        if (it != list->end() && it->id == id) return &*it;
    }
    return nullptr;
}

void Scheduler::Cancel(CallId id) {
    if (auto it = calls_.find(id); it != calls_.end()) {
        Unindex(it->second.ownerKey, id);
        calls_.erase(it);
    } else if (RoutineEntry* r = FindRoutine(id)) {
        Unindex(r->ownerKey, id);
        r->owner = nullptr;
    }
}

// Everything filed under owner's address goes: what is not owner's own belonged to an earlier
// component at that address, which is gone, so its calls would be dropped anyway.
void Scheduler::CancelAll(const Component& owner) {
    auto it = byOwner_.find(&owner);
    if (it == byOwner_.end()) return;
    std::vector<CallId> ids = std::move(it->second);
    byOwner_.erase(it);
    for (CallId id : ids)
        if (!calls_.erase(id))
            if (RoutineEntry* r = FindRoutine(id)) r->owner = nullptr;
}

bool Scheduler::IsInvoking(const Component& owner) const {
    auto it = byOwner_.find(&owner);
    if (it == byOwner_.end()) return false;
    return std::ranges::any_of(it->second, [&](CallId id) {
        auto c = calls_.find(id);
        return c != calls_.end() && c->second.owner == &owner;
    });
}

Scheduler::CallId Scheduler::StartRoutine(Component& owner, Routine routine) {
    CallId id = ++lastId_;
    routine.Resume();
    if (routine.Done()) return id;
    auto& list = running_ ? startedWhileRunning_ : routines_;
    list.push_back({id, Ref<Component>(owner), &owner, std::move(routine), frame_});
    byOwner_[&owner].push_back(id);
    return id;
}

void Scheduler::RunDue(float dt) {
    running_ = true;

    // Calls: take the ones due now off the queue in (due, creation) order before running any;
    // calls made by them wait for the next frame, so a repeating call can never spin within one.
    due_.clear();
    while (!queue_.empty() && queue_.front().due <= now_ + 1e-9) {
        std::pop_heap(queue_.begin(), queue_.end(), std::greater<>{});
        due_.push_back(queue_.back());
        queue_.pop_back();
    }
    for (const Pending& p : due_) {
        auto it = calls_.find(p.id);
        if (it == calls_.end()) continue;  // cancelled, perhaps by an earlier call of this frame
        Call& c = it->second;
        if (!c.owner || c.period < 0) {
            // A once call is over before it runs: it no longer counts for IsInvoking.
            std::function<void()> fn = c.owner ? std::move(c.fn) : nullptr;
            Unindex(c.ownerKey, p.id);
            calls_.erase(it);
            if (fn) fn();
            continue;
        }
        // A repeating call stays filed while it runs, so IsInvoking and Cancel still see it; its
        // function is moved out because cancelling it from inside frees the entry.
        c.due += c.period;
        std::function<void()> fn = std::move(c.fn);
        fn();  // may add or cancel calls: `c` and `it` are not used after this
        if (auto again = calls_.find(p.id); again != calls_.end()) {
            again->second.fn = std::move(fn);
            Queue(again->second.due, p.id);
        }
    }
    if (queue_.size() > 2 * calls_.size() + kQueueSlack) {
        std::erase_if(queue_, [this](const Pending& p) { return !calls_.contains(p.id); });
        std::make_heap(queue_.begin(), queue_.end(), std::greater<>{});
    }

    for (auto& r : routines_) {
        Component* owner = r.owner.Get();
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            Unindex(r.ownerKey, r.id);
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
        if (r.routine.Done()) {
            Unindex(r.ownerKey, r.id);
            r.owner = nullptr;
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.owner; });
    for (auto& r : startedWhileRunning_) routines_.push_back(std::move(r));
    startedWhileRunning_.clear();
    running_ = false;
}

void Scheduler::Clear() {
    calls_.clear();
    queue_.clear();
    byOwner_.clear();
    routines_.clear();
    startedWhileRunning_.clear();
}

}  // namespace engine
