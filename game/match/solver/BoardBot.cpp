/*
 * Turns the live map into a BoardModel, asks AutoplayBot for a tap and translates the answer back
 * to a Tile. ModelOf numbers the tiles by their order in the map, so an index has to be read
 * against the model it came from. ChooseTap therefore takes the cell from that model and searches
 * the map for it.
 */
#include "game/match/solver/BoardBot.h"

#include "engine/log/Log.h"
#include "game/match/Tile.h"
#include "game/match/TileMap.h"

namespace vorta::solver
{

BoardBot::BoardBot(SolverOptions options) : m_Bot(options) {}

std::optional<BoardModel> BoardBot::ModelOf(const TileMap& map)
{
    std::vector<BoardTile> board;
    for (const auto& [layer, tiles] : map.GetTilesOnMatch())
    {
        for (const Tile* tile : tiles)
        {
            board.push_back({tile->CellX, tile->CellY, tile->CellZ, tile->SpriteIndex});
        }
    }
    std::vector<int> holder;
    for (const Tile* tile : map.GetTilesOnHolder())
    {
        holder.push_back(tile->SpriteIndex);
    }
    std::string error;
    auto model = BoardModel::FromState(board, holder, &error);
    if (!model)
    {
        orbis::Log::Error("BoardBot: the board cannot be modelled: " + error);
    }
    return model;
}

Tile* BoardBot::ChooseTap(const TileMap& map)
{
    auto model = ModelOf(map);
    // A failed model leaves m_Bot untouched, so LastSource still tells of the choice before.
    if (!model)
    {
        return nullptr;
    }
    const int index = m_Bot.NextTap(*model);
    if (index < 0)
    {
        return nullptr;
    }
    const BoardTile chosen = model->Tile(index);
    for (const auto& [layer, tiles] : map.GetTilesOnMatch())
    {
        for (Tile* tile : tiles)
        {
            if (tile->CellX == chosen.X && tile->CellY == chosen.Y && tile->CellZ == chosen.Z)
            {
                return tile;
            }
        }
    }
    return nullptr;
}

} // namespace vorta::solver
