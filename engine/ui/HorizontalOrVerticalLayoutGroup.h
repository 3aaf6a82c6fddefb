#pragma once
// Children in a row (left to right) or a column (top to bottom), with spacing between them.
// childForceExpand on the layout axis shares the inner length equally among the children; across it, it gives
// every child the full inner width or height. Without it a child keeps its own size.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void VisitFields(FieldVisitor& v) override;
    void ArrangeChildren(const RectF& rect) override;
    int FitAxis() const override { return Axis(); }
    float PreferredExtent(const RectF& rect) const override;

protected:
    // 0: a row, 1: a column.
    virtual int Axis() const = 0;
};

}  // namespace engine
