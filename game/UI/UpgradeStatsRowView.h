#pragma once
// One stat line of an upgrade row: what improves, its value now and after the next tier.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class UpgradeStatsRowView final : public engine::Component {
public:
    engine::Handle<engine::Text> txtDescription;
    engine::Handle<engine::Text> txtCurrentValue;
    engine::Handle<engine::Text> txtNewValue;

    void VisitFields(engine::FieldVisitor& v) override;

    void Initialize(const std::string& description, const std::string& currentValue, const std::string& newValue);
};

}  // namespace game
