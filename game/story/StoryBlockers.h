// Why the story cannot go on with the tables it was given: what the game logs and the story autoplay stops on.
#pragma once

#include <string>
#include <vector>

namespace vorta
{

class DramaDataManager;

// Reads the story and dress-up tables as the game loads them, with the story service's current chapter.
// The story cannot go on when the chapter table is missing or empty, the saved chapter is not in it, a
// quest belongs to a chapter that does not exist (its chapter would wait for it for ever), or the ornament
// table is missing or empty (every dress-up choice of the story waits for options).
class StoryBlockers final
{
public:
    // Every reason, each one sentence; empty when the story can go on.
    static std::vector<std::string> Find(const DramaDataManager& story);
    // Logs each reason as an error: "The story cannot go on: <reason>".
    static void LogAll(const std::vector<std::string>& reasons);
};

} // namespace vorta
