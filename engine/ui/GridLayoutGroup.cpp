/*
 * Works out a column count, derives the rows from it and places equal cells from the top-left of
 * an aligned block. PreferredExtent and ArrangeChildren share Columns and the same rounding, so a
 * fitted height matches the rows that are then placed.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(GridLayoutGroup);

void GridLayoutGroup::VisitFields(FieldVisitor& v) {
    LayoutGroup::VisitFields(v);
    v.Field("cellSize", cellSize);
    v.Field("spacing", spacing);
    v.Field("constraintCount", constraintCount);
}

// One spacing is added to the width because the last column has none after it: width 320, cells of
// 100 and spacing 10 give 330 / 110 = 3. A pitch of zero or less puts all children in one row. The
// clamp keeps the divisor in the callers at 1 or more.
int GridLayoutGroup::Columns(const RectF& inner, int children) const {
    int columns = constraintCount;
    if (columns <= 0) {
        float pitch = cellSize.x + spacing.x;
        columns = pitch > 0.0f ? static_cast<int>(std::floor((inner.width + spacing.x) / pitch)) : children;
    }
    return std::clamp(columns, 1, std::max(children, 1));
}

float GridLayoutGroup::PreferredExtent(const RectF& rect) const {
    int children = static_cast<int>(LayoutChildren().size());
    float padded = padding.top + padding.bottom;
    if (children == 0) return padded;
    int columns = Columns(Inner(rect), children);
    // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows.
    int rows = (children + columns - 1) / columns;
    return padded + static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
}

void GridLayoutGroup::ArrangeChildren(const RectF& rect) {
    auto children = LayoutChildren();
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    const RectF inner = Inner(rect);
    const int columns = Columns(inner, count);
    const int rows = (count + columns - 1) / columns;
    const float blockWidth = static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    const float blockHeight = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    const float left = inner.x + (inner.width - blockWidth) * AlignmentFromLeft();
    const float top = inner.y + inner.height - (inner.height - blockHeight) * AlignmentFromTop();
    for (int i = 0; i < count; ++i) {
        float x = left + static_cast<float>(i % columns) * (cellSize.x + spacing.x);
        // Y grows upwards and a rect starts at its bottom edge, hence the extra cell height. With
        // 3 columns, cells of 100 and spacing 10, child 4 lands at left + 110, top - 210.
        float y = top - static_cast<float>(i / columns) * (cellSize.y + spacing.y) - cellSize.y;
        children[static_cast<size_t>(i)]->SetLayoutRect({x, y, cellSize.x, cellSize.y}, rect);
    }
}

}  // namespace engine
