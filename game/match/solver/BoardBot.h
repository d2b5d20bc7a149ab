// The autoplay bot on the real board: reads the board and holder, and chooses the tile to tap.
#pragma once

#include <optional>

#include "game/match/solver/AutoplayBot.h"

namespace vorta
{

class Tile;
class TileMap;

namespace solver
{

// Chooses taps for a live TileMap with the solver (greedy when the solver cannot decide). The caller
// taps the tile the way a player would (through input), so the board's own rules decide what happens.
class BoardBot final
{
public:
    explicit BoardBot(SolverOptions options = SolverOptions{AutoplayBot::DEFAULT_NODE_BUDGET});

    // The board and holder of the map as the rules model sees them (tiles still on the board, the
    // holder's pictures in slot order, clearing triples included).
    static std::optional<BoardModel> ModelOf(const TileMap& map);
    // The free tile to tap next, or nullptr when there is none (the board is empty or the game ended).
    Tile* ChooseTap(const TileMap& map);
    // Where the last choice came from.
    AutoplaySource LastSource() const { return m_Bot.LastSource(); }

private:
    AutoplayBot m_Bot;
};

} // namespace solver
} // namespace vorta
