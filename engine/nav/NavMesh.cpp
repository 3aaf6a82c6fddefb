/*
 * Lays a grid of Detour tiles over the floor's bounds and fills each from the floor pieces minus
 * the blocked areas; world x and y become Detour's x and z, with height 0. The floor and the fixed
 * areas are kept so that a tile can be built again at any time, while the carved areas come in
 * with each call and are not stored. Rebuilding a tile replaces its polygons, so references handed
 * out before, as in a NavPoint, may no longer hold afterwards.
 */
#include "engine/nav/NavMesh.h"

#include "engine/physics/DebugDraw.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {

namespace {

constexpr int kQueryNodes = 2048;
// Nearest-point searches grow through these half sizes before they take in the whole mesh.
constexpr float kSearchReaches[] = {0.5f, 2.0f, 8.0f};
constexpr float kSearchHeight = 2.0f;

// The smallest power of two not below v: 15 gives 16, 16 stays 16, 0 gives 1.
unsigned int NextPowerOfTwo(unsigned int v) {
    unsigned int p = 1;
    while (p < v) p <<= 1;
    return p;
}

unsigned int Log2(unsigned int v) {
    unsigned int bits = 0;
    while ((1u << (bits + 1)) <= v) ++bits;
    return bits;
}

}  // namespace

NavMesh::NavMesh(float cellSize, float agentRadius, std::vector<NavPolygon> floor, std::vector<NavPolygon> fixedBlocked,
                 const std::vector<const NavPolygon*>& carved)
    : _floor(std::move(floor)), _fixedBlocked(std::move(fixedBlocked)) {
    _grid.CellSize = cellSize;
    _grid.AgentRadius = agentRadius;
    if (!_floor.empty()) {
        Vector2 min = _floor.front().Min, max = _floor.front().Max;
        for (const NavPolygon& piece : _floor) {
            min = {std::min(min.x, piece.Min.x), std::min(min.y, piece.Min.y)};
            max = {std::max(max.x, piece.Max.x), std::max(max.y, piece.Max.y)};
        }
        _grid.Origin = min;
        _max = max;
        // Rounded up so that the last column still covers the far edge: a floor 10 wide with tiles
        // of 4 gets ceil(2.5) = 3. A floor without extent still gets one tile.
        _grid.TilesX = std::max(1, static_cast<int>(std::ceil((max.x - min.x) / _grid.TileSize())));
        _grid.TilesY = std::max(1, static_cast<int>(std::ceil((max.y - min.y) / _grid.TileSize())));
    }

    const unsigned int tiles = NextPowerOfTwo(static_cast<unsigned int>(std::max(1, _grid.TilesX * _grid.TilesY)));
    // A 32-bit polygon reference holds salt, tile and polygon numbers, and Detour wants at least
    // 10 bits of salt, which leaves 22 to share. A grid of 5 by 3 tiles rounds up to 16, so 4
    // bits, with 18 left for the polygons of a tile; the cap of 14 leaves 8.
    const unsigned int tileBits = std::min(Log2(tiles), 14u);
    dtNavMeshParams params{};
    params.orig[0] = _grid.Origin.x;
    params.orig[1] = 0.0f;
    params.orig[2] = _grid.Origin.y;
    params.tileWidth = _grid.TileSize();
    params.tileHeight = _grid.TileSize();
    params.maxTiles = static_cast<int>(1u << tileBits);
    params.maxPolys = static_cast<int>(1u << (22 - tileBits));
    _mesh = dtAllocNavMesh();
    _query = dtAllocNavMeshQuery();
    _mesh->init(&params);
    _query->init(_mesh, kQueryNodes);

    for (int y = 0; y < _grid.TilesY; ++y)
        for (int x = 0; x < _grid.TilesX; ++x) BuildTile(x, y, carved);
}

NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

void NavMesh::BuildTile(int tileX, int tileY, const std::vector<const NavPolygon*>& carved) {
    // The old tile must go first, since its place in the grid is taken until then; when the build
    // below comes out empty, the place stays bare.
    if (dtTileRef old = _mesh->getTileRefAt(tileX, tileY, 0)) _mesh->removeTile(old, nullptr, nullptr);
    std::vector<const NavPolygon*> blocked;
    blocked.reserve(_fixedBlocked.size() + carved.size());
    for (const NavPolygon& area : _fixedBlocked) blocked.push_back(&area);
    blocked.insert(blocked.end(), carved.begin(), carved.end());
    NavTileData data = NavTileBuilder::Build(_grid, tileX, tileY, _floor, blocked);
    if (data.Empty()) return;
    int size = data.Size();
    unsigned char* raw = data.Release();
    // With DT_TILE_FREE_DATA the mesh owns the buffer once addTile succeeds and frees it with the
    // tile; on failure it is still ours to free.
    if (dtStatusFailed(_mesh->addTile(raw, size, DT_TILE_FREE_DATA, 0, nullptr))) dtFree(raw);
}

void NavMesh::RebuildTiles(const std::vector<std::pair<Vector2, Vector2>>& areas,
                           const std::vector<const NavPolygon*>& carved) {
    std::set<std::pair<int, int>> tiles;
    for (int y = 0; y < _grid.TilesY; ++y) {
        for (int x = 0; x < _grid.TilesX; ++x) {
            Vector2 min, max;
            _grid.InputBounds(x, y, min, max);
            for (const auto& [areaMin, areaMax] : areas)
                if (areaMin.x <= max.x && areaMax.x >= min.x && areaMin.y <= max.y && areaMax.y >= min.y)
                    tiles.emplace(x, y);
        }
    }
    for (const auto& [x, y] : tiles) BuildTile(x, y, carved);
}

std::optional<NavPoint> NavMesh::Nearest(Vector2 point) const {
    const float center[3] = {point.x, 0.0f, point.y};
    auto search = [&](float reachX, float reachY) -> std::optional<NavPoint> {
        const float extents[3] = {reachX, kSearchHeight, reachY};
        dtPolyRef poly = 0;
        float nearest[3];
        // The search also succeeds when the box holds no polygon, and then poly stays 0, hence
        // both tests.
        if (dtStatusFailed(_query->findNearestPoly(center, extents, &_filter, &poly, nearest)) || !poly)
            return std::nullopt;
        return NavPoint{{nearest[0], nearest[2]}, poly};
    };
    // A hit no farther than the search's half size is the nearest of all: anything outside the box is farther.
    for (float reach : kSearchReaches)
        if (auto hit = search(reach, reach); hit && Vector2::Distance(hit->Position, point) <= reach) return hit;
    // Half sizes that reach the far side of the floor's bounds from wherever the point is: with x
    // from 0 to 10 and the point at 12, max(12, 2) + 1 = 13.
    float reachX = std::max(std::fabs(point.x - _grid.Origin.x), std::fabs(point.x - _max.x)) + 1.0f;
    float reachY = std::max(std::fabs(point.y - _grid.Origin.y), std::fabs(point.y - _max.y)) + 1.0f;
    return search(reachX, reachY);
}

void NavMesh::Draw(DebugDrawSink& sink) const {
    const dtNavMesh& mesh = *_mesh;
    std::vector<Vector2> outline;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            outline.clear();
            for (int v = 0; v < poly.vertCount; ++v) {
                const float* at = &tile->verts[poly.verts[v] * 3];
                outline.push_back({at[0], at[2]});
            }
            sink.Polygon(outline, DebugDraw::kNavMesh);
        }
    }
}

}  // namespace engine
