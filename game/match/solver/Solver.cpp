/*
 * Looks depth-first for a winning order of taps on a private copy of the board. Solve hands the
 * model to Search, whose Run settles boards that are decided from the start and then calls Visit
 * in rounds. Visit gets its taps from OrderMoves, applies one, goes deeper and reverts it. The
 * node count and the set of dead states carry over between rounds, while the round limit, the seed
 * and the abort flag are set anew.
 */
#include "game/match/solver/Solver.h"

#include <algorithm>
#include <random>
#include <utility>

namespace vorta::solver
{
namespace
{

// Open-addressing set of state hashes (0 is the empty marker; a zero hash is stored as 1).
class HashSet final
{
public:
    // The slot count stays a power of two, so masking with count - 1 gives a valid index and lets
    // a probe wrap round to the start.
    HashSet() : m_Slots(1u << 12, 0), m_Mask((1u << 12) - 1) {}

    bool Contains(uint64_t key) const
    {
        key = key == 0 ? 1 : key;
        // The probe ends because Insert keeps at least half the slots empty.
        for (size_t i = key & m_Mask;; i = (i + 1) & m_Mask)
        {
            if (m_Slots[i] == key)
                return true;
            if (m_Slots[i] == 0)
                return false;
        }
    }

    void Insert(uint64_t key)
    {
        key = key == 0 ? 1 : key;
        // With 4096 slots the 2049th key triggers the growth, since 2049 * 2 exceeds 4096.
        if ((m_Size + 1) * 2 > m_Slots.size())
            Grow();
        if (Place(m_Slots, m_Mask, key))
            ++m_Size;
    }

private:
    static bool Place(std::vector<uint64_t>& slots, size_t mask, uint64_t key)
    {
        for (size_t i = key & mask;; i = (i + 1) & mask)
        {
            if (slots[i] == key)
                return false;
            if (slots[i] == 0)
            {
                slots[i] = key;
                return true;
            }
        }
    }

    void Grow()
    {
        std::vector<uint64_t> slots(m_Slots.size() * 2, 0);
        const size_t mask = slots.size() - 1;
        // A key's slot depends on the mask, so the keys must be placed again instead of copied
        // slot by slot.
        for (uint64_t key : m_Slots)
            if (key != 0)
                Place(slots, mask, key);
        m_Slots = std::move(slots);
        m_Mask = mask;
    }

    std::vector<uint64_t> m_Slots;
    size_t m_Mask;
    size_t m_Size = 0;
};

// State of a single search. Run is meant to be called once per object, as the node count and the
// path are not reset.
class Search final
{
public:
    Search(BoardModel model, uint64_t budget) : m_Model(std::move(model)), m_Budget(budget) {}

    SolveResult Run()
    {
        SolveResult result;
        if (m_Model.Result() == MatchResult::Won)
            result.Status = SolveStatus::Solved;
        else if (m_Model.Result() == MatchResult::Lost || LeftoverAtTheEnd() >= BoardModel::MAX_COUNT_IN_HOLDER)
            result.Status = SolveStatus::Unsolvable;
        else
        {
            // One move buffer per depth, sized by the tiles on the board. The vector must not be
            // resized during the search, because each active Visit holds a reference to its own
            // buffer.
            m_MoveBuffers.resize(static_cast<size_t>(m_Model.TilesOnBoard()) + 1);
            // Restarts with growing budgets and shuffled ties cut the long tail of unlucky early choices;
            // the states proven lost stay remembered from one round to the next. The last round may use
            // everything that is left, so a board is shown unsolvable only by a complete search.
            bool won = false;
            uint64_t roundBudget = FIRST_ROUND_BUDGET;
            for (int round = 0;; ++round)
            {
                m_Round = round;
                m_Rng.seed(ROUND_SEED + static_cast<uint32_t>(round));
                // A round stops at its limit, which never exceeds the budget, so this subtraction
                // cannot wrap.
                const uint64_t left = m_Budget - m_Nodes;
                // With a budget of 400000, seven rounds of 2000 up to 128000 use 254000 nodes. The
                // eighth would get 256000, but only 146000 are left, so it becomes the last.
                const bool last = roundBudget >= left;
                m_RoundLimit = last ? m_Budget : m_Nodes + roundBudget;
                m_Aborted = false;
                won = Visit(0);
                // A round that ends without a win and without an abort has covered the whole tree,
                // so more rounds could add nothing.
                if (won || !m_Aborted || last)
                    break;
                roundBudget = roundBudget * ROUND_GROWTH;
            }
            if (won)
            {
                result.Status = SolveStatus::Solved;
                // Visit adds taps while it returns from the winning position, so the last tap
                // comes first in m_Path and the order is reversed here.
                result.Moves.assign(m_Path.rbegin(), m_Path.rend());
            }
            else
                result.Status = m_Aborted ? SolveStatus::Undecided : SolveStatus::Unsolvable;
        }
        result.Nodes = m_Nodes;
        return result;
    }

private:
    static constexpr uint64_t FIRST_ROUND_BUDGET = 2000;

    // Tiles that stay in the holder once the board is empty: per picture, (holder + board count) mod 3.
    // The sum never changes during a match, and when it reaches seven the last tap loses.
    int LeftoverAtTheEnd() const
    {
        std::vector<int> counts(static_cast<size_t>(m_Model.PictureKinds()), 0);
        for (int kind = 0; kind < m_Model.PictureKinds(); ++kind)
            counts[static_cast<size_t>(kind)] = m_Model.HolderCountOfKind(kind);
        m_Model.BoardSet().ForEach([&](int t) { ++counts[static_cast<size_t>(m_Model.PictureKind(t))]; });
        // Picture counts of 4, 5 and 6 leave 1, 2 and 0 tiles, together 3.
        int leftover = 0;
        for (int c : counts)
            leftover += c % BoardModel::COUNT_TO_DISAPPEAR;
        return leftover;
    }
    static constexpr uint64_t ROUND_GROWTH = 2;
    static constexpr uint32_t ROUND_SEED = 0x51ed;

    bool Visit(size_t depth)
    {
        std::vector<int>& moves = m_MoveBuffers[depth];
        // Round 0 passes no generator and uses the plain order; only later rounds shuffle.
        Solver::OrderMoves(m_Model, moves, m_Round > 0 ? &m_Rng : nullptr);
        for (int tile : moves)
        {
            // The limit is tested before the tap, so an abort here leaves no tap of this level to
            // revert.
            if (m_Nodes >= m_RoundLimit)
            {
                m_Aborted = true;
                return false;
            }
            TapRecord record;
            m_Model.TapForSearch(tile, record);
            ++m_Nodes;
            bool won = false;
            const MatchResult state = m_Model.Result();
            if (state == MatchResult::Won)
                won = true;
            else if (state == MatchResult::Playing && !m_Dead.Contains(m_Model.StateHash()))
            {
                won = Visit(depth + 1);
                // Only a state whose taps were all tried without a win is recorded as dead; an
                // aborted one proves nothing. The hash must be read before the revert, while the
                // model still shows that state.
                if (!won && !m_Aborted)
                    m_Dead.Insert(m_Model.StateHash());
            }
            // The tap is taken back after a win too, so the model is in its starting state when
            // Run ends.
            m_Model.Revert(record);
            if (won)
            {
                m_Path.push_back(tile);
                return true;
            }
            if (m_Aborted)
                return false;
        }
        return false;
    }

    BoardModel m_Model;
    uint64_t m_Budget;
    uint64_t m_RoundLimit = 0;
    uint64_t m_Nodes = 0;
    int m_Round = 0;
    bool m_Aborted = false;
    std::mt19937 m_Rng;
    HashSet m_Dead;
    std::vector<int> m_Path;
    std::vector<std::vector<int>> m_MoveBuffers;
};

} // namespace

const char* SolveStatusName(SolveStatus status)
{
    switch (status)
    {
    case SolveStatus::Solved:
        return "solved";
    case SolveStatus::Unsolvable:
        return "unsolvable";
    case SolveStatus::Undecided:
        return "undecided";
    }
    return "undecided";
}

Solver::Solver(SolverOptions options) : m_Options(options) {}

SolveResult Solver::Solve(const BoardModel& start)
{
    // Search takes the board by value, so its taps act on a copy.
    Search search(start, m_Options.NodeBudget);
    return search.Run();
}

// Random spread added to the order keys in restart rounds: reorders taps within a category.
constexpr int TIE_SPREAD = 4000;

void Solver::OrderMoves(const BoardModel& model, std::vector<int>& moves, std::mt19937* shuffleTies)
{
    moves.clear();
    if (model.Result() != MatchResult::Playing)
        return;
    const int kinds = model.PictureKinds();
    // Small boards have few kinds; keep the counters on the stack for the common case.
    constexpr int STACK_KINDS = 64;
    int freeCountStack[STACK_KINDS] = {};
    uint8_t leafSeenStack[STACK_KINDS] = {};
    std::vector<int> freeCountHeap;
    std::vector<uint8_t> leafSeenHeap;
    int* freeCount = freeCountStack;
    uint8_t* leafSeen = leafSeenStack;
    if (kinds > STACK_KINDS)
    {
        freeCountHeap.assign(static_cast<size_t>(kinds), 0);
        leafSeenHeap.assign(static_cast<size_t>(kinds), 0);
        freeCount = freeCountHeap.data();
        leafSeen = leafSeenHeap.data();
    }
    model.FreeSet().ForEach([&](int t) { ++freeCount[model.PictureKind(t)]; });

    // If one slot is left and no free tile completes a triple, the list stays empty and Visit
    // reports the state as lost.
    const bool lastSlot = model.HolderSize() == BoardModel::MAX_COUNT_IN_HOLDER - 1;
    std::vector<std::pair<int, int>> keyed;
    keyed.reserve(64);
    model.FreeSet().ForEach([&](int t) {
        const int kind = model.PictureKind(t);
        const int inHolder = model.HolderCountOfKind(kind);
        // With six tiles in the holder only a tap that completes a triple does not lose.
        if (lastSlot && inHolder != BoardModel::COUNT_TO_DISAPPEAR - 1)
            return;
        const std::vector<int>& below = model.CoveredTiles(t);
        if (below.empty())
        {
            if (leafSeen[kind] != 0)
                return;
            leafSeen[kind] = 1;
        }
        const int free = freeCount[kind];
        // free counts t itself. One tile in the holder with two free, or none with three free, is
        // therefore a triple that needs nothing uncovered first.
        int category = 5;
        if (inHolder == 2)
            category = 0;
        else if (inHolder == 1 && free >= 2)
            category = 1;
        else if (inHolder == 0 && free >= 3)
            category = 2;
        else if (inHolder == 1)
            category = 3;
        else if (free == 2)
            category = 4;
        // A tile below t with a cover count of 1 is covered by t alone and becomes free with this
        // tap.
        int uncovers = 0;
        for (int b : below)
            if (model.CoverCount(b) == 1)
                ++uncovers;
        // The lowest key is tried first. Category 1 with two uncovered tiles at Z 3 gives 100000 -
        // 2000 - 30 = 97970.
        int key = category * 100000 - uncovers * 1000 - model.Tile(t).Z * 10;
        // The added 0 to 3999 can outweigh a lead of up to three uncovered tiles, which is worth
        // 3000.
        if (shuffleTies != nullptr)
            key += static_cast<int>((*shuffleTies)() % TIE_SPREAD);
        keyed.emplace_back(key, t);
    });
    // Equal keys fall back to the tile index, so the order without a generator is the same on each
    // run.
    std::sort(keyed.begin(), keyed.end());
    moves.reserve(keyed.size());
    for (const auto& kt : keyed)
        moves.push_back(kt.second);
}

} // namespace vorta::solver
