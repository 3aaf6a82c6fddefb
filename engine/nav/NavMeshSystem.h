#pragma once
// The scene's navigation (an engine system, made on first use): the mesh its NavMeshSurface baked, the carving
// obstacles cut into it, and the Detour crowd its agents walk in. Once per frame, in FramePhase::LateUpdate:
//   1. obstacles that started or stopped carving, or moved, get the tiles they touch rebuilt; the crowd is then
//      built again over the new mesh and every walking agent plans its path anew;
//   2. agents moved by code are placed where they now stand; changed agent fields are applied;
//   3. the crowd moves by the frame's scaled time, and every agent's transform follows it;
//   4. arrivals are decided (see NavMeshAgent); a walker blocked on its way has standing agents make way.
// Debug drawing (FramePhase::Render): the mesh's polygons, the carved areas and each agent's path ahead.
#include "engine/core/EngineSystem.h"
#include "engine/core/Vector.h"
#include "engine/nav/NavPolygon.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class dtCrowd;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class DebugDrawSink;
class NavMesh;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;

class NavMeshSystem final : public EngineSystem {
public:
    NavMeshSystem();
    ~NavMeshSystem() override;

    uint32_t Phases() const override;
    void Run(FramePhase phase) override;

    // The mesh's point nearest to point, none without a mesh (or with an empty one).
    std::optional<Vector2> NearestPoint(Vector2 point) const;
    void Draw(DebugDrawSink& sink) const;

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    friend class NavMeshSurface;

    void Bake(NavMeshSurface& surface);
    void Drop(NavMeshSurface& surface);
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, Vector3 destination);
    bool Warp(NavMeshAgent& agent, Vector3 position);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);

    void UpdateCarving();
    std::vector<const NavPolygon*> Carved() const;
    void RebuildCrowd(int capacity);
    void JoinCrowd(NavMeshAgent& agent);
    void LeaveCrowd(NavMeshAgent& agent);
    void RequestPath(NavMeshAgent& agent);
    void SyncAgent(NavMeshAgent& agent);
    void FollowCrowd(NavMeshAgent& agent, float deltaTime);
    void Arrive(NavMeshAgent& agent);
    void MakeWay(const NavMeshAgent& walker, const dtCrowdAgent& crowdWalker);
    void ParamsOf(const NavMeshAgent& agent, dtCrowdAgentParams& params) const;

    std::unique_ptr<NavMesh> _mesh;
    NavMeshSurface* _surface = nullptr;  // the one that baked the mesh
    dtCrowd* _crowd = nullptr;
    int _crowdCapacity = 0;
    int _crowdCount = 0;
    // Enabled components; each removes itself when disabled.
    std::vector<NavMeshAgent*> _agents;
    std::vector<NavMeshObstacle*> _obstacles;
    std::vector<std::pair<Vector2, Vector2>> _uncarved;  // areas of carving obstacles that went away
};

}  // namespace engine
