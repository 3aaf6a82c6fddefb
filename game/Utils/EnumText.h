#pragma once
// Names of enumeration values, from the one table each game enum gives engine::EnumNames<E> (the same table
// the scene fields use). Used for JSON keys, messages, logs and analytics parameters.
#include "engine/core/FieldVisitor.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

template <class E>
std::optional<std::string_view> TryGetEnumName(E value) {
    for (const auto& [entry, name] : engine::EnumNames<E>::table)
        if (entry == value) return std::string_view(name);
    return std::nullopt;
}

// The value's name, or its number when it has none (how the game prints an enum).
template <class E>
std::string EnumToString(E value) {
    if (auto name = TryGetEnumName(value)) return std::string(*name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

template <class E>
std::optional<E> TryParseEnumName(std::string_view name) {
    for (const auto& [entry, text] : engine::EnumNames<E>::table)
        if (name == text) return entry;
    return std::nullopt;
}

// A name of a value, or a whole number in decimal that fits the underlying type (dictionary keys in JSON).
template <class E>
std::optional<E> TryParseEnumNameOrNumber(std::string_view text) {
    if (auto named = TryParseEnumName<E>(text)) return named;
    using Underlying = std::underlying_type_t<E>;
    Underlying number{};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last || text.empty()) return std::nullopt;
    return static_cast<E>(number);
}

}  // namespace game
