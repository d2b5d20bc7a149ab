// The content check of the dress-up tables: the chapters agree with the story's, the story's looks stay in the wardrobe, gems buy about half.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vorta
{

// Run with the story's check (`vortamatch --check-story`). Finds a dress-up chapter whose ChapterConfig row
// (written from the story scripts) names slots, options or framings the dress-up tables (written by the art
// generator) do not have; a look the story puts on the character that the free wardrobe would not offer
// again; and paid options priced so that a player who wins every level can buy far more or far fewer than
// about half of them.
class WardrobeCheck final
{
public:
    // Gems a player who wins every main level has earned by the last one, against the paid options.
    struct GemSums
    {
        int LevelGems = 0;
        int ChapterGems = 0;
        int DailyGems = 0;
        int Earned = 0;
        int PaidOptions = 0;
        int PaidTotal = 0;
        // How many paid options the earned gems buy, cheapest first.
        int AffordableOptions = 0;
        // Earned / PaidTotal.
        double Share = 0.0;
    };

    // The share of the paid options' total price that the earned gems must cover ("about half").
    static constexpr double MIN_SHARE = 0.4;
    static constexpr double MAX_SHARE = 0.6;
    // Main levels a day of a player who wins every level: the days, and with them the daily rewards, of the
    // whole run of levels.
    static constexpr int LEVELS_A_DAY = 6;

    // Every problem found, each as "<what>: <problem>".
    static std::vector<std::string> FindProblems();
    // The sums from the shipped tables.
    static GemSums ComputeGemSums();
    // One line with the sums, for the check's report.
    static void PrintGemSums(std::ostream& out);
};

} // namespace vorta
