// The values of the story and dress-up tables that the game would refuse or could not use: the table half of
// the story check.
#pragma once

#include <string>
#include <vector>

namespace vorta
{

// Part of `vortamatch --check-story`. Finds values the reader could not take (a wrong kind, a number that
// does not fit), prices and rewards the game refuses (StoryTableRules), pieces without an ID, art or icon,
// pieces on a node their slot does not have, options of one slot that collide, chapters whose start set-up
// names slots, options, framings or a body that do not exist, and chapters without a quest.
class StoryTableCheck final
{
public:
    // Appends every problem found, each as "<what>: <problem>".
    static void AddProblems(std::vector<std::string>& problems);
};

} // namespace vorta
