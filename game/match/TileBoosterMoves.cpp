/*
 * Runs two booster coroutines against the board's TileMap, which supplies the tile lists and the
 * holder. The hint settles on one picture, gathers enough board tiles of it to make up the set and
 * hands them to the holder in one call. The shuffle swaps only the SpriteIndex values between
 * board tiles, so cells and layers stay as they are, and then waits for the animation.
 */
#include "game/match/TileBoosterMoves.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/tween/Sequence.h"
#include "game/app/Constants.h"
#include "game/match/Tile.h"
#include "game/match/TileMap.h"
#include "game/player/PlayerDataManager.h"

namespace vorta
{

orbis::Routine TileBoosterMoves::Hint_Co(TileMap& map, bool isUpdateInventoryItem)
{
    // The target: the picture with the most holder tiles, the first in entry order among equals.
    int target = -1;
    int inHolder = 0;
    for (int picture : map.GetSameSpriteOrder())
    {
        const int count = static_cast<int>(map.GetSameSpriteTilesOnHolder().at(picture).size());
        if (count > inHolder)
        {
            target = picture;
            inHolder = count;
        }
    }
    // With two matching tiles already held and three needed for a set, need is 1; with an empty
    // holder it is the whole set.
    const int need = Constants::COUNT_TO_DISAPPEAR - inHolder;
    std::vector<Tile*> found;
    const orbis::Transform* root = map.TileRootOnMatch.Get();
    // Board order, top layer first; covered tiles count too.
    for (Tile* tile : map.GetAllTiles())
    {
        if (static_cast<int>(found.size()) >= need)
        {
            break;
        }
        // Tiles parented anywhere but the board root, such as those in the holder, are no
        // candidates.
        if (tile->GetTransform().GetParent() != root)
        {
            continue;
        }
        // An empty holder leaves target at -1, so the first board tile decides the picture and is
        // itself the first one taken.
        if (target < 0)
        {
            target = tile->SpriteIndex;
        }
        if (tile->SpriteIndex == target)
        {
            found.push_back(tile);
        }
    }
    if (found.empty())
    {
        orbis::Log::Info("cann't find any tiles !!!!");
        co_return;
    }
    // The item is paid only after the empty check, so a hint that finds nothing costs nothing.
    if (isUpdateInventoryItem)
    {
        if (PlayerDataManager* player = PlayerDataManager::Instance())
        {
            player->UpdateInventoryItem(InventoryItemType::Hint, -1, "tile");
        }
    }
    map.SetTilesToHolder(found);
    co_return;
}

orbis::Routine TileBoosterMoves::Shuffle_Co(TileMap& map, bool isUpdateInventoryItem)
{
    if (isUpdateInventoryItem)
    {
        if (PlayerDataManager* player = PlayerDataManager::Instance())
        {
            player->UpdateInventoryItem(InventoryItemType::Shuffle, -1, "tile");
        }
    }
    std::vector<Tile*> tiles;
    std::vector<int> pictures;
    for (const auto& [layer, list] : map.GetTilesOnMatch())
    {
        for (Tile* tile : list)
        {
            tiles.push_back(tile);
            pictures.push_back(tile->SpriteIndex);
        }
    }
    // The sorted order decides which tile starts moving first, since the delay below grows with
    // the index.
    std::sort(tiles.begin(), tiles.end(), [](const Tile* a, const Tile* b) { return a->CompareTo(*b) < 0; });
    const float targetRadius = map.GetHolderWidth() * map.GetPixcelScale() / TileMap::SHUFFLE_RADIUS_DIVISOR;
    orbis::Sequence seq = orbis::Sequence::Create();
    seq.SetTarget(map);
    for (std::size_t d = 0; d < tiles.size(); ++d)
    {
        // Each picked picture is removed from the pool, so the number of tiles per picture does
        // not change. From 5, 5, 7 a pick of 2 gives the first tile 7 and leaves 5, 5 for the
        // others.
        const int pick = orbis::Random::Range(0, static_cast<int>(pictures.size()));
        tiles[d]->SpriteIndex = pictures[static_cast<std::size_t>(pick)];
        pictures.erase(pictures.begin() + pick);
        seq.Insert(static_cast<float>(d) * TileMap::SHUFFLE_STAGGER, tiles[d]->GetShuffleSeq(targetRadius));
    }
    orbis::Until shuffled = seq.Completion();
    co_await shuffled;
}

} // namespace vorta
