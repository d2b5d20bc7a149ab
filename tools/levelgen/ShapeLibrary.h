// Board layouts of many shapes: a height profile sampled on the layer rasters, plus back-card stacks.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vorta::levelgen
{

// One cell of a layout.
struct LayoutCell
{
    int X = 0;
    int Y = 0;
    int Z = 0;
    // The cell is a card of a back-card stack.
    bool BackCard = false;
};

// How the tiles of one layer sit over the layer below.
enum class LayerOffsets
{
    // Every other layer is shifted by half a tile in X and Y: a tile lies over four.
    Brick,
    // Layers stand straight on each other: piles.
    Aligned,
    // Every other layer is shifted by half a tile in X only.
    ShiftX,
};

// What to lay out.
struct LayoutRequest
{
    std::string Shape;
    // Tiles of the whole board including back-card stacks (rounded to a multiple of 3).
    int Tiles = 18;
    // Most layers of the main board (1 .. 12).
    int Layers = 2;
    LayerOffsets Offsets = LayerOffsets::Brick;
    // 0: no back-card area; 1, 2, 3: the stacked layouts.
    int BackCardType = 0;
    int Stacks = 0;
    int StackDepth = 0;
};

// A laid-out board.
struct Layout
{
    std::string Shape;
    std::vector<LayoutCell> Cells;
    int Width = 0;
    int Height = 0;
    int Depth = 0;
    int BackCardType = 0;
    int BackCardPos = 0;
    int Stacks = 0;
    int StackDepth = 0;
    // Layers of the main board actually used.
    int Layers = 0;
};

class ShapeLibrary final
{
public:
    // Board width in cells (8 tiles side by side).
    static constexpr int BOARD_WIDTH = 16;
    // Highest board height in cells.
    static constexpr int MAX_BOARD_HEIGHT = 20;

    // The names of every shape, symmetric ones first.
    static const std::vector<std::string>& ShapeNames();
    // True when the shape is mirror-symmetric.
    static bool IsSymmetric(const std::string& shape);
    // Lays out the request; none when the shape cannot hold that many tiles.
    static std::optional<Layout> Build(const LayoutRequest& request, std::mt19937& rng);
};

} // namespace vorta::levelgen
