#pragma once
// A component whose methods persistent calls can name; every call appends to one shared log.
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace uitest {

class CallRecorder final : public engine::Component {
public:
    std::string label;

    void VisitFields(engine::FieldVisitor& v) override;
    void Record() { Calls().push_back(label); }
    void Remember(bool value) { Calls().push_back(label + (value ? "=on" : "=off")); }

    static std::vector<std::string>& Calls();
};

}  // namespace uitest
