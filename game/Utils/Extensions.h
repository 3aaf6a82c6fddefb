#pragma once
// Random choices among lists, the closest-target search and dictionary merging, plus a few general helpers of
// the same library. One shared random source serves the helpers that say so; tests seed it through
// SharedRandom(). The 128-bit ordering keys come from a second source, independent of the first.
#include "game/Utils/Exceptions.h"
#include "game/Utils/OrderedMap.h"
#include "game/Utils/Random.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <type_traits>
#include <optional>
#include <ranges>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace game {

template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V>
struct IsOrderedMap<OrderedMap<K, V>> : std::true_type {};

class Extensions {
public:
    static Random& SharedRandom();
    static Random& KeyRandom();

    // ---- helpers the game calls -------------------------------------------------------------------------------

    // A uniformly random element; the empty value of T for an empty list.
    template <class T>
    static T GetRandomElement(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<size_t>(SharedRandom().Next(static_cast<int32_t>(list.size())))];
    }

    // Counts the sequence, then walks it again to the drawn index (a filtered view is evaluated twice).
    template <std::ranges::forward_range R>
        requires(!IsOrderedMap<std::remove_cvref_t<R>>::value)
    static std::ranges::range_value_t<R> GetRandomElement(R&& sequence) {
        auto count = std::ranges::distance(sequence);
        if (count == 0) return std::ranges::range_value_t<R>{};
        auto index = SharedRandom().Next(static_cast<int32_t>(count));
        return *std::ranges::next(std::ranges::begin(sequence), index);
    }

    template <class T, class Predicate>
    static T GetRandomElement(const std::vector<T>& list, Predicate&& predicate) {
        std::vector<T> matching;
        for (const auto& element : list)
            if (predicate(element)) matching.push_back(element);
        return GetRandomElement(matching);
    }

    // elementsCount distinct elements in uniformly random order (all of them when there are fewer); also the
    // random pairs of a dictionary.
    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> GetRandomElements(R&& sequence, int32_t elementsCount) {
        using T = std::ranges::range_value_t<R>;
        std::vector<std::pair<Key128, T>> keyed;
        for (auto&& element : sequence) keyed.emplace_back(NewKey(), element);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> chosen;
        size_t take = elementsCount <= 0 ? 0 : std::min(keyed.size(), static_cast<size_t>(elementsCount));
        chosen.reserve(take);
        for (size_t i = 0; i < take; ++i) chosen.push_back(std::move(keyed[i].second));
        return chosen;
    }

    // The target closest to from by squared distance; the first of equally close ones wins; null for none.
    template <std::ranges::input_range R>
    static std::ranges::range_value_t<R> GetClosest(const engine::Transform& from, R&& targets) {
        std::ranges::range_value_t<R> closest{};
        float best = FLT_MAX;
        engine::Vector3 origin = from.Position();
        for (auto&& target : targets) {
            float distance = (target->transform()->Position() - origin).SqrMagnitude();
            if (distance < best) {
                best = distance;
                closest = target;
            }
        }
        return closest;
    }

    // Adds every pair of source in order; a key already in target throws, leaving the earlier pairs added.
    template <class K, class VTarget, class VSource>
    static void AddRange(OrderedMap<K, VTarget>& target, const OrderedMap<K, VSource>& source) {
        for (const auto& [key, value] : source) target.Add(key, VTarget(value));
    }

    // ---- general helpers of the library ---------------------------------------------------------------------

    static int32_t NextInclusive(Random& random, int32_t minValue, int32_t maxValue) {
        return random.NextInclusive(minValue, maxValue);
    }
    static std::string FirstCharToUpper(const std::optional<std::string>& input);
    // "1.5KB": the magnitude in the largest unit of 1024 that keeps it at least 1, one decimal, halves to even.
    static std::string BytesToString(int64_t byteCount);
    // Logs every scene field of the component that holds nothing.
    static void ValidateReferences(engine::Component& component);

    // A new list in random order, keyed by the shared source.
    template <class T>
    static std::vector<T> RandomizeList(const std::vector<T>& list) {
        std::vector<std::pair<int32_t, T>> keyed;
        keyed.reserve(list.size());
        for (const auto& element : list) keyed.emplace_back(SharedRandom().NextNonNegative(), element);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> shuffled;
        shuffled.reserve(list.size());
        for (auto& [key, element] : keyed) shuffled.push_back(std::move(element));
        return shuffled;
    }

    // The elements whose key was not seen before, in order.
    template <std::ranges::input_range R, class KeySelector>
    static std::vector<std::ranges::range_value_t<R>> DistinctBy(R&& sequence, KeySelector&& keySelector) {
        using Key = std::decay_t<std::invoke_result_t<KeySelector, const std::ranges::range_value_t<R>&>>;
        std::unordered_set<Key> seen;
        std::vector<std::ranges::range_value_t<R>> distinct;
        for (auto&& element : sequence)
            if (seen.insert(keySelector(element)).second) distinct.push_back(element);
        return distinct;
    }

    template <std::ranges::input_range R>
    static std::unordered_set<std::ranges::range_value_t<R>> ToHashSetExtension(R&& sequence) {
        std::unordered_set<std::ranges::range_value_t<R>> set;
        for (auto&& element : sequence)
            if (!set.insert(element).second) throw GameError("There are duplicated items in source");
        return set;
    }

    template <class K, class V>
    static V& GetOrCreate(OrderedMap<K, V>& map, const K& key) {
        if (V* existing = map.Find(key)) return *existing;
        map.Add(key, V{});
        return map.At(key);
    }

    template <class Container>
    static bool IsNullOrEmpty(const Container* sequence) {
        return sequence == nullptr || std::ranges::empty(*sequence);
    }

    template <class T, std::ranges::input_range R>
    static void AddRange(std::unordered_set<T>& set, R&& sequence) {
        for (auto&& element : sequence) set.insert(element);
    }

    // A uniformly random pair (the first after ordering by fresh keys); the empty pair for an empty map.
    template <class K, class V>
    static std::pair<K, V> GetRandomElement(const OrderedMap<K, V>& map) {
        auto chosen = GetRandomElements(map, 1);
        return chosen.empty() ? std::pair<K, V>{} : chosen.front();
    }

private:
    using Key128 = std::pair<uint64_t, uint64_t>;
    static Key128 NewKey() { return {KeyRandom().NextUInt64(), KeyRandom().NextUInt64()}; }
};

}  // namespace game
