#pragma once
#include "engine/core/FieldVisitor.h"
#include "engine/render/Renderer2D.h"

#include <algorithm>

namespace engine {

// The overlap of two rects; empty (zero size) when they do not meet.
inline RectF RectIntersection(const RectF& a, const RectF& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
