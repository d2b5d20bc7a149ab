// The content check of the story tables: reads them through the game's loaders and reports what cannot work.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vorta
{

// Run by `vortamatch --check-story`. Finds duplicate IDs, quests of unknown chapters, prerequisites that can
// never be met, action chains that repeat or name unknown actions, talk chains that loop or name unknown
// lines, unknown action types, texts missing from a language table, images and portraits that are not
// shipped, role keys and ornament slots or orders that do not exist, and option lists that do not match
// their next IDs.
class StoryCheck final
{
public:
    // Every problem found, each as "<what>: <problem>".
    static std::vector<std::string> FindProblems();
    // Prints every problem and a summary line; returns the number of problems.
    static int RunAll(std::ostream& out);
};

} // namespace vorta
