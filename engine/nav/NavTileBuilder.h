#pragma once
// Builds one tile of the navigation mesh with Recast: the floor pieces are rasterised, the blocked areas cut out,
// the rest shrunk by the agent radius, and the result turned into Detour tile data. The navigation plane's
// (x, y) is Detour's (x, z); the floor lies at height 0.
#include "engine/core/Vector.h"
#include "engine/nav/NavPolygon.h"

#include <vector>

namespace engine {

struct NavTileGrid {
    Vector2 Origin{};  // the lower corner of tile (0, 0)
    float CellSize = 0.1f;
    float AgentRadius = 0.5f;
    int TilesX = 0, TilesY = 0;

    static constexpr int kTileCells = 48;
    float TileSize() const { return CellSize * static_cast<float>(kTileCells); }
    // Cells around a tile that are rasterised with it, so areas near its edge shrink the same on both sides.
    int BorderCells() const;
    // The area a tile reads its input from: its own square grown by the border.
    void InputBounds(int tileX, int tileY, Vector2& min, Vector2& max) const;
};

// Detour tile data, freed unless handed to a dtNavMesh.
class NavTileData {
public:
    NavTileData() = default;
    NavTileData(unsigned char* data, int size) : _data(data), _size(size) {}
    NavTileData(NavTileData&& other) noexcept;
    NavTileData& operator=(NavTileData&& other) noexcept;
    ~NavTileData();

    bool Empty() const { return _data == nullptr; }
    int Size() const { return _size; }
    unsigned char* Release();

private:
    unsigned char* _data = nullptr;
    int _size = 0;
};

class NavTileBuilder {
public:
    // Empty data when nothing of the tile is walkable.
    static NavTileData Build(const NavTileGrid& grid, int tileX, int tileY, const std::vector<NavPolygon>& floor,
                             const std::vector<const NavPolygon*>& blocked);
};

}  // namespace engine
