#pragma once
// The navigation mesh of a scene: Detour tiles built from walkable floor pieces minus blocked areas, with a
// query for the nearest point on it. Tiles touching a changed area are rebuilt on their own.
#include "engine/nav/NavPolygon.h"
#include "engine/nav/NavTileBuilder.h"

#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"

#include <optional>
#include <utility>
#include <vector>

namespace engine {

class DebugDrawSink;

struct NavPoint {
    Vector2 Position{};
    dtPolyRef Poly = 0;
};

class NavMesh {
public:
    // fixedBlocked stays cut out for the mesh's life; carved is what carving obstacles cut out now.
    NavMesh(float cellSize, float agentRadius, std::vector<NavPolygon> floor, std::vector<NavPolygon> fixedBlocked,
            const std::vector<const NavPolygon*>& carved);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Rebuilds every tile whose input touches one of the areas (min, max), with carved as the carved areas.
    void RebuildTiles(const std::vector<std::pair<Vector2, Vector2>>& areas,
                      const std::vector<const NavPolygon*>& carved);
    // The nearest point of the mesh, none when the mesh is empty.
    std::optional<NavPoint> Nearest(Vector2 point) const;

    dtNavMesh* Detour() const { return _mesh; }
    void Draw(DebugDrawSink& sink) const;

private:
    void BuildTile(int tileX, int tileY, const std::vector<const NavPolygon*>& carved);

    NavTileGrid _grid;
    Vector2 _max{};
    std::vector<NavPolygon> _floor;
    std::vector<NavPolygon> _fixedBlocked;
    dtNavMesh* _mesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    dtQueryFilter _filter;
};

}  // namespace engine
