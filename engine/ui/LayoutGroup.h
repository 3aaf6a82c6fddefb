#pragma once
// Places the active children (those with a RectTransform) of its object inside its rect, less the padding.
// With fitContent the group also sizes its own rect along its layout axis to hold its children (a list whose
// rows are added at run time). The canvas applies groups every time it lays its tree out.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Renderer2D.h"

#include <vector>

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
        void VisitFields(FieldVisitor& v);
    };

    Padding padding;
    // Where the block of children sits when it does not fill the group.
    TextAlignment childAlignment = TextAlignment::TopLeft;
    bool fitContent = false;

    void VisitFields(FieldVisitor& v) override;

    // rect: the group's own rect, in layout units.
    virtual void ArrangeChildren(const RectF& rect) = 0;
    // 0 for a group that fits its width, 1 for its height.
    virtual int FitAxis() const = 0;
    // The size along FitAxis that holds every child, for a group of the given rect.
    virtual float PreferredExtent(const RectF& rect) const = 0;

    // With fitContent: sets the own size along FitAxis, given the rect the group is laid out in.
    void FitOwnSize(RectTransform& own, const RectF& parentLayout) const;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    // A child's size along an axis inside the group's rect, honouring a nested group that fits its content.
    static float ChildExtent(const RectTransform& child, int axis, const RectF& groupRect);
    RectF Inner(const RectF& rect) const;
    // Share of the free space that goes before the block of children: 0, 0.5 or 1, from the left and from the top.
    float AlignmentFromLeft() const { return static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f; }
    float AlignmentFromTop() const { return static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f; }
};

}  // namespace engine
