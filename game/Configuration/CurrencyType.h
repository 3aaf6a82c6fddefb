#pragma once
// The game's currencies. All amounts are whole 32-bit numbers.
#include "engine/core/FieldVisitor.h"

#include <cstdint>
#include <utility>

namespace game {

enum class CurrencyType : int32_t {
    Money = 0,
    Gem = 1,
    Ticket = 2,
};

}  // namespace game

template <>
struct engine::EnumNames<game::CurrencyType> {
    static constexpr std::pair<game::CurrencyType, const char*> table[] = {
        {game::CurrencyType::Money, "Money"},
        {game::CurrencyType::Gem, "Gem"},
        {game::CurrencyType::Ticket, "Ticket"},
    };
};
