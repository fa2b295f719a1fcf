/*
 * Checks how Event passes a Raise on to its handlers and how the Subscription token returned by
 * Subscribe controls how long a handler stays attached. Handlers write to a local list or counter,
 * so both the order and the number of calls can be compared. The later tests change the
 * subscriptions, or raise again, while a raise is still running.
 */
#include "core/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using turf::Event;
using turf::Subscription;

TEST(Event, DeliversInSubscriptionOrderAndNothingWithoutSubscribers) {
    Event<int> event;
    event.Raise(1); // nobody listens: nothing happens
    std::vector<std::string> calls;
    auto a = event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    auto b = event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(Event, TokenUnsubscribesWhenDestroyedAndMayOutliveTheEvent) {
    std::optional<Subscription> outlives;
    int calls = 0;
    {
        Event<> event;
        {
            auto token = event.Subscribe([&] { ++calls; });
            event.Raise();
        }
        event.Raise();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(event.SubscriberCount(), 0u);
        outlives = event.Subscribe([&] { ++calls; });
    }
    EXPECT_FALSE(outlives->IsActive());
    outlives.reset(); // the event is gone: the token must not touch it
    EXPECT_EQ(calls, 1);
}

TEST(Event, ChangesFromInsideAHandler) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared before the handler that captures them by reference; both are still inactive at this
    // point.
    Subscription late, second;
    auto first = event.Subscribe([&] {
        calls.push_back("first");
        // Without this check the second raise would subscribe "late" again.
        if (!late.IsActive()) {
            late = event.Subscribe([&] { calls.push_back("late"); });
        }
        second.Reset(); // removed during the raise: skipped from now on
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Raise();
    // A handler added during a raise waits for the next one, so "late" is missing here.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(Event, HandlerMayUnsubscribeItselfAndRaiseAgain) {
    Event<int> event;
    std::vector<int> seen;
    Subscription self;
    self = event.Subscribe([&](int depth) {
        seen.push_back(depth);
        if (depth == 0) {
            event.Raise(1); // nested raise completes before the outer one continues
            self.Reset();
        }
    });
    auto other = event.Subscribe([&](int depth) { seen.push_back(10 + depth); });
    event.Raise(0);
    // Raise(0) logs 0, the nested Raise(1) logs 1 and 11, then the outer raise goes on to the
    // other handler with 10.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 11, 10}));
    seen.clear();
    event.Raise(5);
    // Only the other handler is left: 10 + 5.
    EXPECT_EQ(seen, (std::vector<int>{15}));
}
