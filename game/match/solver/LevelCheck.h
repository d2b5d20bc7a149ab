// Checks every shipped level and challenge board through the game's loader and proves each solvable.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "game/match/solver/Solver.h"

namespace vorta::solver
{

// What the check found for one level file.
struct LevelCheckReport
{
    // The resource name ("LevelInfo/12").
    std::string Name;
    // Problems found; empty when the file is fine.
    std::vector<std::string> Problems;
    // The solver's verdict on the file's deals (Solved when every checked deal was won).
    SolveStatus Verdict = SolveStatus::Undecided;
    // Deals proven (the reproducible proof deal, plus random deals for levels with groups).
    int DealsChecked = 0;

    bool Ok() const { return Problems.empty(); }
};

// The content author's check behind `vortamatch --check-levels`.
class LevelCheck final
{
public:
    // Pictures of the smaller picture set: picture IDs must stay below it.
    static constexpr int SMALLEST_PICTURE_SET = 30;
    // Random deals proven in addition to the proof deal, for levels whose groups are dealt at play time.
    static constexpr int EXTRA_GROUP_DEALS = 20;

    // Checks main level `number` (resource LevelInfo/<number>).
    static LevelCheckReport CheckMainLevel(int number);
    // Checks challenge board `number` (resource LevelInfo1/<number>).
    static LevelCheckReport CheckChallengeBoard(int number);
    // The challenge boards the DailyLevelConfig table names, in table order, each once.
    static std::vector<int> ChallengeBoardsInTable(std::vector<std::string>& problems);

    // Checks every main level (1..MAX_LEVEL) and every board of the challenge table, writes one line per
    // file and a summary to out, and returns the number of files with problems (table problems count).
    static int RunAll(std::ostream& out);

private:
    static LevelCheckReport CheckText(const std::string& name, int expectedId, bool checkLevelId);
};

} // namespace vorta::solver
