// Gives a layout its pictures along a removal order, so the level is solvable by construction.
#pragma once

#include "tools/levelgen/ShapeLibrary.h"

#include <random>
#include <vector>

namespace vorta::levelgen
{

// The knobs of one plan.
struct PlanOptions
{
    // Picture IDs 0 .. Pictures - 1 are used.
    int Pictures = 3;
    // Most tiles the planned order ever holds (2 .. 6); more means more interleaved pictures.
    int HolderPeak = 2;
    // Chance of starting a new picture while the holder has room, 0 .. 1.
    double OpenBias = 0.3;
    // Preference of the removal order for tiles just uncovered (digging) over any free tile, 0 .. 1.
    double Dig = 0.0;
    // Preference of the removal order for high layers, 0 .. 1 (a top-down order is easy to follow).
    double TopFirst = 0.5;
    // Tiles dealt at play time as one group (multiple of 3; 0 for none).
    int GroupTiles = 0;
    // Where in the order the group's tiles are all free and the holder is empty, 0 .. 1.
    double GroupAt = 0.0;
};

// Pictures per layout cell (-1 for group cells) and the order they were planned along.
struct Plan
{
    bool Ok = false;
    std::vector<int> Order;
    std::vector<int> Pictures;
    std::vector<int> GroupCells;
};

class PicturePlanner final
{
public:
    // Plans the layout's pictures. The group cells are all free at one moment of the order while the
    // planned holder is empty, so clearing them triple by triple works for every deal.
    static Plan Make(const Layout& layout, const PlanOptions& options, std::mt19937& rng);
};

} // namespace vorta::levelgen
