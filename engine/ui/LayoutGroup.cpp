/*
 * Holds the measuring shared by the layout groups: which children take part, how long each is, and
 * what the padding leaves. FitOwnSize asks the derived group for its PreferredExtent, which may
 * measure nested groups through ChildExtent, and stores the result in the group's own sizeDelta.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/UiParts.h"

namespace engine {

void LayoutGroup::Padding::VisitFields(FieldVisitor& v) {
    v.Field("left", left);
    v.Field("right", right);
    v.Field("top", top);
    v.Field("bottom", bottom);
}

void LayoutGroup::VisitFields(FieldVisitor& v) {
    v.Field("padding", padding);
    v.Field("childAlignment", childAlignment);
    v.Field("fitContent", fitContent);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform()->Children()) {
        GameObject* go = child->gameObject();
        // Tests the child's own active flag, so an inactive ancestor does not empty the list.
        if (!go->ActiveSelf() || go->IsDestroyed()) continue;
        if (auto* rt = UiParts::RectOf(*go)) out.push_back(rt);
    }
    return out;
}

float LayoutGroup::ChildExtent(const RectTransform& child, int axis, const RectF& groupRect) {
    RectF rect = child.LayoutRectIn(groupRect);
    // The walk fits a nested group only when it reaches it, after this group has arranged its
    // children, so its current size may be out of date and its content is measured instead.
    const LayoutGroup* nested = UiParts::LayoutOf(*child.gameObject());
    if (nested && nested->Enabled() && nested->fitContent && nested->FitAxis() == axis)
        return nested->PreferredExtent(rect);
    return axis == 0 ? rect.width : rect.height;
}

RectF LayoutGroup::Inner(const RectF& rect) const {
    return {rect.x + padding.left, rect.y + padding.bottom, rect.width - padding.left - padding.right,
            rect.height - padding.top - padding.bottom};
}

void LayoutGroup::FitOwnSize(RectTransform& own, const RectF& parentLayout) const {
    RectF rect = own.LayoutRectIn(parentLayout);
    float extent = PreferredExtent(rect);
    int axis = FitAxis();
    // sizeDelta holds only what exceeds the anchor span: anchors 0 to 1 in a parent 400 wide and
    // an extent of 500 give 100, while an extent of 300 gives -100.
    float span = axis == 0 ? parentLayout.width * (own.anchorMax.x - own.anchorMin.x)
                           : parentLayout.height * (own.anchorMax.y - own.anchorMin.y);
    (axis == 0 ? own.sizeDelta.x : own.sizeDelta.y) = extent - span;
}

}  // namespace engine
