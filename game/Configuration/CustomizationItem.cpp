/*
 * Visits the fields common to cosmetic items and then, through the virtual VisitOwnFields, those
 * of the concrete class.
 */
#include "game/Configuration/CustomizationItem.h"

namespace game {

void CustomizationItem::VisitFields(engine::FieldVisitor& v) {
    v.Field("IsOwnedByDefault", IsOwnedByDefault);
    v.Field("Rarity", Rarity);
    v.Field("Icon", Icon);
    v.Field("Cost", Cost);
    v.Field("Stats", Stats);
    VisitOwnFields(v);
}

void CustomizationItem::Read(const engine::Json& json, const std::string& where) {
    engine::Json document = json;
    engine::FieldVisitor visitor(engine::FieldVisitor::Mode::Read, document, nullptr, where);
    VisitFields(visitor);
    // Has to follow the whole visit, or a hat's own SortingOrder would count as unknown.
    visitor.CheckNoUnknownFields();
}

}  // namespace game
