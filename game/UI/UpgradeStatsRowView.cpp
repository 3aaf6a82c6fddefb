/*
 * Copies three ready-made strings into the texts of a stat line without formatting them; all three
 * text handles must be assigned before Initialize runs.
 */
#include "game/UI/UpgradeStatsRowView.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UpgradeStatsRowView);

void UpgradeStatsRowView::VisitFields(engine::FieldVisitor& v) {
    v.Field("txtDescription", txtDescription);
    v.Field("txtCurrentValue", txtCurrentValue);
    v.Field("txtNewValue", txtNewValue);
}

void UpgradeStatsRowView::Initialize(const std::string& description, const std::string& currentValue,
                                     const std::string& newValue) {
    txtDescription->text = description;
    txtCurrentValue->text = currentValue;
    txtNewValue->text = newValue;
}

}  // namespace game
