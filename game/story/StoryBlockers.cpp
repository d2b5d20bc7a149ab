/*
 * Each call to Find loads the chapter, quest and ornament tables anew and turns what it finds into
 * sentences, kept in the order the tables are examined. It compares the quests with the set of
 * chapter IDs gathered first, so that set has to be complete before the quest loop. LogAll neither
 * loads nor filters anything: it writes the list it is handed, and an empty list logs nothing.
 */
#include "game/story/StoryBlockers.h"

#include <set>

#include "engine/log/Log.h"
#include "game/config/ConfigManager.h"
#include "game/dress/OrnamentConfig.h"
#include "game/story/ChapterConfig.h"
#include "game/story/DramaDataManager.h"
#include "game/story/QuestConfig.h"

namespace vorta
{

std::vector<std::string> StoryBlockers::Find(const DramaDataManager& story)
{
    std::vector<std::string> reasons;
    const std::optional<std::vector<ChapterConfig>> chapters = ConfigManager::GetConfigsFromJsonFile<ChapterConfig>();
    std::set<int> chapterIDs;
    for (const ChapterConfig& chapter : chapters.value_or(std::vector<ChapterConfig>{}))
    {
        chapterIDs.insert(chapter.ChapterID);
    }
    // The branches exclude one another, so a missing or empty table gives one reason and the saved
    // chapter is judged only against a table that has rows.
    if (!chapters)
    {
        reasons.push_back("the chapter table is missing or is not a JSON array");
    }
    else if (chapterIDs.empty())
    {
        reasons.push_back("the chapter table holds no chapters");
    }
    else if (story.CurrentChapter == nullptr)
    {
        reasons.push_back("the saved chapter is not in the chapter table");
    }
    for (const QuestConfig& quest :
         ConfigManager::GetConfigsFromJsonFile<QuestConfig>().value_or(std::vector<QuestConfig>{}))
    {
        // With no chapters loaded, every quest would fail this test and bury the one reason
        // already given above.
        if (!chapterIDs.empty() && !chapterIDs.contains(quest.ChapterID))
        {
            reasons.push_back("the quest " + quest.QuestID + " belongs to the chapter " +
                              std::to_string(quest.ChapterID) + ", which the chapter table does not have");
        }
    }
    const std::optional<std::vector<OrnamentConfig>> pieces = ConfigManager::GetConfigsFromJsonFile<OrnamentConfig>();
    if (!pieces)
    {
        reasons.push_back("the ornament table is missing or is not a JSON array");
    }
    else if (pieces->empty())
    {
        reasons.push_back("the ornament table holds no options");
    }
    return reasons;
}

void StoryBlockers::LogAll(const std::vector<std::string>& reasons)
{
    for (const std::string& reason : reasons)
    {
        orbis::Log::Error("The story cannot go on: " + reason);
    }
}

} // namespace vorta
