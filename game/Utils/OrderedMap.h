#pragma once
// The game's dictionary: entries keep the order in which they were first added (configuration tables, save
// dictionaries and view-model maps all rely on it), with a hash index for lookups. Checked access throws the
// game's errors; nothing reads past the entries.
#include "game/Utils/EnumText.h"
#include "game/Utils/Exceptions.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// Text of a key in error messages.
template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_enum_v<K>) {
        return EnumToString(key);
    } else if constexpr (std::is_arithmetic_v<K>) {
        return std::to_string(key);
    } else {
        return std::string(key);
    }
}

template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const auto& entry : entries) Add(entry.first, entry.second);
    }

    size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    bool ContainsKey(const K& key) const { return _index.find(key) != _index.end(); }

    // The value under key, or null.
    V* Find(const K& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    V& At(const K& key) {
        if (V* value = Find(key)) return *value;
        throw KeyNotFoundError("The given key '" + KeyText(key) + "' was not present in the dictionary.");
    }
    const V& At(const K& key) const { return const_cast<OrderedMap*>(this)->At(key); }

    // A key already present is an error, as the game's dictionaries have it.
    void Add(K key, V value) {
        if (ContainsKey(key))
            throw ArgumentError("An item with the same key has already been added. Key: " + KeyText(key));
        _index.emplace(key, _entries.size());
        _entries.emplace_back(std::move(key), std::move(value));
    }
    // Adds, or replaces the value in place (the entry keeps its position).
    void Set(K key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return;
        }
        Add(std::move(key), std::move(value));
    }
    bool Remove(const K& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        size_t position = it->second;
        _index.erase(it);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (auto& [k, i] : _index)
            if (i > position) --i;
        return true;
    }
    void Clear() {
        _entries.clear();
        _index.clear();
    }

    // Entries in order. Keys must not be changed through these.
    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    const Entry& EntryAt(size_t position) const { return _entries.at(position); }

private:
    std::vector<Entry> _entries;
    std::unordered_map<K, size_t> _index;
};

}  // namespace game

// Authored dictionaries are JSON objects: a key is an enum value's name (or its number as text) or a string.
template <class K, class V>
struct engine::FieldCodec<game::OrderedMap<K, V>> {
    static void Read(const Json& j, game::OrderedMap<K, V>& map, FieldVisitor& visitor) {
        detail::ExpectType(j, j.is_object(), "an object");
        map.Clear();
        for (const auto& [text, item] : j.items()) {
            K key{};
            if constexpr (std::is_enum_v<K>) {
                auto parsed = game::TryParseEnumNameOrNumber<K>(text);
                if (!parsed) throw std::invalid_argument("unknown key '" + text + "'");
                key = *parsed;
            } else {
                key = text;
            }
            V value{};
            FieldCodec<V>::Read(item, value, visitor);
            map.Add(std::move(key), std::move(value));
        }
    }
    static Json Write(const game::OrderedMap<K, V>& map, FieldVisitor& visitor) {
        Json out = Json::object();
        for (const auto& [key, value] : map) out[game::KeyText(key)] = FieldCodec<V>::Write(value, visitor);
        return out;
    }
};
