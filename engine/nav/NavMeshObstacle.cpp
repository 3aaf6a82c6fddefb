/*
 * Registers an enabled obstacle with the NavMeshSystem and gives the system its shape in world
 * units; the cutting itself is done there, with the fields and the transform read anew at each
 * bake and each carving update.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMeshSystem.h"

#include <array>

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshObstacle);

void NavMeshObstacle::VisitFields(FieldVisitor& v) {
    v.Field("shape", shape);
    v.Field("center", center);
    v.Field("size", size);
    v.Field("radius", radius);
    v.Field("carve", carve);
}

ConvexShape2D NavMeshObstacle::WorldShape() const {
    Affine2D toWorld = Affine2D::Of(*transform());
    if (shape == NavMeshObstacleShape::Circle) return ConvexShape2D::Circle(center, radius).Transformed(toWorld);
    Vector2 half = size * 0.5f;
    const std::array<Vector2, 4> corners{center + Vector2{-half.x, -half.y}, center + Vector2{half.x, -half.y},
                                         center + Vector2{half.x, half.y}, center + Vector2{-half.x, half.y}};
    return ConvexShape2D::Polygon(corners).Transformed(toWorld);
}

void NavMeshObstacle::OnEnable() { Engine::Current().System<NavMeshSystem>().AddObstacle(*this); }

void NavMeshObstacle::OnDisable() {
    // _system is null once the system has been destroyed, and then there is nothing to leave.
    if (_system) _system->RemoveObstacle(*this);
}

}  // namespace engine
