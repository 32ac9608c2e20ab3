/*
 * Checks how an event calls its handlers when the subscriber list is empty, stable, or changed by
 * a handler in the middle of a raise. Handlers append to local vectors or counters, which are
 * compared after the raises. Removal works by the token that Subscribe returned or by the owner
 * pointer of a member handler.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Event.h"

using engine::Event;
using testing::ElementsAre;

namespace {

TEST(Event, RaisesInSubscriptionOrderWithArguments) {
    Event<std::string, int> ev;
    std::vector<std::string> calls;
    ev.Subscribe([&](std::string s, int n) { calls.push_back("first " + s + std::to_string(n)); });
    ev.Subscribe([&](std::string s, int n) { calls.push_back("second " + s + std::to_string(n)); });
    ev.Raise("ID015", 3);
    EXPECT_THAT(calls, ElementsAre("first ID0153", "second ID0153"));
}

TEST(Event, RaisingWithoutSubscribersDoesNothing) {
    Event<bool> ev;
    ev.Raise(true);
    EXPECT_EQ(ev.SubscriberCount(), 0u);
}

// The token is declared before the lambda and captured by reference, because its value is known
// only once Subscribe has returned.
TEST(Event, AHandlerMayUnsubscribeItselfDuringARaise) {
    Event<> ev;
    int selfCalls = 0, otherCalls = 0;
    Event<>::Token self = 0;
    self = ev.Subscribe([&] {
        ++selfCalls;
        ev.Unsubscribe(self);
    });
    ev.Subscribe([&] { ++otherCalls; });
    ev.Raise();
    ev.Raise();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 2);
}

TEST(Event, AHandlerRemovedDuringARaiseIsNotCalledLaterInIt) {
    Event<> ev;
    std::vector<int> calls;
    Event<>::Token second = 0;
    ev.Subscribe([&] {
        calls.push_back(1);
        ev.Unsubscribe(second);
    });
    second = ev.Subscribe([&] { calls.push_back(2); });
    ev.Raise();
    EXPECT_THAT(calls, ElementsAre(1));
}

// The first raise records 1 and the second 1 then 2, giving 1, 1, 2. Running the new handler at
// once would give 1, 2, 1, 2.
TEST(Event, AHandlerAddedDuringARaiseRunsFromTheNextRaise) {
    Event<> ev;
    std::vector<int> calls;
    bool added = false;
    ev.Subscribe([&] {
        calls.push_back(1);
        if (!added) ev.Subscribe([&] { calls.push_back(2); });
        added = true;
    });
    ev.Raise();
    ev.Raise();
    EXPECT_THAT(calls, ElementsAre(1, 1, 2));
}

struct Listener {
    std::vector<bool> seen;
    void OnSnap(bool on) { seen.push_back(on); }
};

TEST(Event, MemberHandlersAreRemovedByOwner) {
    Event<bool> ev;
    Listener a, b;
    ev.Subscribe(&a, &Listener::OnSnap);
    ev.Subscribe(&b, &Listener::OnSnap);
    ev.Raise(true);
    ev.Unsubscribe(&a);
    ev.Raise(false);
    EXPECT_THAT(a.seen, ElementsAre(true));
    EXPECT_THAT(b.seen, ElementsAre(true, false));
}

}  // namespace
