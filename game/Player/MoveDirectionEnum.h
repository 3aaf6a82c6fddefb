/*
 * Defines the direction values with fixed numbers running clockwise from Up, and pairs them with
 * their text names through engine::EnumNames.
 */
#pragma once
// The four ways the joystick can point, and none.
#include "engine/core/FieldVisitor.h"

#include <cstdint>
#include <utility>

namespace game {

enum class MoveDirectionEnum : int32_t {
    None = 0,
    Up = 1,
    Right = 2,
    Down = 3,
    Left = 4,
};

}  // namespace game

template <>
struct engine::EnumNames<game::MoveDirectionEnum> {
    // Written out by hand, not derived from the enum: a new direction needs its own row here.
    static constexpr std::pair<game::MoveDirectionEnum, const char*> table[] = {
        {game::MoveDirectionEnum::None, "None"}, {game::MoveDirectionEnum::Up, "Up"},
        {game::MoveDirectionEnum::Right, "Right"}, {game::MoveDirectionEnum::Down, "Down"},
        {game::MoveDirectionEnum::Left, "Left"},
    };
};
