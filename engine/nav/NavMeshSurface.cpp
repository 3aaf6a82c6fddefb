/*
 * Builds the walkable outline in world units and tells the NavMeshSystem when to bake it and when
 * to drop it. The first bake comes from Start; OnEnable bakes only on a later enabling.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/Affine2D.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshSurface);

void NavMeshSurface::VisitFields(FieldVisitor& v) {
    v.Field("center", center);
    v.Field("size", size);
    v.Field("polygon", polygon);
    v.Field("agentRadius", agentRadius);
    v.Field("cellSize", cellSize);
}

std::vector<Vector2> NavMeshSurface::WorldOutline() const {
    std::vector<Vector2> local = polygon;
    if (local.size() < 3) {
        Vector2 half = size * 0.5f;
        // For a size of 10 by 10 around (0, 0) the corners run from (-5, -5) over (5, -5) and (5,
        // 5) to (-5, 5).
        local = {center + Vector2{-half.x, -half.y}, center + Vector2{half.x, -half.y},
                 center + Vector2{half.x, half.y}, center + Vector2{-half.x, half.y}};
    }
    Affine2D toWorld = Affine2D::Of(*transform());
    for (Vector2& point : local) point = toWorld.Apply(point);
    return local;
}

// Baked once every object of the scene exists and is placed.
void NavMeshSurface::Start() { Engine::Current().System<NavMeshSystem>().Bake(*this); }

void NavMeshSurface::OnEnable() {
    if (Started()) Engine::Current().System<NavMeshSystem>().Bake(*this);
}

void NavMeshSurface::OnDisable() {
    // Looked up with FindSystem because the system may be absent by now, and then there is no mesh
    // to drop.
    if (auto* system = Engine::Current().FindSystem<NavMeshSystem>()) system->Drop(*this);
}

}  // namespace engine
