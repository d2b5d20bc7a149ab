/*
 * Plays a board by scoring each free tile and tapping the one with the highest score until the
 * match ends. A score adds up what the tap does for its picture, how many tiles it uncovers,
 * penalties that grow with the holder, and noise. Play feeds each choice back into its own copy of
 * the model, so the caller's board stays as it was.
 */
#include "game/match/solver/GreedyPlayer.h"


#include <vector>

namespace vorta::solver
{
namespace
{

constexpr double SCORE_COMPLETE_TRIPLE = 100.0;
constexpr double SCORE_PAIR_WITH_THIRD_FREE = 60.0;
constexpr double SCORE_FREE_TRIPLE = 50.0;
constexpr double SCORE_PAIR = 25.0;
constexpr double SCORE_FREE_PAIR = 10.0;
constexpr double SCORE_PER_UNCOVERED = 4.0;
constexpr double PENALTY_NEW_PICTURE_PER_SLOT = 15.0;
constexpr double PENALTY_BLIND_PAIR_PER_SLOT = 10.0;
constexpr int CAREFUL_NEW_PICTURE = 2;
constexpr int CAREFUL_BLIND_PAIR = 3;
constexpr double PENALTY_LOSING_TAP = 1000.0;

double Uniform01(std::mt19937& rng)
{
    // Keeps the top 27 of 32 bits and divides by 2^27, so the result is at least 0 and below 1.
    return static_cast<double>(rng() >> 5) / static_cast<double>(1u << 27);
}

} // namespace

GreedyPlayer::GreedyPlayer(GreedyPlayerOptions options) : m_Options(options) {}

int GreedyPlayer::ChooseTap(const BoardModel& model, std::mt19937* rng) const
{
    if (model.Result() != MatchResult::Playing)
        return -1;
    std::vector<int> freeCount(static_cast<size_t>(model.PictureKinds()), 0);
    model.FreeSet().ForEach([&](int t) { ++freeCount[static_cast<size_t>(model.PictureKind(t))]; });

    const int holder = model.HolderSize();
    int best = -1;
    double bestScore = 0.0;
    model.FreeSet().ForEach([&](int t) {
        const int kind = model.PictureKind(t);
        const int inHolder = model.HolderCountOfKind(kind);
        // Counts this tile too, so with one in the holder, free >= 2 means the third tile is also
        // in reach.
        const int free = freeCount[static_cast<size_t>(kind)];
        double score = 0.0;
        if (inHolder == BoardModel::COUNT_TO_DISAPPEAR - 1)
            score += SCORE_COMPLETE_TRIPLE;
        else if (inHolder == 1 && free >= 2)
            score += SCORE_PAIR_WITH_THIRD_FREE;
        else if (inHolder == 1)
            score += SCORE_PAIR - (holder > CAREFUL_BLIND_PAIR ? PENALTY_BLIND_PAIR_PER_SLOT * (holder - CAREFUL_BLIND_PAIR) : 0.0);
        else if (free >= BoardModel::COUNT_TO_DISAPPEAR)
            score += SCORE_FREE_TRIPLE;
        else if (free == 2)
            score += SCORE_FREE_PAIR;
        // With five tiles in the holder a new picture costs 15 * (5 - 2) = 45.
        if (inHolder == 0 && holder > CAREFUL_NEW_PICTURE)
            score -= PENALTY_NEW_PICTURE_PER_SLOT * (holder - CAREFUL_NEW_PICTURE);
        int uncovers = 0;
        for (int b : model.CoveredTiles(t))
            if (model.CoverCount(b) == 1)
                ++uncovers;
        score += SCORE_PER_UNCOVERED * uncovers;
        if (holder == BoardModel::MAX_COUNT_IN_HOLDER - 1 && inHolder != BoardModel::COUNT_TO_DISAPPEAR - 1)
            score -= PENALTY_LOSING_TAP;
        if (rng != nullptr)
            score += m_Options.Noise * Uniform01(*rng);
        // The first tile is taken even with a negative score; later ones must beat it, so a tie
        // keeps the earlier tile.
        if (best < 0 || score > bestScore)
        {
            best = t;
            bestScore = score;
        }
    });
    return best;
}

bool GreedyPlayer::Play(BoardModel model, std::mt19937& rng) const
{
    while (model.Result() == MatchResult::Playing)
    {
        const int tile = ChooseTap(model, &rng);
        if (tile < 0 || !model.Tap(tile))
            return false;
    }
    return model.Result() == MatchResult::Won;
}

} // namespace vorta::solver
