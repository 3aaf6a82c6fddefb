#pragma once
// An area agents walk around. With carve, it cuts its shape (grown by the agents' radius) out of the navigation
// mesh while it is enabled and active, following its transform once it has moved 0.1 units or more; agents'
// paths are planned again whenever the cut changes.
// Without carve it is cut out once, when the scene's mesh is baked, if it is enabled and active then.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector.h"
#include "engine/nav/NavPolygon.h"
#include "engine/physics/ConvexShape2D.h"

#include <optional>
#include <utility>

namespace engine {

enum class NavMeshObstacleShape { Box, Circle };

template <>
struct EnumNames<NavMeshObstacleShape> {
    static constexpr std::pair<NavMeshObstacleShape, const char*> table[] = {
        {NavMeshObstacleShape::Box, "Box"},
        {NavMeshObstacleShape::Circle, "Circle"},
    };
};

class NavMeshSystem;

class NavMeshObstacle final : public Component {
public:
    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    Vector2 center{};
    Vector2 size{1.0f, 1.0f};  // a box's
    float radius = 0.5f;       // a circle's
    bool carve = false;

    // The shape in world units, from the transform as it is now.
    ConvexShape2D WorldShape() const;

    void VisitFields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSystem;
    NavMeshSystem* _system = nullptr;
    std::optional<NavPolygon> _carved;  // what it cuts out of the mesh now
};

}  // namespace engine
