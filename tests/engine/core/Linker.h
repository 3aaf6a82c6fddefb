#pragma once
// A component with one scene field of each kind the builder and the copier must carry: references to an
// object, a transform and a component, and plain values.
#include "LifecycleProbe.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Linker : public Component {
public:
    Handle<GameObject> target;
    Handle<Transform> anchor;
    Handle<LifecycleProbe> probe;
    int32_t count = 7;
    uint8_t level = 1;
    float speed = 1.5f;
    std::string label = "default";
    std::optional<std::string> note;
    Vector3 offset{};
    Color tint{};
    std::vector<int32_t> steps;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
