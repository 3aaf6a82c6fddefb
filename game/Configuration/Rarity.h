#pragma once
// The rarity of a cosmetic item; picks its frame in the shop.
#include "engine/core/FieldVisitor.h"

#include <cstdint>
#include <utility>

namespace game {

enum class Rarity : int32_t {
    Common = 0,
    Rare = 1,
    Epic = 2,
    Legendary = 3,
};

}  // namespace game

template <>
struct engine::EnumNames<game::Rarity> {
    static constexpr std::pair<game::Rarity, const char*> table[] = {
        {game::Rarity::Common, "Common"},
        {game::Rarity::Rare, "Rare"},
        {game::Rarity::Epic, "Epic"},
        {game::Rarity::Legendary, "Legendary"},
    };
};
