#pragma once
// A link: opens the address set on its scene object in the system's browser. A button's click in scene data
// calls Open ("component": "OpenLink"); nothing else opens it.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

#include <string>

namespace game {

class OpenLink final : public engine::Component {
public:
    std::string url;

    void VisitFields(engine::FieldVisitor& v) override { v.Field("url", url); }

    // The URL opener refuses (and logs) anything that is not a web address.
    void Open();
};

}  // namespace game
