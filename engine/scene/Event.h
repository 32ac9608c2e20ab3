#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A multicast event: handlers run synchronously in subscription order when it is raised.
/// Raising with no subscribers does nothing. A handler may unsubscribe itself (or any other
/// handler) during a raise: a removed handler is not called again, even later in the same raise;
/// a handler added during a raise is first called by the next raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    /// Adds a handler; the token removes it again.
    Token Subscribe(Handler handler, const void* owner = nullptr) {
        Token token = ++lastToken_;
        // Never grow entries_ during a raise: a running handler lives in it.
        (raising_ > 0 ? added_ : entries_).push_back({token, owner, std::move(handler), true});
        return token;
    }
    /// Adds a member function of owner as a handler; Unsubscribe(owner) removes it.
    template <class C>
    Token Subscribe(C* owner, void (C::*method)(Args...)) {
        return Subscribe([owner, method](Args... args) { (owner->*method)(args...); }, owner);
    }
    /// Removes the handler with this token (nothing happens if it is already gone).
    void Unsubscribe(Token token) {
        RemoveIf([token](const Entry& e) { return e.token == token; });
    }
    /// Removes every handler that owner subscribed.
    void Unsubscribe(const void* owner) {
        if (owner) RemoveIf([owner](const Entry& e) { return e.owner == owner; });
    }
    /// Calls every handler in subscription order.
    void Raise(Args... args) {
        ++raising_;
        for (size_t i = 0, count = entries_.size(); i < count; ++i)
            if (entries_[i].alive) entries_[i].handler(args...);
        --raising_;
        Settle();
    }
    /// Number of live handlers.
    size_t SubscriberCount() const {
        size_t n = 0;
        for (auto* list : {&entries_, &added_})
            for (auto& e : *list) n += e.alive ? 1 : 0;
        return n;
    }
    /// Removes every handler.
    void Clear() {
        RemoveIf([](const Entry&) { return true; });
    }

private:
    struct Entry {
        Token token;
        const void* owner;
        Handler handler;
        bool alive;
    };

    template <class Pred>
    void RemoveIf(Pred pred) {
        for (auto* list : {&entries_, &added_})
            for (auto& e : *list)
                if (pred(e)) e.alive = false;
        Settle();
    }

    // Drops removed handlers and takes in those added during a raise, once no raise is running.
    void Settle() {
        if (raising_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
        for (auto& e : added_)
            if (e.alive) entries_.push_back(std::move(e));
        added_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    Token lastToken_ = 0;
    int raising_ = 0;
};

}  // namespace engine
