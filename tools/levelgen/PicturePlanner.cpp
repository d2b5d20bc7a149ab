/*
 * Plans a level backwards from play: it first fixes an order in which every tile can be taken,
 * then gives the tiles pictures so that this order wins. Make takes tiles off a Board one by one,
 * with PickNext choosing among the free ones, and may set aside a group of simultaneously free
 * tiles. The group splits the order into stretches, and AssignStretch gives each stretch pictures
 * that start and end with an empty holder. All random choices draw from one generator, so adding
 * or reordering draws changes every later plan for the same seed.
 */
#include "tools/levelgen/PicturePlanner.h"

#include "game/match/solver/BoardModel.h"
#include "game/match/solver/LevelDealer.h"

#include <algorithm>
#include <cmath>

namespace vorta::levelgen
{
namespace
{

using solver::BoardModel;
using solver::BoardTile;
using solver::LevelDealer;

// Smallest group worth dealing at play time.
constexpr int MIN_GROUP_TILES = 6;

double Uniform01(std::mt19937& rng)
{
    // Keeps the top 27 of the generator's 32 bits and divides by 2^27, so the result lies in 0 up
    // to but not including 1 and is exact in a double.
    return static_cast<double>(rng() >> 5) / static_cast<double>(1u << 27);
}

// Free-tile bookkeeping of a layout while the plan takes tiles away.
class Board final
{
public:
    explicit Board(const Layout& layout)
    {
        std::vector<BoardTile> tiles;
        // Tiles go in by cell order because the plan later uses a tile's index as its cell's
        // index. Picture 0 is a filler; pictures are chosen after the order.
        for (const LayoutCell& c : layout.Cells)
            tiles.push_back(BoardTile{c.X, c.Y, c.Z, 0});
        m_Model = *BoardModel::FromTiles(tiles);
        m_Fresh.assign(tiles.size(), 0);
    }

    std::vector<int> Free() const { return m_Model.FreeTiles(); }
    bool Empty() const { return m_Model.TilesOnBoard() == 0; }
    int Z(int t) const { return m_Model.Tile(t).Z; }
    int Fresh(int t) const { return m_Fresh[static_cast<size_t>(t)]; }

    // Takes a free tile; tiles it uncovers become fresh.
    void Take(int t)
    {
        // Ageing comes before marking, so a newly uncovered tile starts at the full 3 and stays
        // favoured for the next three picks.
        for (int& f : m_Fresh)
            f = std::max(0, f - 1);
        solver::TapRecord record;
        m_Model.TapForSearch(t, record);
        // A tile under t may still lie under another tile, so it is marked only if taking t has
        // really freed it.
        for (int u : m_Model.CoveredTiles(t))
            if (m_Model.IsFree(u))
                m_Fresh[static_cast<size_t>(u)] = FRESH_STEPS;
    }

private:
    static constexpr int FRESH_STEPS = 3;
    BoardModel m_Model = *BoardModel::FromTiles({});
    std::vector<int> m_Fresh;
};

// The next tile of the removal order: weighted by layer and by freshness.
int PickNext(const Board& board, const std::vector<int>& free, const PlanOptions& options, std::mt19937& rng)
{
    std::vector<double> weights;
    weights.reserve(free.size());
    double sum = 0;
    for (int t : free)
    {
        // With TopFirst 1 a tile on layer 2 weighs 1 + 3 * 2 = 7, and if fresh with Dig 1 it
        // weighs 7 * 13 = 91. With both at 0 every free tile is equally likely.
        double w = 1.0 + options.TopFirst * 3.0 * board.Z(t);
        if (board.Fresh(t) > 0)
            w *= 1.0 + options.Dig * 12.0;
        weights.push_back(w);
        sum += w;
    }
    // Walks the weights until the drawn share is used up: weights 1 and 3 with a draw of 0.5 give
    // 2, then 1, then -2, so the second tile is taken.
    double pick = Uniform01(rng) * sum;
    for (size_t k = 0; k < free.size(); ++k)
    {
        pick -= weights[k];
        if (pick <= 0)
            return free[k];
    }
    // Rounding may leave a tiny positive rest after the last weight. The list must not be empty,
    // which Make ensures by looping only while tiles remain.
    return free.back();
}

// Assigns pictures to one stretch of the order that starts and ends with an empty holder.
bool AssignStretch(const std::vector<int>& stretch, const PlanOptions& options, std::vector<int>& uses,
                   std::vector<int>& pictures, std::mt19937& rng)
{
    // At least 2 so that a first tile can be placed and then paired; at most one below the
    // holder's limit so that the third tile of a triple still has room.
    const int peak = std::clamp(options.HolderPeak, 2, BoardModel::MAX_COUNT_IN_HOLDER - 1);
    std::vector<std::pair<int, int>> open; // picture, count in the planned holder
    int held = 0;
    // Tiles still owed to open pictures: 2 for a single, 1 for a pair. Each step lowers remaining
    // minus need by 3 or leaves it unchanged, so a stretch whose length is a multiple of 3 ends
    // with nothing owed.
    int need = 0;
    const int length = static_cast<int>(stretch.size());
    for (int step = 0; step < length; ++step)
    {
        const int remaining = length - step;
        // A holder at its peak must contain a pair, or no next tile could shrink it. With peak 4,
        // counts 2 + 1 + 1 pass and 1 + 1 + 1 + 1 do not.
        const auto closable = [&](int heldAfter, bool pairAfter) {
            return heldAfter <= peak && (heldAfter <= peak - 1 || pairAfter);
        };
        // Continuations of open pictures that keep the plan closable.
        std::vector<size_t> continuations;
        for (size_t k = 0; k < open.size(); ++k)
        {
            const int c = open[k].second;
            // Completing a pair removes it, so the holder falls by 2; adding to a single raises it
            // by 1 and makes a pair.
            int heldAfter = c == 2 ? held - 2 : held + 1;
            bool pairAfter = c == 1;
            for (size_t j = 0; j < open.size(); ++j)
                if (j != k && open[j].second == 2)
                    pairAfter = true;
            if (closable(heldAfter, pairAfter))
                continuations.push_back(k);
        }
        bool pairNow = false;
        for (const auto& o : open)
            pairNow = pairNow || o.second == 2;
        // A new picture owes two more tiles, which must fit in the steps after this one. In a
        // stretch of 6 at step 1 with need 2, 4 <= 4 allows it; at step 4 with need 2, 4 <= 1 does
        // not.
        const bool canOpen = static_cast<int>(open.size()) < options.Pictures && need + 2 <= remaining - 1 &&
                             closable(held + 1, pairNow);
        const bool openNew = canOpen && (continuations.empty() || Uniform01(rng) < options.OpenBias);
        if (openNew)
        {
            // The least used picture that is not open, ties broken at random.
            int best = -1;
            int bestUses = 0;
            uint32_t bestTie = 0;
            for (int p = 0; p < options.Pictures; ++p)
            {
                if (std::any_of(open.begin(), open.end(), [&](const auto& o) { return o.first == p; }))
                    continue;
                const uint32_t tie = static_cast<uint32_t>(rng());
                // Uses counts triples across all stretches, so pictures stay evenly spread: with
                // uses 2, 1, 1 the choice is between the last two, and the smaller tie wins.
                if (best < 0 || uses[static_cast<size_t>(p)] < bestUses ||
                    (uses[static_cast<size_t>(p)] == bestUses && tie < bestTie))
                {
                    best = p;
                    bestUses = uses[static_cast<size_t>(p)];
                    bestTie = tie;
                }
            }
            if (best < 0)
                return false;
            ++uses[static_cast<size_t>(best)];
            open.emplace_back(best, 1);
            held += 1;
            need += 2;
            pictures[static_cast<size_t>(stretch[static_cast<size_t>(step)])] = best;
            continue;
        }
        if (continuations.empty())
            return false;
        const size_t k = continuations[LevelDealer::UniformBelow(rng, static_cast<uint32_t>(continuations.size()))];
        pictures[static_cast<size_t>(stretch[static_cast<size_t>(step)])] = open[k].first;
        need -= 1;
        if (open[k].second == 2)
        {
            held -= 2;
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
        }
        else
        {
            open[k].second = 2;
            held += 1;
        }
    }
    return open.empty();
}

} // namespace

Plan PicturePlanner::Make(const Layout& layout, const PlanOptions& options, std::mt19937& rng)
{
    Plan plan;
    const int n = static_cast<int>(layout.Cells.size());
    // Tiles leave in threes, so any other count could never clear.
    if (n % 3 != 0 || options.Pictures < 1)
        return plan;
    Board board(layout);
    // Group cells keep -1, as their pictures are dealt at play time.
    plan.Pictures.assign(static_cast<size_t>(n), -1);

    const int groupTiles = options.GroupTiles - options.GroupTiles % 3;
    // Rounded down to a multiple of 3 so the stretch before the group can close all its triples.
    // With 36 cells, a group of 12 and GroupAt 0.5 this is floor(4) * 3 = 12.
    const int groupAt = groupTiles > 0 ? static_cast<int>(std::floor(options.GroupAt * (n - groupTiles) / 3.0)) * 3 : -1;

    std::vector<std::vector<int>> stretches(1);
    int taken = 0;
    bool groupDone = groupTiles == 0;
    while (!board.Empty())
    {
        if (!groupDone && taken == groupAt)
        {
            // The group takes the free tiles of this moment, as many as asked for and available.
            std::vector<int> free = board.Free();
            // Whole triples only: 14 free tiles give at most 12. A smaller group just leaves more
            // tiles, still a multiple of 3, to the later stretch.
            const int size = std::min(groupTiles, static_cast<int>(free.size()) / 3 * 3);
            if (size < MIN_GROUP_TILES)
                return plan;
            LevelDealer::ShuffleList(free, rng);
            free.resize(static_cast<size_t>(size));
            // The shuffle picks which tiles join; sorting then gives them a steady order. All were
            // free together, so any order of taking them works.
            std::sort(free.begin(), free.end());
            for (int t : free)
            {
                board.Take(t);
                plan.Order.push_back(t);
            }
            plan.GroupCells = free;
            groupDone = true;
            // The group belongs to no stretch, so the tiles after it start afresh with an empty
            // holder.
            stretches.emplace_back();
            continue;
        }
        const std::vector<int> free = board.Free();
        const int t = PickNext(board, free, options, rng);
        board.Take(t);
        plan.Order.push_back(t);
        stretches.back().push_back(t);
        ++taken;
    }
    // The group's moment may never come: 9 cells with a group of 12 and GroupAt 0.5 give a groupAt
    // of -3.
    if (!groupDone)
        return plan;

    std::vector<int> uses(static_cast<size_t>(options.Pictures), 0);
    for (const std::vector<int>& stretch : stretches)
        if (!AssignStretch(stretch, options, uses, plan.Pictures, rng))
            return plan;
    plan.Ok = true;
    return plan;
}

} // namespace vorta::levelgen
