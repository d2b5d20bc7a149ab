// Writes the generated levels, the challenge table and the generation report.
#pragma once

#include "tools/levelgen/LevelGenerator.h"

#include <string>
#include <vector>

namespace vorta::levelgen
{

class LevelWriter final
{
public:
    // Writes text to a file whole: a temporary file beside it, renamed over the old one.
    static bool WriteFile(const std::string& path, const std::string& text);
    // The challenge table: one record per pair of boards (2k - 1, 2k).
    static std::string DailyLevelConfigText(int pairs);
    // The markdown report of every level.
    static std::string ReportText(const std::vector<LevelOutcome>& mainLevels,
                                  const std::vector<LevelOutcome>& challengeBoards);
};

} // namespace vorta::levelgen
