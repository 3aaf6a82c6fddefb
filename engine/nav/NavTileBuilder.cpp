/*
 * Turns flat floor polygons into one tile of Detour data through a chain of Recast stages:
 * heightfield, compact heightfield, regions, contours, polygon mesh. The grid decides which square
 * the tile covers and how much of its surroundings it reads. A tile without walkable ground and a
 * stage that fails both come back as empty data, so a caller can't tell them apart. The finished
 * block belongs to a move-only holder until it is released to a new owner.
 */
#include "engine/nav/NavTileBuilder.h"

#include "DetourAlloc.h"
#include "DetourNavMeshBuilder.h"
#include "Recast.h"

#include <cmath>
#include <memory>

namespace engine {

namespace {

// Heights only matter to Recast: a flat floor at 0, agents 2 units tall, no steps.
constexpr float kCellHeight = 0.1f;
constexpr float kAgentHeight = 2.0f;
constexpr float kAgentClimb = 0.2f;
constexpr float kFloorBottom = -1.0f;
constexpr float kFloorTop = 1.0f;
constexpr float kMaxEdgeLength = 12.0f;
constexpr float kMaxSimplificationError = 1.3f;
constexpr float kMinRegionArea = 0.25f;    // islands smaller than this (square units) are dropped
constexpr float kMergeRegionArea = 4.0f;   // regions smaller than this merge with a neighbour
constexpr int kVerticesPerPolygon = 6;
constexpr unsigned short kWalkableFlag = 1;

// One deleter overloaded for each Recast type used here, so an early return in Build frees the
// stages made so far.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

void ToDetour(Vector2 p, float* out) {
    out[0] = p.x;
    out[1] = 0.0f;
    out[2] = p.y;
}

}  // namespace

// The radius rounded up to whole cells, plus 3 more: radius 0.5 with cells of 0.1 gives 5 + 3 = 8.
int NavTileGrid::BorderCells() const { return static_cast<int>(std::ceil(AgentRadius / CellSize)) + 3; }

// With those 8 cells (0.8 units), tiles of 4.8 and the origin at 0, tile (1, 0) reads from (4.0,
// -0.8) to (10.4, 5.6), so the inputs of neighbouring tiles overlap.
void NavTileGrid::InputBounds(int tileX, int tileY, Vector2& min, Vector2& max) const {
    float border = static_cast<float>(BorderCells()) * CellSize;
    min = Origin + Vector2{static_cast<float>(tileX) * TileSize() - border,
                           static_cast<float>(tileY) * TileSize() - border};
    max = min + Vector2{TileSize() + 2.0f * border, TileSize() + 2.0f * border};
}

// The source is emptied so that only one holder frees the block; dtFree accepts null.
NavTileData::NavTileData(NavTileData&& other) noexcept : _data(other._data), _size(other._size) {
    other._data = nullptr;
    other._size = 0;
}

NavTileData& NavTileData::operator=(NavTileData&& other) noexcept {
    if (this != &other) {
        dtFree(_data);
        _data = other._data;
        _size = other._size;
        other._data = nullptr;
        other._size = 0;
    }
    return *this;
}

NavTileData::~NavTileData() { dtFree(_data); }

// The caller must free the block from here on. Size() drops to 0 as well, so read it first.
unsigned char* NavTileData::Release() {
    unsigned char* data = _data;
    _data = nullptr;
    _size = 0;
    return data;
}

NavTileData NavTileBuilder::Build(const NavTileGrid& grid, int tileX, int tileY, const std::vector<NavPolygon>& floor,
                                  const std::vector<const NavPolygon*>& blocked) {
    const float cs = grid.CellSize;
    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = kCellHeight;
    cfg.walkableSlopeAngle = 45.0f;
    cfg.walkableHeight = static_cast<int>(std::ceil(kAgentHeight / kCellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(kAgentClimb / kCellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(grid.AgentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cs);
    cfg.maxSimplificationError = kMaxSimplificationError;
    // Recast counts these areas in cells: with cells of 0.25, 0.25 square units become 4 cells and
    // 4 become 64.
    cfg.minRegionArea = static_cast<int>(kMinRegionArea / (cs * cs));
    cfg.mergeRegionArea = static_cast<int>(kMergeRegionArea / (cs * cs));
    cfg.maxVertsPerPoly = kVerticesPerPolygon;
    cfg.tileSize = NavTileGrid::kTileCells;
    cfg.borderSize = grid.BorderCells();
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    Vector2 min, max;
    grid.InputBounds(tileX, tileY, min, max);
    cfg.bmin[0] = min.x;
    cfg.bmin[1] = kFloorBottom;
    cfg.bmin[2] = min.y;
    cfg.bmax[0] = max.x;
    cfg.bmax[1] = kFloorTop;
    cfg.bmax[2] = max.y;

    rcContext ctx(false);
    RecastPtr<rcHeightfield> heightfield(rcAllocHeightfield());
    if (!heightfield ||
        !rcCreateHeightfield(&ctx, *heightfield, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return {};
    bool anyFloor = false;
    for (const NavPolygon& piece : floor) {
        if (!piece.Overlaps(min, max) || piece.Points.size() < 3) continue;
        float a[3], b[3], c[3];
        ToDetour(piece.Points[0], a);
        // A fan from the first corner, which works because the piece is convex: four corners give
        // (0, 1, 2) and (0, 2, 3). The area is passed as walkable directly, so winding doesn't
        // matter.
        for (size_t i = 1; i + 1 < piece.Points.size(); ++i) {
            ToDetour(piece.Points[i], b);
            ToDetour(piece.Points[i + 1], c);
            rcRasterizeTriangle(&ctx, a, b, c, RC_WALKABLE_AREA, *heightfield, cfg.walkableClimb);
        }
        anyFloor = true;
    }
    if (!anyFloor) return {};

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *heightfield, *compact))
        return {};
    // The later stages read only the compact form, so this memory can go early.
    heightfield.reset();
    // Cut before shrinking, so blocked areas keep agents a radius away like the floor's edges do.
    std::vector<float> vertices;
    for (const NavPolygon* area : blocked) {
        if (!area->Overlaps(min, max) || area->Points.size() < 3) continue;
        vertices.resize(area->Points.size() * 3);
        for (size_t i = 0; i < area->Points.size(); ++i) ToDetour(area->Points[i], &vertices[i * 3]);
        rcMarkConvexPolyArea(&ctx, vertices.data(), static_cast<int>(area->Points.size()), kFloorBottom, kFloorTop,
                             RC_NULL_AREA, *compact);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return {};
    // Regions grow from the distance field, which has to be built after the erosion to match the
    // shrunken area.
    if (!rcBuildDistanceField(&ctx, *compact)) return {};
    if (!rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return {};
    if (contours->nconts == 0) return {};
    RecastPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh) || mesh->npolys == 0) return {};
    // Detour's default query filter skips polygons with no flags set, so walkable ones need a bit.
    for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    // Height, radius and climb are in world units here, unlike the cell counts in cfg.
    params.walkableHeight = kAgentHeight;
    params.walkableRadius = grid.AgentRadius;
    params.walkableClimb = kAgentClimb;
    params.tileX = tileX;
    params.tileY = tileY;
    params.tileLayer = 0;
    // The mesh's bounds, not cfg's: the contour stage has already taken the border off.
    for (int i = 0; i < 3; ++i) {
        params.bmin[i] = mesh->bmin[i];
        params.bmax[i] = mesh->bmax[i];
    }
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // Detour copies the mesh arrays into one new block, so the mesh may be freed on return.
    if (!dtCreateNavMeshData(&params, &data, &size)) return {};
    return {data, size};
}

}  // namespace engine
