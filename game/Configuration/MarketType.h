#pragma once
// The kind of a market: the key of market configurations, market records and market view models. The numbers
// are stored in saved games, so they never change.
#include "engine/core/FieldVisitor.h"

#include <cstdint>
#include <utility>

namespace game {

enum class MarketType : int32_t {
    BASE = 0,
    FruitOasis = 2,
    Pizzeria = 3,
    Bakery = 4,
    Market4 = 5,
    Market5 = 6,
    Market6 = 7,
};

}  // namespace game

template <>
struct engine::EnumNames<game::MarketType> {
    static constexpr std::pair<game::MarketType, const char*> table[] = {
        {game::MarketType::BASE, "BASE"},       {game::MarketType::FruitOasis, "FruitOasis"},
        {game::MarketType::Pizzeria, "Pizzeria"}, {game::MarketType::Bakery, "Bakery"},
        {game::MarketType::Market4, "Market4"}, {game::MarketType::Market5, "Market5"},
        {game::MarketType::Market6, "Market6"},
    };
};
