#pragma once
// The walkable area of a scene: a rectangle (center and size, in the object's space) or, when set, a polygon
// outline (concave allowed). When the scene starts it bakes the scene's navigation mesh: the area minus the solid
// colliders of NavigationStatic objects and minus the NavMeshObstacle components that do not carve, shrunk by
// agentRadius. Carving obstacles cut into it during play. One surface per scene; it is dropped when the surface
// is disabled or destroyed, and baked again when it is enabled again.
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

#include <vector>

namespace engine {

class NavMeshSurface final : public Component {
public:
    Vector2 center{};
    Vector2 size{10.0f, 10.0f};
    std::vector<Vector2> polygon;  // replaces the rectangle when it has three points or more
    float agentRadius = 0.5f;      // how far agents keep from edges and obstacles
    float cellSize = 0.1f;         // the mesh's resolution, in world units

    // The walkable outline in world units.
    std::vector<Vector2> WorldOutline() const;

    void VisitFields(FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
