// The hint and the shuffle on the board: which tiles the hint takes, how the shuffle deals pictures anew.
#pragma once

#include "engine/routine/Routine.h"

namespace vorta
{

class TileMap;

// The board keeps its booster operations and hands these two on; both work through the board's own
// operations (the holder insertion, the tile lists). The undo stays with the board: it unpicks the
// holder's bookkeeping.
class TileBoosterMoves final
{
public:
    // Takes tiles of the holder's leading picture (or of the first board tile) from the board into the
    // holder so that a triple completes; with isUpdateInventoryItem one hint item is paid when tiles came.
    // Finishes in the frame it starts.
    static orbis::Routine Hint_Co(TileMap& map, bool isUpdateInventoryItem);
    // Deals the pictures of the board tiles anew while they circle the board's centre.
    static orbis::Routine Shuffle_Co(TileMap& map, bool isUpdateInventoryItem);
};

} // namespace vorta
