/*
 * Shows selection purely by tinting the icon; no selected flag is kept, so whoever selects one tab
 * must deselect the others.
 */
#include "game/UI/Tab.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Tab);

void Tab::VisitFields(engine::FieldVisitor& v) {
    v.Field("Button", Button);
    v.Field("Icon", Icon);
    v.Field("selectedColor", selectedColor);
    v.Field("deselectedColor", deselectedColor);
}

void Tab::Select() { Icon->color = selectedColor; }

void Tab::Deselect() { Icon->color = deselectedColor; }

}  // namespace game
