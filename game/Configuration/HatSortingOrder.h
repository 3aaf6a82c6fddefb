#pragma once
// Whether a hat is drawn behind or in front of the character.
#include "engine/core/FieldVisitor.h"

#include <cstdint>
#include <utility>

namespace game {

enum class HatSortingOrder : int32_t {
    Behind = 0,
    Front = 1,
};

}  // namespace game

template <>
struct engine::EnumNames<game::HatSortingOrder> {
    static constexpr std::pair<game::HatSortingOrder, const char*> table[] = {
        {game::HatSortingOrder::Behind, "Behind"},
        {game::HatSortingOrder::Front, "Front"},
    };
};
