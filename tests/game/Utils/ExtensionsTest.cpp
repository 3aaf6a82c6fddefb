/*
 * Checks the static helpers of Extensions on plain collections and strings, then on components
 * placed in an engine. Each test runs on a fresh fixture whose two random sources have just been
 * reseeded. Tests of random picks draw many times and compare the set of results with everything
 * that could come up, so they check coverage and not one particular draw. The later tests build
 * their own Engine and use a small component declared midway as both search target and subject of
 * validation.
 */
#include "game/Utils/Extensions.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <ranges>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

class ExtensionsTest : public ::testing::Test {
protected:
    // Runs before each test, so draws made by one test do not shift the numbers of the next.
    void SetUp() override {
        Extensions::SharedRandom().Seed(1234);
        Extensions::KeyRandom().Seed(5678);
    }
};

TEST_F(ExtensionsTest, RandomElementOfEmptyAndSingleLists) {
    // An empty list gives a value-initialised element, 0 or an empty string, and does not throw.
    EXPECT_EQ(Extensions::GetRandomElement(std::vector<int>{}), 0);
    EXPECT_EQ(Extensions::GetRandomElement(std::vector<std::string>{}), "");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Extensions::GetRandomElement(std::vector<int>{7}), 7);
    // No element passes the predicate, so the result is the same 0 as for an empty list. Callers
    // can't tell it from a chosen 0.
    EXPECT_EQ(Extensions::GetRandomElement(std::vector<int>{1, 2, 3}, [](int v) { return v > 5; }), 0);
    EXPECT_EQ(Extensions::GetRandomElement(std::vector<int>{1, 2, 3}, [](int v) { return v == 2; }), 2);
}

TEST_F(ExtensionsTest, RandomElementOfAFilteredSequenceIsOneOfItsElements) {
    std::vector<int> values{1, 2, 3, 4, 5, 6};
    std::set<int> seen;
    // A filter view is passed straight in, so the helper has to work on a sequence without a known
    // size. With three candidates, 200 draws leave practically no chance of missing one.
    for (int i = 0; i < 200; ++i)
        seen.insert(Extensions::GetRandomElement(values | std::views::filter([](int v) { return v % 2 == 0; })));
    EXPECT_EQ(seen, (std::set<int>{2, 4, 6}));
}

TEST_F(ExtensionsTest, RandomElementsAreDistinctAndBoundedByTheSequence) {
    const std::vector<int> five{1, 2, 3, 4, 5};
    struct Case {
        int32_t count;
        size_t expected;
    };
    // The count is clamped at both ends: 7 out of five elements gives 5, and -2 gives none.
    for (const auto& c : {Case{3, 3}, Case{7, 5}, Case{0, 0}, Case{-2, 0}}) {
        auto chosen = Extensions::GetRandomElements(five, c.count);
        EXPECT_EQ(chosen.size(), c.expected) << c.count;
        // The source values are all different, so a set as large as the result proves that no
        // element was taken twice.
        EXPECT_EQ(std::set<int>(chosen.begin(), chosen.end()).size(), c.expected) << c.count;
        for (int v : chosen) EXPECT_NE(std::find(five.begin(), five.end(), v), five.end());
    }
}

TEST_F(ExtensionsTest, RandomElementsComeInEveryOrder) {
    std::set<std::vector<int>> orders;
    // Three elements have 3! = 6 orders. Seeing all six shows that the result doesn't keep the
    // order of the source.
    for (int i = 0; i < 300; ++i) orders.insert(Extensions::GetRandomElements(std::vector<int>{1, 2, 3}, 3));
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(ExtensionsTest, SeededSourcesRepeatTheirDraws) {
    Random a(42), b(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Next(1000), b.Next(1000));

    Random::SetProcessSeed(99);
    // Declaration order matters here: first and again are each the first source made after seeding
    // with 99, while second is the next one after again and so gets another stream.
    Random first;
    Random::SetProcessSeed(99);
    Random again;
    Random second;
    // Clears the process seed before the first draw. The two sources still agree below, so a
    // source is fixed when it is made and not when it is used.
    Random::SetProcessSeed(std::nullopt);
    EXPECT_EQ(first.NextUInt64(), again.NextUInt64());
    EXPECT_NE(again.NextUInt64(), second.NextUInt64());
}

TEST_F(ExtensionsTest, RangesOfTheRandomSource) {
    Random random(7);
    for (int i = 0; i < 500; ++i) {
        // Both ends can be drawn, unlike NextFloat below, whose upper end is excluded.
        int32_t inclusive = Extensions::NextInclusive(random, 3, 5);
        EXPECT_GE(inclusive, 3);
        EXPECT_LE(inclusive, 5);
        float f = random.NextFloat(0.5f, 2.0f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LT(f, 2.0f);
    }
    // An empty range returns its lower bound: 0 for Next(0) and 4 for Next(4, 4).
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(4, 4), 4);
}

TEST_F(ExtensionsTest, AddRangeStopsAtTheFirstSharedKeyKeepingEarlierPairs) {
    OrderedMap<std::string, int> target{{"b", 1}};
    OrderedMap<std::string, int> source{{"a", 10}, {"b", 20}, {"c", 30}};
    // The source is walked in insertion order: "a" is added, "b" collides and throws, and "c" is
    // never reached. Nothing is rolled back, so the target ends with two pairs and its own value
    // for "b".
    EXPECT_THROW(Extensions::AddRange(target, source), ArgumentError);
    EXPECT_EQ(target.Count(), 2u);
    EXPECT_EQ(target.At("a"), 10);
    EXPECT_EQ(target.At("b"), 1);
    EXPECT_FALSE(target.ContainsKey("c"));
}

TEST_F(ExtensionsTest, BytesToString) {
    struct Case {
        int64_t bytes;
        const char* text;
    };
    // At most one decimal is kept, and a zero decimal is dropped: 1075 / 1024 = 1.0498 gives
    // "1KB", while 1126 / 1024 = 1.0996 rounds up to "1.1KB". The megabyte case is exactly 5.25
    // and gives 5.2. The smallest int64_t is -2^63, or -8 * 2^60, and its magnitude doesn't fit
    // into int64_t, so it can't simply be negated.
    const Case cases[] = {
        {0, "0B"},          {1023, "1023B"},     {1536, "1.5KB"},  {-1536, "-1.5KB"},
        {1024, "1KB"},      {1075, "1KB"},       {1126, "1.1KB"},  {5 * 1024 * 1024 + 1024 * 1024 / 4, "5.2MB"},
        {std::numeric_limits<int64_t>::min(), "-8EB"},
    };
    for (const auto& c : cases) EXPECT_EQ(Extensions::BytesToString(c.bytes), c.text) << c.bytes;
}

TEST_F(ExtensionsTest, FirstCharToUpper) {
    EXPECT_EQ(Extensions::FirstCharToUpper(std::string("market")), "Market");
    // A missing string and an empty one are different errors: the first throws ArgumentNullError,
    // the second an ArgumentError naming the parameter.
    EXPECT_THROW(Extensions::FirstCharToUpper(std::nullopt), ArgumentNullError);
    try {
        Extensions::FirstCharToUpper(std::string());
        // FAIL() returns from the test instead of throwing, so the catch below can't swallow it.
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "input");
        EXPECT_STREQ(e.what(), "input cannot be empty (Parameter 'input')");
    }
}

TEST_F(ExtensionsTest, CollectionHelpers) {
    std::vector<std::string> words{"apple", "avocado", "banana", "blueberry", "cherry"};
    // The first word of each initial is kept, in source order, so "apple" wins over "avocado".
    EXPECT_EQ(Extensions::DistinctBy(words, [](const std::string& w) { return w[0]; }),
              (std::vector<std::string>{"apple", "banana", "cherry"}));

    EXPECT_EQ(Extensions::ToHashSetExtension(std::vector<int>{1, 2, 3}).size(), 3u);
    try {
        // A repeated item is an error here and is not silently merged, unlike in AddRange on a set
        // further down.
        Extensions::ToHashSetExtension(std::vector<int>{1, 2, 1});
        FAIL();
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "There are duplicated items in source");
    }

    OrderedMap<std::string, std::vector<int>> lists;
    // The result must be a reference into the map: the second call has to find the list that
    // already holds 1 for both numbers to end up in it.
    Extensions::GetOrCreate(lists, std::string("a")).push_back(1);
    Extensions::GetOrCreate(lists, std::string("a")).push_back(2);
    EXPECT_EQ(lists.At("a"), (std::vector<int>{1, 2}));

    const std::vector<int>* missing = nullptr;
    std::vector<int> empty;
    EXPECT_TRUE(Extensions::IsNullOrEmpty(missing));
    EXPECT_TRUE(Extensions::IsNullOrEmpty(&empty));
    EXPECT_FALSE(Extensions::IsNullOrEmpty(&words));

    std::unordered_set<int> set{1};
    // The 1 already in the set and the repeated 2 are both accepted, leaving 1, 2 and 3.
    Extensions::AddRange(set, std::vector<int>{1, 2, 2, 3});
    EXPECT_EQ(set.size(), 3u);

    // Sorting afterwards shows that the shuffle neither loses nor repeats elements. The shuffled
    // order itself is not checked.
    auto shuffled = Extensions::RandomizeList(std::vector<int>{1, 2, 3, 4, 5});
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(ExtensionsTest, RandomPairsOfADictionary) {
    OrderedMap<std::string, int> empty;
    // The default pair stands for "nothing to choose": an empty key and 0.
    EXPECT_EQ(Extensions::GetRandomElement(empty), (std::pair<std::string, int>{}));
    OrderedMap<std::string, int> map{{"a", 1}, {"b", 2}, {"c", 3}};
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) seen.insert(Extensions::GetRandomElement(map).first);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Extensions::GetRandomElements(map, 2).size(), 2u);
}

// ---- helpers on scene objects ---------------------------------------------------------------------------------

class Target final : public engine::Component {
public:
    // The names given here are the ones ValidateReferences prints, so renaming "other" changes the
    // message expected below.
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("other", other);
        v.Field("label", label);
    }
    engine::Handle<engine::GameObject> other;
    std::string label;
};
ENGINE_REGISTER_COMPONENT(Target);

TEST_F(ExtensionsTest, ClosestTargetBySquaredDistanceFirstOfEqualsWins) {
    engine::Engine engine;
    // Creates an object at the given position and returns its Target, so the tests can compare
    // component pointers directly.
    auto place = [](const char* name, engine::Vector3 at) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<Target>();
    };
    auto* from = engine::GameObject::Create("from");
    // Squared distances from the origin: left and right are both 4, deep is 1.5 * 1.5 = 2.25.
    Target* left = place("left", {-2, 0, 0});
    Target* right = place("right", {2, 0, 0});
    Target* deep = place("deep", {0, 0, 1.5f});  // z counts

    // The two are equally far away, so list order decides. The swapped list on the next line gives
    // the other one.
    EXPECT_EQ(Extensions::GetClosest(*from->transform(), std::vector<Target*>{left, right}), left);
    EXPECT_EQ(Extensions::GetClosest(*from->transform(), std::vector<Target*>{right, left}), right);
    EXPECT_EQ(Extensions::GetClosest(*from->transform(), std::vector<Target*>{left, deep, right}), deep);
    Target* here = place("here", {0, 0, 0});
    EXPECT_EQ(Extensions::GetClosest(*from->transform(), std::vector<Target*>{left, here}), here);
    // With no candidates the result is null, so callers have to check it.
    EXPECT_EQ(Extensions::GetClosest(*from->transform(), std::vector<Target*>{}), nullptr);
}

TEST_F(ExtensionsTest, ValidateReferencesLogsEveryEmptyReference) {
    engine::Engine engine;
    engine::LogCapture log;
    auto* go = engine::GameObject::Create("Shelf 1");
    auto* target = go->AddComponent<Target>();

    Extensions::ValidateReferences(*target);
    // Exactly one line is expected although label is empty too: only references are validated, not
    // strings. ASSERT stops the test here, so Records()[0] is not read from an empty log.
    ASSERT_EQ(log.Lines(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "Missing reference found '<b>other</b>' in <b>Shelf 1</b>: Do you forgot to assign it to the "
                  "inspector?"}));
    // The record points at the component and not at the game object that owns it.
    EXPECT_EQ(log.Records()[0].context, target);

    // Drops the first error so that the count below covers only the second validation.
    log.Clear();
    target->other = go;
    Extensions::ValidateReferences(*target);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace game
