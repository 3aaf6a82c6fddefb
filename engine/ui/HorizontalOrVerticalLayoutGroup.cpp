/*
 * Measures and places children along one main axis, chosen by Axis(), and across it.
 * ArrangeChildren first collects every child's two sizes, because the total length must be known
 * before the block can be aligned, and then moves a cursor along the main axis. Sizes come from
 * ChildExtent unless force-expand sets them.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

float Along(const RectF& r, int axis) { return axis == 0 ? r.width : r.height; }

}  // namespace

void HorizontalOrVerticalLayoutGroup::VisitFields(FieldVisitor& v) {
    LayoutGroup::VisitFields(v);
    v.Field("spacing", spacing);
    v.Field("childForceExpandWidth", childForceExpandWidth);
    v.Field("childForceExpandHeight", childForceExpandHeight);
}

// Ignores force-expand and adds up the children's own sizes: three of 100 with spacing 10 and
// padding 5 at both ends need 330.
float HorizontalOrVerticalLayoutGroup::PreferredExtent(const RectF& rect) const {
    const int axis = Axis();
    auto children = LayoutChildren();
    float total = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    for (size_t i = 0; i < children.size(); ++i) {
        if (i > 0) total += spacing;
        total += ChildExtent(*children[i], axis, rect);
    }
    return total;
}

void HorizontalOrVerticalLayoutGroup::ArrangeChildren(const RectF& rect) {
    auto children = LayoutChildren();
    if (children.empty()) return;
    const int axis = Axis();
    const int cross = 1 - axis;
    const bool expandMain = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const bool expandCross = axis == 0 ? childForceExpandHeight : childForceExpandWidth;
    const RectF inner = Inner(rect);
    const float innerMain = Along(inner, axis);
    const float innerCross = Along(inner, cross);
    const float count = static_cast<float>(children.size());

    std::vector<float> main(children.size()), across(children.size());
    float total = spacing * (count - 1.0f);
    for (size_t i = 0; i < children.size(); ++i) {
        // An inner length of 320 with three children and spacing 10 gives each (320 - 20) / 3 =
        // 100. The total then equals the inner length, so alignment has no free space to share
        // out.
        main[i] = expandMain ? (innerMain - spacing * (count - 1.0f)) / count : ChildExtent(*children[i], axis, rect);
        across[i] = expandCross ? innerCross : ChildExtent(*children[i], cross, rect);
        total += main[i];
    }

    const float column = AlignmentFromLeft();
    const float row = AlignmentFromTop();
    if (axis == 0) {
        float x = inner.x + (innerMain - total) * column;
        for (size_t i = 0; i < children.size(); ++i) {
            // The alignment share counts from the top while y grows upwards, so it is inverted:
            // top alignment puts a child of 40 in a height of 100 at inner.y + 60.
            float y = inner.y + (innerCross - across[i]) * (1.0f - row);
            children[i]->SetLayoutRect({x, y, main[i], across[i]}, rect);
            x += main[i] + spacing;
        }
    } else {
        // The cursor is the upper edge of the next child and moves down, so each rect starts at
        // top - main[i].
        float top = inner.y + inner.height - (innerMain - total) * row;
        for (size_t i = 0; i < children.size(); ++i) {
            float x = inner.x + (innerCross - across[i]) * column;
            children[i]->SetLayoutRect({x, top - main[i], across[i], main[i]}, rect);
            top -= main[i] + spacing;
        }
    }
}

}  // namespace engine
