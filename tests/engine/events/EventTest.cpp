#include "engine/events/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

// A receiver whose member handlers write into a shared list.
class Listener {
public:
    Listener(std::string name, std::vector<std::string>& calls) : _name(std::move(name)), _calls(calls) {}
    void OnValue(int value) { _calls.push_back(_name + ".OnValue(" + std::to_string(value) + ")"); }
    void OnOther(int value) { _calls.push_back(_name + ".OnOther(" + std::to_string(value) + ")"); }

private:
    std::string _name;
    std::vector<std::string>& _calls;
};

class EventTest : public ::testing::Test {
protected:
    std::vector<std::string> calls;
    Event<int> event;
    Listener a{"a", calls};
    Listener b{"b", calls};
};

TEST_F(EventTest, ARaiseCallsEveryHandlerInSubscriptionOrder) {
    event.Subscribe(&a, &Listener::OnValue);
    auto lambda = event.Subscribe([&](int v) { calls.push_back("lambda(" + std::to_string(v) + ")"); });
    event.Subscribe(&b, &Listener::OnValue);
    event.Raise(3);
    EXPECT_THAT(calls, ElementsAre("a.OnValue(3)", "lambda(3)", "b.OnValue(3)"));
    EXPECT_EQ(event.Count(), 3u);
}

TEST_F(EventTest, TheSameHandlerTwiceRunsTwiceAndUnsubscribingRemovesTheMostRecentOne) {
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&b, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnValue);
    event.Raise(1);
    EXPECT_THAT(calls, ElementsAre("a.OnValue(1)", "b.OnValue(1)", "a.OnValue(1)"));

    calls.clear();
    event.Unsubscribe(&a, &Listener::OnValue);
    event.Subscribe(&b, &Listener::OnOther);
    event.Raise(2);
    // The later "a" went; the earlier one keeps its place before "b".
    EXPECT_THAT(calls, ElementsAre("a.OnValue(2)", "b.OnValue(2)", "b.OnOther(2)"));
}

TEST_F(EventTest, UnsubscribingAnAbsentHandlerDoesNothing) {
    event.Subscribe(&a, &Listener::OnValue);
    event.Unsubscribe(&b, &Listener::OnValue);  // another receiver
    event.Unsubscribe(&a, &Listener::OnOther);  // another member
    event.Raise(5);
    EXPECT_THAT(calls, ElementsAre("a.OnValue(5)"));
    event.Unsubscribe(&a, &Listener::OnValue);
    event.Unsubscribe(&a, &Listener::OnValue);
    event.Raise(6);
    EXPECT_THAT(calls, ElementsAre("a.OnValue(5)"));
    EXPECT_TRUE(event.Empty());
}

// "Remove, then add" keeps a handler subscribed exactly once.
TEST_F(EventTest, RemoveThenAddKeepsOneSubscription) {
    for (int i = 0; i < 3; ++i) {
        event.Unsubscribe(&a, &Listener::OnValue);
        event.Subscribe(&a, &Listener::OnValue);
    }
    event.Raise(7);
    EXPECT_THAT(calls, ElementsAre("a.OnValue(7)"));
}

// A raise calls the handlers subscribed when it began; changes during it count from the next raise.
TEST_F(EventTest, HandlersAddedOrRemovedDuringARaiseTakeEffectFromTheNextOne) {
    Subscription added;
    auto first = event.Subscribe([&](int v) {
        calls.push_back("first(" + std::to_string(v) + ")");
        event.Unsubscribe(&b, &Listener::OnValue);
        if (!added.Active()) added = event.Subscribe([&](int w) { calls.push_back("added(" + std::to_string(w) + ")"); });
    });
    event.Subscribe(&b, &Listener::OnValue);
    event.Raise(1);
    EXPECT_THAT(calls, ElementsAre("first(1)", "b.OnValue(1)"));
    calls.clear();
    event.Raise(2);
    EXPECT_THAT(calls, ElementsAre("first(2)", "added(2)"));
}

// A plain object that listens through a Subscription it holds, and names itself in the calls it gets.
class Subscriber {
public:
    Subscriber(Event<int>& event, std::string name, std::vector<std::string>& calls)
        : _name(std::move(name)), _calls(calls) {
        subscription = event.Subscribe([this](int) { _calls.push_back(_name); });
    }
    Subscription subscription;

private:
    std::string _name;
    std::vector<std::string>& _calls;
};

// A subscriber freed by an earlier handler of the same raise is not called by it; one that only resets its
// subscription still lives, and hears this raise as the C# rules say.
TEST_F(EventTest, ASubscriberFreedDuringARaiseIsNotCalledByIt) {
    struct Case {
        const char* name;
        bool freeIt;  // else reset its subscription
        std::vector<std::string> firstRaise;
    };
    const Case cases[] = {
        {"freed", true, {"first", "last"}},
        {"subscription reset", false, {"first", "second", "last"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Event<int> raised;
        std::vector<std::string> heard;
        std::unique_ptr<Subscriber> second;
        auto first = raised.Subscribe([&](int) {
            heard.push_back("first");
            if (!second) return;
            if (c.freeIt) {
                second.reset();
            } else {
                second->subscription.Reset();
            }
        });
        second = std::make_unique<Subscriber>(raised, "second", heard);
        Subscriber last(raised, "last", heard);
        raised.Raise(1);
        EXPECT_EQ(heard, c.firstRaise);
        heard.clear();
        raised.Raise(2);
        EXPECT_THAT(heard, ElementsAre("first", "last"));
    }
}

TEST_F(EventTest, AThrowingHandlerEndsTheRaiseAndReachesTheRaiser) {
    event.Subscribe(&a, &Listener::OnValue);
    auto thrower = event.Subscribe([](int) { throw std::runtime_error("handler failed"); });
    event.Subscribe(&b, &Listener::OnValue);
    EXPECT_THROW(event.Raise(4), std::runtime_error);
    EXPECT_THAT(calls, ElementsAre("a.OnValue(4)"));
}

TEST_F(EventTest, ASubscriptionRemovesItsOwnHandlerWhenItGoes) {
    auto counter = std::make_shared<int>(0);
    auto first = event.Subscribe([counter](int) { ++*counter; });
    {
        auto second = event.Subscribe([counter](int) { *counter += 10; });
        event.Raise(0);
        EXPECT_EQ(*counter, 11);
    }
    event.Raise(0);
    EXPECT_EQ(*counter, 12);

    // Moving keeps one live subscription; Reset removes it.
    Subscription moved = std::move(first);
    EXPECT_FALSE(first.Active());  // NOLINT: reading a moved-from subscription is defined
    EXPECT_TRUE(moved.Active());
    moved.Reset();
    event.Raise(0);
    EXPECT_EQ(*counter, 12);
    EXPECT_TRUE(event.Empty());
}

TEST_F(EventTest, TwoEqualLambdaSubscriptionsAreRemovedOneByOne) {
    auto handler = [&](int v) { calls.push_back("h" + std::to_string(v)); };
    auto one = event.Subscribe(handler);
    auto two = event.Subscribe(handler);
    one.Reset();
    event.Raise(1);
    EXPECT_THAT(calls, ElementsAre("h1"));
}

class Base {
public:
    virtual ~Base() = default;
    int base = 0;
};

// The listener part sits after another base, so a Listener* differs from the object's own address.
class Both : public Base, public Listener {
public:
    using Listener::Listener;
};

TEST_F(EventTest, AReceiverIsTheSameThroughAnyOfItsBaseTypes) {
    Both both("both", calls);
    ASSERT_NE(static_cast<void*>(&both), static_cast<void*>(static_cast<Listener*>(&both)));
    event.Subscribe(&both, &Listener::OnValue);
    event.Unsubscribe(static_cast<Listener*>(&both), &Listener::OnValue);
    event.Raise(1);
    EXPECT_THAT(calls, ::testing::IsEmpty());
}

TEST(EventLifetimeTest, ASubscriptionOutlivingItsEventIsHarmless) {
    Subscription survivor;
    {
        Event<> event;
        survivor = event.Subscribe([] {});
    }
    EXPECT_TRUE(survivor.Active());
    survivor.Reset();  // the event is gone: nothing to remove, nothing to crash on
    EXPECT_FALSE(survivor.Active());
}

TEST(EventLifetimeTest, ClearDropsEveryHandler) {
    Event<const std::string&> event;
    std::vector<std::string> seen;
    auto sub = event.Subscribe([&](const std::string& s) { seen.push_back(s); });
    event.Raise("x");
    event.Clear();
    event.Raise("y");
    EXPECT_THAT(seen, ElementsAre("x"));
    sub.Reset();
    EXPECT_THAT(seen, ElementsAre("x"));
}

}  // namespace
}  // namespace engine
