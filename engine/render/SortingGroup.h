#pragma once
// Makes the world renderers on its object and below draw as one piece: a character drawn from parts (legs, body,
// arms, ears, head, hat, the carried stack) sorts against the rest of the world by the group's sortingOrder and
// the group's own depth (its object's y), as a single renderer would. Inside the group the parts keep their own
// sortingOrder, equal ones in hierarchy order (parents first, then children in sibling order), so a stack of
// products drawn slot by slot overlaps upwards. A group inside a group is one piece of its parent group.
#include "engine/core/Component.h"

namespace engine {

class SortingGroup final : public Component {
public:
    int sortingOrder = 0;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
