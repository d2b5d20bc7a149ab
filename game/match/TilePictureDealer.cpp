/*
 * Turns a level's picture IDs into SpriteIndex values on its tiles, and separately builds random
 * strips of pictures. Deal first merges the level's entries into one table per group, then draws a
 * single offset that rotates every ID, then writes the fixed tiles and finally the groups, each
 * from a shuffled copy of its tile list. Both functions keep no state between calls, so their
 * results differ only through their inputs and the random draws.
 */
#include "game/match/TilePictureDealer.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/app/BaseUtilities.h"
#include "game/app/Constants.h"
#include "game/app/RandomHelper.h"
#include "game/match/Tile.h"
#include "game/match/TileLevelInfo.h"

namespace vorta
{

// Tiles are written as the work proceeds, so a false return leaves the fixed tiles and the groups
// before the failing one already dealt.
bool TilePictureDealer::Deal(const TileLevelInfo& level, const std::map<int, std::vector<Tile*>>& fixedTiles,
                             const std::map<int, std::vector<Tile*>>& groupTiles, int pictureCount)
{
    // Group table: group -> picture ID -> total, both in first-seen order.
    std::vector<std::pair<int, std::vector<std::pair<int, int>>>> groups;
    for (const TileLevelEle& ele : level.Eles)
    {
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == ele.GroupID; });
        if (group == groups.end())
        {
            groups.emplace_back(ele.GroupID, std::vector<std::pair<int, int>>{});
            group = groups.end() - 1;
        }
        for (const TileLevelEleItem& item : ele.Items)
        {
            auto& weights = group->second;
            auto entry = std::find_if(weights.begin(), weights.end(),
                                      [&](const auto& w) { return w.first == item.ID; });
            if (entry == weights.end())
            {
                weights.emplace_back(item.ID, item.Ratio);
            }
            else
            {
                // An ID listed twice in a group adds up: ratios 3 and 6 for the same ID become one
                // entry of 9.
                entry->second += item.Ratio;
            }
        }
    }

    // Picture rotation: the level fixes which tiles share a picture, the play picks the pictures.
    const int n = pictureCount;
    if (n == 0)
    {
        orbis::Log::Error("TileMap: the picture set is empty; tiles of level " +
                          std::to_string(level.LevelID) + " show no pictures");
    }
    // Drawn once per call, because tiles with equal IDs must land on equal pictures, fixed and
    // grouped alike.
    const int r = n > 0 ? orbis::Random::Range(0, n) : 0;
    std::unordered_set<int> reportedIds;
    auto pictureIndex = [&](int id)
    {
        if (n == 0)
        {
            return id;
        }
        // The set insert succeeds only the first time, so each bad ID is logged once however many
        // tiles carry it.
        if ((id >= n || id < 0) && reportedIds.insert(id).second)
        {
            orbis::Log::Error("picture ID " + std::to_string(id) + " of level " +
                              std::to_string(level.LevelID) + " is outside the picture set of " +
                              std::to_string(n) + " pictures; it shares a picture with another ID");
        }
        // The second modulo lifts a negative remainder into range. With n = 5 and r = 2, ID -4
        // gives -2, then 3; ID 7 gives 4, the same picture as ID 2.
        return ((id + r) % n + n) % n;
    };

    for (auto& [id, tiles] : fixedTiles)
    {
        const int index = pictureIndex(id);
        for (Tile* tile : tiles)
        {
            tile->SpriteIndex = index;
        }
    }

    for (const auto& [groupId, weights] : groups)
    {
        auto found = groupTiles.find(groupId);
        if (found == groupTiles.end() || found->second.empty())
        {
            orbis::Log::Error("配置的 ele 与 eles 中的不对应 ！！！");
            return false;
        }
        // Shuffling a copy leaves the caller's lists in their order.
        std::vector<Tile*> tempTiles = found->second;
        BaseUtilities::ShuffleList(tempTiles);
        std::size_t next = 0;
        if (level.ConfigType == TileLevelInfo::CONFIG_TYPE_EXACT_COUNTS)
        {
            for (const auto& [id, count] : weights)
            {
                // The sign test must come before the cast, which would turn a negative count into
                // a huge one. next never passes the size, so the unsigned subtraction cannot wrap.
                if (count < 0 || tempTiles.size() - next < static_cast<std::size_t>(count))
                {
                    orbis::Log::Error("spriteCount is not match tempTileData cout ! for eleGroupId : " +
                                      std::to_string(groupId));
                    return false;
                }
                const int index = pictureIndex(id);
                for (int k = 0; k < count; ++k)
                {
                    tempTiles[next++]->SpriteIndex = index;
                }
            }
        }
        else
        {
            const std::size_t t = tempTiles.size();
            if (t == 0 || t % Constants::COUNT_TO_DISAPPEAR != 0)
            {
                orbis::Log::Error("tempTileDatas.Count is not 3's times : " + std::to_string(groupId));
                return false;
            }
            // With triples of 3, 12 tiles need 4 draws, and each draw fills three neighbours of
            // the shuffled list, so every picture comes in clearable numbers.
            const int triples = static_cast<int>(t / Constants::COUNT_TO_DISAPPEAR);
            for (int id : RandomHelper::GetRandomResultsByWeight(weights, triples))
            {
                const int index = pictureIndex(id);
                for (int k = 0; k < Constants::COUNT_TO_DISAPPEAR; ++k)
                {
                    tempTiles[next++]->SpriteIndex = index;
                }
            }
        }
    }
    return true;
}

std::vector<std::shared_ptr<orbis::Sprite>>
TilePictureDealer::RandomPictures(const std::vector<std::shared_ptr<orbis::Sprite>>& pictures, int randomCount,
                                  const std::vector<std::shared_ptr<orbis::Sprite>>& excludeSprites)
{
    std::vector<std::shared_ptr<orbis::Sprite>> list;
    if (randomCount <= 0)
    {
        return list;
    }
    list.reserve(pictures.size() + static_cast<std::size_t>(randomCount));
    for (const auto& sprite : pictures)
    {
        if (std::find(excludeSprites.begin(), excludeSprites.end(), sprite) == excludeSprites.end())
        {
            list.push_back(sprite);
        }
    }
    // Fixed before the padding, so repeats are drawn evenly from the allowed pictures and not from
    // earlier repeats.
    const int m = static_cast<int>(list.size());
    if (m == 0)
    {
        return {};
    }
    while (static_cast<int>(list.size()) < randomCount)
    {
        list.push_back(list[static_cast<std::size_t>(orbis::Random::Range(0, m))]);
    }
    const int count = static_cast<int>(list.size());
    // A shuffle from the back that stops once the last randomCount places are settled: with 10
    // pictures and 3 wanted, i runs 9, 8, 7. Only that tail is returned.
    for (int i = count - 1; i >= count - randomCount; --i)
    {
        const int j = orbis::Random::Range(0, i + 1);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
    return {list.end() - randomCount, list.end()};
}

} // namespace vorta
