#pragma once
// Easing curves of the tweens, by the names scenes use ("OutBounce"). Curves come from tweeny.
// OutQuad is the default of every tween but the shake, which runs linearly.
#include "engine/core/FieldVisitor.h"

#include <utility>

namespace engine {

enum class Ease { Linear, OutQuad, OutCubic, InOutCubic, OutBounce };

// The eased progress for a progress t in [0, 1]; exactly 0 at 0 and exactly 1 at 1.
float EaseValue(Ease ease, float t);

template <>
struct EnumNames<Ease> {
    static constexpr std::pair<Ease, const char*> table[] = {
        {Ease::Linear, "Linear"},         {Ease::OutQuad, "OutQuad"},     {Ease::OutCubic, "OutCubic"},
        {Ease::InOutCubic, "InOutCubic"}, {Ease::OutBounce, "OutBounce"},
    };
};

}  // namespace engine
