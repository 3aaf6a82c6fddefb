/*
 * Defines the kinds of bonus and the names that field data uses for them.
 */
#pragma once
// What a cosmetic item's bonus raises.
#include "engine/core/FieldVisitor.h"

#include <cstdint>
#include <utility>

namespace game {

enum class CustomizationItemStatType : int32_t {
    PlayerSpeed = 0,
    WorkersSpeed = 1,
    MachinesSpeed = 2,
};

}  // namespace game

template <>
struct engine::EnumNames<game::CustomizationItemStatType> {
    // A new kind needs a row here and a case in CustomizationExtensions::ToReadableString, which
    // would otherwise return an empty text for it.
    static constexpr std::pair<game::CustomizationItemStatType, const char*> table[] = {
        {game::CustomizationItemStatType::PlayerSpeed, "PlayerSpeed"},
        {game::CustomizationItemStatType::WorkersSpeed, "WorkersSpeed"},
        {game::CustomizationItemStatType::MachinesSpeed, "MachinesSpeed"},
    };
};
