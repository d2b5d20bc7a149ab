// Where the board's parts go: cell positions, the holder's size and slots, the fit to the screen, the background.
#pragma once

#include "engine/core/Vector.h"

namespace orbis
{
class SpriteRenderer;
} // namespace orbis

namespace vorta
{

class TileMap;

// Owned by the board, whose scene fields (camera, roots, holder, background) it places. Cells are spaced
// by half a tile (less a little), centred on the board root; back-card rows are staggered by layer. The
// board and the holder are scaled together so they fit between the match screen's top and bottom bars.
class TileBoardLayout final
{
public:
    explicit TileBoardLayout(TileMap& map);

    // Takes the tile size from the template face's pixels (one unit, logged, without a picture) and the
    // cell spacing from it.
    void MeasureTile(orbis::Vec2 pixels);
    // The cell bounds of the level being built: start empty, take in each cell, then centre the cells.
    void BeginCells();
    void IncludeCell(int x, int y, int z);
    void CentreCells();

    // Board position of a cell, relative to the board root (back-card tiles staggered by layer).
    orbis::Vec3 GetTileLocalPos(int cellX, int cellY, int cellZ, bool isPosBackTile) const;
    // Sizes the holder bar for the number of slots.
    void ResizeTileHolder(bool isOnCreateMap, int maxTileAmountInHolder);
    // World position of a holder slot.
    orbis::Vec3 GetPosInHolder(int indexInHolder) const;
    // The world point of a screen point, through the board camera at depth 0.
    orbis::Vec3 ScreenToWorld(orbis::Vec2 screen) const;
    // Camera width, scale and placement of the board and the holder for the tiles' local extent.
    void FitToScreen(float minX, float maxX, float minY, float maxY);
    // Scales the background to cover the screen and puts it behind every layer; then shows the dress-up
    // chapter's own board background once that has loaded.
    void SetBackground(orbis::Vec3 screenUpRightPos);

    orbis::Vec2 GetTileSize() const { return m_TileSize; }
    orbis::Vec2 GetCellOffset() const { return m_CellOffset; }
    float GetPixcelScale() const { return m_PixcelScale; }
    float GetHolderWidth() const { return m_HolderWidth; }
    float GetHolderHeight() const { return m_HolderHeight; }
    int GetMaxTileAmountInHolder() const { return m_MaxTileAmountInHolder; }
    int GetMinCellX() const { return m_MinCellX; }
    int GetMinCellY() const { return m_MinCellY; }
    int GetMinCellZ() const { return m_MinCellZ; }
    int GetMaxCellZ() const { return m_MaxCellZ; }

private:
    // Scales the picture uniformly so it covers the screen up to its upper-right corner.
    static void FitBackground(orbis::SpriteRenderer& background, orbis::Vec3 screenUpRightPos);

    TileMap& m_Map;
    orbis::Vec2 m_TileSize{1.0f, 1.0f};
    orbis::Vec2 m_CellOffset{0.5f, 0.5f};
    int m_MinCellX = 0;
    int m_MinCellY = 0;
    int m_MinCellZ = 0;
    int m_MaxCellX = 0;
    int m_MaxCellY = 0;
    int m_MaxCellZ = 0;
    orbis::Vec2 m_DownLeftCellPos;
    float m_HolderWidth = 0.0f;
    float m_HolderHeight = 0.0f;
    int m_MaxTileAmountInHolder = 0;
    float m_PixcelScale = 1.0f;
};

} // namespace vorta
