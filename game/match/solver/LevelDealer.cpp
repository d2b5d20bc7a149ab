/*
 * Turns a parsed level into one picture number per cell. Deal splits the cells into fixed pictures
 * and groups, writes the fixed ones, then shuffles the cells of each group and fills them from the
 * group's summed table, by exact counts or by weighted triples. The random numbers come from the
 * caller's generator through UniformBelow and UniformUpTo, so the same seed and the same order of
 * draws give the same deal. A failed deal returns with Ok false and Error set, and its Pictures
 * may be partly filled.
 */
#include "game/match/solver/LevelDealer.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace vorta::solver
{
namespace
{

// A group's pictures with their summed ratios, in first-seen order.
struct GroupTable
{
    int GroupID = 0;
    std::vector<std::pair<int, int>> Pictures;
};

// Entries that share a GroupID are merged, and so are repeated pictures within a group: ratios 3
// and 6 for one ID become 9. The order matters because Deal draws random numbers group by group,
// so another order would give another deal for the same seed.
std::vector<GroupTable> BuildGroupTable(const SolverLevel& level)
{
    std::vector<GroupTable> groups;
    for (const SolverLevelEle& ele : level.Eles)
    {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const GroupTable& g) { return g.GroupID == ele.GroupID; });
        if (group == groups.end())
        {
            groups.push_back(GroupTable{ele.GroupID, {}});
            // push_back may move the vector's storage, so the iterator is taken again before it is
            // used.
            group = groups.end() - 1;
        }
        for (const SolverLevelEleItem& item : ele.Items)
        {
            auto picture = std::find_if(group->Pictures.begin(), group->Pictures.end(),
                                        [&](const std::pair<int, int>& p) { return p.first == item.ID; });
            if (picture == group->Pictures.end())
                group->Pictures.emplace_back(item.ID, item.Ratio);
            else
                picture->second += item.Ratio;
        }
    }
    return groups;
}

} // namespace

uint32_t LevelDealer::UniformBelow(std::mt19937& rng, uint32_t n)
{
    // Both 0 and 1 return without taking a number from the generator, which also keeps the modulo
    // below from dividing by zero.
    if (n <= 1)
        return 0;
    // Rejection sampling on the top of the 32-bit range keeps every value equally likely.
    const uint32_t limit = UINT32_MAX - (UINT32_MAX % n);
    // For n = 10 the limit is 4294967290; the six values from there upwards are drawn again, since
    // they would favour the remainders 0 to 5.
    uint32_t value = 0;
    do
        value = static_cast<uint32_t>(rng());
    while (value >= limit);
    return value % n;
}

uint64_t LevelDealer::UniformUpTo(std::mt19937& rng, uint64_t n)
{
    // Below UINT32_MAX, n + 1 still fits 32 bits and one generator output per try is enough. With
    // n = 0 nothing is drawn.
    if (n < UINT32_MAX)
        return UniformBelow(rng, static_cast<uint32_t>(n + 1));
    // n + 1 would wrap to 0 for the largest n, and the modulo in the next step would divide by
    // zero.
    const uint64_t span = n == UINT64_MAX ? UINT64_MAX : n + 1;
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t value = 0;
    do
        value = (static_cast<uint64_t>(rng()) << 32) | static_cast<uint64_t>(rng());
    while (value >= limit);
    return n == UINT64_MAX ? value : value % span;
}

std::vector<int> LevelDealer::WeightedDraw(const std::vector<std::pair<int, int>>& keyWeights, int count,
                                           std::mt19937& rng)
{
    std::vector<int> result;
    if (keyWeights.empty() || count <= 0)
        return result;
    int64_t total = 0;
    for (const auto& kw : keyWeights)
        total += kw.second;

    std::vector<std::pair<int, int>> pool;
    int64_t poolWeight = 0;
    result.reserve(static_cast<size_t>(count));
    for (int draw = 0; draw < count; ++draw)
    {
        // An empty pool starts a new pass with the full key list. Two keys and a count of 5 give
        // passes of 2, 2 and 1 draws, so one key is dealt at most once more than the other.
        if (pool.empty())
        {
            pool = keyWeights;
            poolWeight = std::max<int64_t>(0, total);
        }
        // b includes both ends, and the first key whose running sum reaches b is taken. With
        // weights 1 and 3, b lies in 0 to 4: 0 and 1 pick the first key, 2 to 4 the second.
        const int64_t b = static_cast<int64_t>(UniformUpTo(rng, static_cast<uint64_t>(poolWeight)));
        // The last key is the fallback when no running sum reaches b, which negative weights can
        // cause.
        size_t chosen = pool.size() - 1;
        int64_t sum = 0;
        for (size_t k = 0; k < pool.size(); ++k)
        {
            sum += pool[k].second;
            if (sum >= b)
            {
                chosen = k;
                break;
            }
        }
        result.push_back(pool[chosen].first);
        poolWeight = std::max<int64_t>(0, poolWeight - pool[chosen].second);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(chosen));
    }
    return result;
}

DealResult LevelDealer::Deal(const SolverLevel& level, std::mt19937& rng, int pictureCount)
{
    DealResult deal;
    if (level.Width == 0 || level.Height == 0)
    {
        deal.Error = " levelInfo is null or wrong !";
        return deal;
    }
    if (level.ConfigType != SolverLevel::CONFIG_EXACT_COUNTS && level.ConfigType != SolverLevel::CONFIG_RANDOM_TRIPLES)
    {
        deal.Error = " cann't parse when levelInfo.ConfigType = " + std::to_string(level.ConfigType);
        return deal;
    }

    deal.Pictures.assign(level.Cells.size(), 0);
    std::map<int, std::vector<size_t>> groupCells;
    std::vector<std::pair<size_t, int>> fixedCells;
    {
        std::set<std::tuple<int, int, int>> seen;
        for (size_t k = 0; k < level.Cells.size(); ++k)
        {
            const SolverLevelCell& c = level.Cells[k];
            if (!seen.emplace(c.X, c.Y, c.Z).second)
            {
                deal.Error = "already has same tileData.Serial !! --> " + std::to_string(c.X) + "_" +
                             std::to_string(c.Y) + "_" + std::to_string(c.Z);
                return deal;
            }
            // A value above the base names its picture directly, so base + 7 is picture 7. A value
            // below it is a group number, and the base itself is refused.
            if (c.Ele > SolverLevel::FIXED_PICTURE_BASE)
                fixedCells.emplace_back(k, c.Ele - SolverLevel::FIXED_PICTURE_BASE);
            else if (c.Ele == SolverLevel::FIXED_PICTURE_BASE)
            {
                deal.Error = std::to_string(level.LevelID) + " ele == 100 !";
                return deal;
            }
            else
                groupCells[c.Ele].push_back(k);
        }
    }

    const std::vector<GroupTable> groups = BuildGroupTable(level);
    // The rotation is drawn before the shuffles, so asking for one also changes the random numbers
    // that the groups receive.
    if (pictureCount > 0)
        deal.Rotation = static_cast<int>(UniformBelow(rng, static_cast<uint32_t>(pictureCount)));
    // With 30 pictures and a rotation of 28, ID 5 becomes (5 + 28) % 30 = 3.
    const auto toIndex = [&](int id) { return pictureCount > 0 ? (id + deal.Rotation) % pictureCount : id; };

    for (const auto& [cell, id] : fixedCells)
        deal.Pictures[cell] = toIndex(id);

    for (const GroupTable& group : groups)
    {
        const auto cells = groupCells.find(group.GroupID);
        // A group listed in Eles must have at least one cell. The reverse is not an error: cells
        // whose group is not listed keep picture 0.
        if (cells == groupCells.end())
        {
            deal.Error = "配置的 ele 与 eles 中的不对应 ！！！";
            return deal;
        }
        std::vector<size_t> tiles = cells->second;
        ShuffleList(tiles, rng);
        size_t next = 0;
        if (level.ConfigType == SolverLevel::CONFIG_EXACT_COUNTS)
        {
            for (const auto& [id, count] : group.Pictures)
            {
                // The sign is tested before the cast, because a negative count would turn into a
                // huge size_t. next never passes tiles.size(), so the subtraction cannot wrap.
                if (count > 0 && static_cast<size_t>(count) > tiles.size() - next)
                {
                    deal.Error = "spriteCount is not match tempTileData cout ! for eleGroupId : " +
                                 std::to_string(group.GroupID);
                    return deal;
                }
                for (int n = 0; n < count; ++n)
                    deal.Pictures[tiles[next++]] = toIndex(id);
            }
        }
        else
        {
            if (tiles.empty() || tiles.size() % 3 != 0)
            {
                deal.Error = "tempTileDatas.Count is not 3's times : " + std::to_string(group.GroupID);
                return deal;
            }
            // Each drawn ID fills three cells, so 12 tiles need 4 draws. A group without pictures
            // draws nothing and its cells keep 0.
            const std::vector<int> drawn = WeightedDraw(group.Pictures, static_cast<int>(tiles.size() / 3), rng);
            for (int id : drawn)
                for (int n = 0; n < 3; ++n)
                    deal.Pictures[tiles[next++]] = toIndex(id);
        }
    }
    deal.Ok = true;
    return deal;
}

uint32_t LevelDealer::ProofSeed(int levelId)
{
    // The unsigned product wraps modulo 2^32. As the multiplier is odd, different level IDs always
    // get different seeds.
    return PROOF_SEED ^ (static_cast<uint32_t>(levelId) * 2654435761u);
}

DealResult LevelDealer::ProofDeal(const SolverLevel& level)
{
    std::mt19937 rng(ProofSeed(level.LevelID));
    // A picture count of 0 skips the rotation draw and leaves plain picture IDs in the result.
    return Deal(level, rng, 0);
}

} // namespace vorta::solver
