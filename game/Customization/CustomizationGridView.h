#pragma once
// One grid of the shop, filled once when first created: a copy of the tile template per catalogue item, hats
// when the template carries the hat kind, then skins when it carries the skin kind, in the catalogue's order.
// An item without a view model gets no tile (a warning names it).
#include "game/Customization/CustomizationItemView.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace game {

class CustomizationGridView final : public engine::Component {
public:
    engine::Handle<CustomizationItemView> itemTemplate;
    engine::Handle<engine::Transform> container;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace game
