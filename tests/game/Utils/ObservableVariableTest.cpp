/*
 * Checks when an ObservableVariable raises ValueChanged and what its handlers see. SetValue
 * compares the new value with the stored one, returns quietly when they are equal, and otherwise
 * stores it before calling the handlers in subscription order with the old and the new value. The
 * tests cover the meaning of "equal" for several types, then handlers that unsubscribe, set the
 * value again or throw during a raise. The last concern is cost: setting an equal value must not
 * allocate.
 */
#include "game/Utils/ObservableVariable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

// Keeps a copy of every old and new pair it is called with, so a test can check both the number of
// raises and their contents.
template <class T>
struct Recorder {
    std::vector<std::pair<T, T>> calls;
    void OnValueChanged(const T& oldValue, const T& newValue) { calls.emplace_back(oldValue, newValue); }
};

TEST(ObservableVariable, ConstructionRaisesNothingAndEqualValuesAreIgnored) {
    ObservableVariable<int> value(5);
    Recorder<int> recorder;
    value.ValueChanged.Subscribe(&recorder, &Recorder<int>::OnValueChanged);

    value.SetValue(5);
    EXPECT_TRUE(recorder.calls.empty());

    value.SetValue(7);
    value.SetValue(7);
    // Two calls to SetValue(7) give one raise, as the second finds 7 already stored. ASSERT guards
    // the calls[0] below.
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0], std::make_pair(5, 7));
    EXPECT_EQ(value.Value(), 7);
}

TEST(ObservableVariable, HandlerSeesTheNewValueStored) {
    ObservableVariable<bool> flag(false);
    bool seen = false;
    // Reads the variable itself and not the argument, which shows that the value is stored before
    // handlers run.
    auto subscription = flag.ValueChanged.Subscribe([&](const bool&, const bool&) { seen = flag.Value(); });
    flag.SetValue(true);
    EXPECT_TRUE(seen);
}

TEST(ObservableVariable, MissingAndEmptyStringsDiffer) {
    ObservableVariable<std::optional<std::string>> text(std::nullopt);
    Recorder<std::optional<std::string>> recorder;
    text.ValueChanged.Subscribe(&recorder, &Recorder<std::optional<std::string>>::OnValueChanged);

    // Going from no string to an empty string is a change. The same call again is not.
    text.SetValue(std::string());
    text.SetValue(std::string());
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].first, std::nullopt);
    EXPECT_EQ(recorder.calls[0].second, std::optional<std::string>(""));

    text.SetValue(std::string("Hat"));
    text.SetValue(std::string("hat"));  // ordinal, case-sensitive
    // Three raises in total: none to "", "" to "Hat", and "Hat" to "hat".
    EXPECT_EQ(recorder.calls.size(), 3u);
}

TEST(ObservableVariable, FloatEqualityTreatsSignedZerosAndNaNsAsEqual) {
    ObservableVariable<float> zero(0.0f);
    ObservableVariable<float> nan(std::numeric_limits<float>::quiet_NaN());
    int raises = 0;
    auto a = zero.ValueChanged.Subscribe([&](const float&, const float&) { ++raises; });
    auto b = nan.ValueChanged.Subscribe([&](const float&, const float&) { ++raises; });

    zero.SetValue(-0.0f);
    // NaN == NaN is false, so a plain == would raise here on every set. The comparison has to
    // treat two NaNs as equal, while still seeing the step from NaN to 1 as a change.
    nan.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(raises, 0);

    nan.SetValue(1.0f);
    EXPECT_EQ(raises, 1);
}

TEST(ObservableVariable, SharedObjectsCompareByIdentity) {
    struct Market {
        int type = 2;
    };
    auto first = std::make_shared<Market>();
    // Same contents as first but another object. Setting it raises because the pointers are
    // compared, not what they point to.
    auto twin = std::make_shared<Market>();
    ObservableVariable<std::shared_ptr<Market>> current(first);
    int raises = 0;
    auto subscription =
        current.ValueChanged.Subscribe([&](const std::shared_ptr<Market>&, const std::shared_ptr<Market>&) { ++raises; });

    current.SetValue(first);
    EXPECT_EQ(raises, 0);
    current.SetValue(twin);
    EXPECT_EQ(raises, 1);
}

TEST(ObservableVariable, AHandlerSubscribedTwiceRunsTwiceUntilUnsubscribed) {
    ObservableVariable<int> value(0);
    Recorder<int> recorder;
    value.ValueChanged.Subscribe(&recorder, &Recorder<int>::OnValueChanged);
    value.ValueChanged.Subscribe(&recorder, &Recorder<int>::OnValueChanged);

    value.SetValue(1);
    EXPECT_EQ(recorder.calls.size(), 2u);
    // Removes one of the two registrations, not both: the next change adds one call, 2 + 1 = 3.
    value.ValueChanged.Unsubscribe(&recorder, &Recorder<int>::OnValueChanged);
    value.SetValue(2);
    EXPECT_EQ(recorder.calls.size(), 3u);
    value.ValueChanged.Unsubscribe(&recorder, &Recorder<int>::OnValueChanged);
    value.ValueChanged.Unsubscribe(&recorder, &Recorder<int>::OnValueChanged);  // absent: nothing happens
    value.SetValue(3);
    EXPECT_EQ(recorder.calls.size(), 3u);
}

// Unsubscribes itself from inside its own call, which changes the handler list while a raise is
// walking it.
struct SelfRemover {
    ObservableVariable<int>* observable = nullptr;
    int calls = 0;
    void OnValueChanged(const int&, const int&) {
        ++calls;
        observable->ValueChanged.Unsubscribe(this, &SelfRemover::OnValueChanged);
    }
};

TEST(ObservableVariable, AHandlerRemovingItselfLetsTheRestOfTheRaiseRun) {
    ObservableVariable<int> value(0);
    SelfRemover remover{&value};
    Recorder<int> after;
    value.ValueChanged.Subscribe(&remover, &SelfRemover::OnValueChanged);
    value.ValueChanged.Subscribe(&after, &Recorder<int>::OnValueChanged);

    // In this raise remover runs and removes itself, and after must still get its turn. In the
    // next raise only after is left.
    value.SetValue(1);
    value.SetValue(2);
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(after.calls.size(), 2u);
}

TEST(ObservableVariable, NestedChangeCompletesFirstAndLaterHandlersKeepTheOuterPair) {
    ObservableVariable<int> value(0);
    std::vector<std::pair<int, int>> order;
    auto first = value.ValueChanged.Subscribe([&](const int& oldValue, const int& newValue) {
        order.emplace_back(oldValue, newValue);
        // The condition ends the recursion: the nested raise carries 2 and so doesn't set the
        // value again.
        if (newValue == 1) value.SetValue(2);
    });
    // Multiplies by ten so that its entries can be told apart from those of the first handler.
    auto second = value.ValueChanged.Subscribe(
        [&](const int& oldValue, const int& newValue) { order.emplace_back(oldValue * 10, newValue * 10); });

    value.SetValue(1);
    // first(0,1) -> nested: first(1,2), second(1,2) -> then second of the outer raise with (0,1)
    std::vector<std::pair<int, int>> expected{{0, 1}, {1, 2}, {10, 20}, {0, 10}};
    EXPECT_EQ(order, expected);
    // The last call reported the pair (0, 1), yet the stored value is 2. A handler that needs the
    // current value must read the variable.
    EXPECT_EQ(value.Value(), 2);
}

// Counts what strings of this type allocate.
template <class T>
struct CountingAllocator {
    using value_type = T;
    // Static, since strings carry their own copies of the allocator. Each T has its own counter,
    // so the test reads the one for char.
    static inline int allocations = 0;
    CountingAllocator() = default;
    template <class U>
    CountingAllocator(const CountingAllocator<U>&) {}  // NOLINT: rebinding, as allocators do
    T* allocate(size_t n) {
        ++allocations;
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, size_t n) { std::allocator<T>().deallocate(p, n); }
    // There is no state to compare, so all instances are equal and memory from one may be freed
    // through another.
    bool operator==(const CountingAllocator&) const = default;
};
using CountedString = std::basic_string<char, std::char_traits<char>, CountingAllocator<char>>;

TEST(ObservableVariable, SettingAnEqualValueAllocatesNothing) {
    // The text has to be too long for the buffer inside the string object. A short one would be
    // copied without allocating, and the counter would miss it.
    ObservableVariable<std::optional<CountedString>> hat(CountedString("a hat whose id is longer than a short string"));
    auto subscription = hat.ValueChanged.Subscribe(
        [](const std::optional<CountedString>&, const std::optional<CountedString>&) {});
    const std::optional<CountedString> same = CountedString("a hat whose id is longer than a short string");
    const std::optional<CountedString> other = CountedString("another hat whose id is longer than a short one");

    // Taken after both arguments are built, so their own allocations are not counted.
    int before = CountingAllocator<char>::allocations;
    hat.SetValue(same);
    EXPECT_EQ(CountingAllocator<char>::allocations, before);
    hat.SetValue(other);  // a change copies, which the counter sees
    EXPECT_GT(CountingAllocator<char>::allocations, before);
}

TEST(ObservableVariable, AFailingHandlerEndsTheRaiseButTheValueStays) {
    ObservableVariable<int> value(0);
    int laterCalls = 0;
    auto failing = value.ValueChanged.Subscribe([](const int&, const int&) { throw std::runtime_error("boom"); });
    auto later = value.ValueChanged.Subscribe([&](const int&, const int&) { ++laterCalls; });

    // The exception leaves through SetValue. The value was stored before the raise and is not
    // restored, and handlers after the failing one are not called.
    EXPECT_THROW(value.SetValue(4), std::runtime_error);
    EXPECT_EQ(value.Value(), 4);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_NO_THROW(value.SetValue(4));  // equal now: nothing raised
}

}  // namespace
}  // namespace game
