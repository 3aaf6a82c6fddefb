#pragma once
// Children in cells of one size, row by row from the top-left; constraintCount fixes the number of columns
// (0: as many as the width holds). With fitContent the group fits its height to its rows.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{};
    int constraintCount = 0;

    void VisitFields(FieldVisitor& v) override;
    void ArrangeChildren(const RectF& rect) override;
    int FitAxis() const override { return 1; }
    float PreferredExtent(const RectF& rect) const override;

private:
    int Columns(const RectF& inner, int children) const;
};

}  // namespace engine
