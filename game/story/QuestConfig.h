// The config record of a quest (table Config/QuestConfig).
#pragma once

#include <string>

#include "engine/json/JsonRecord.h"

namespace vorta
{

// A quest of a story chapter: its price, its place in the chapter's prerequisite graph and its first action.
class QuestConfig final
{
public:
    std::string QuestID;
    // The story chapter the quest belongs to.
    int ChapterID = 0;
    // Prerequisite quest IDs of the same chapter separated by "|"; empty: none.
    std::string PreviewQuests;
    // Name shown in the task list.
    std::string QuestName;
    // Icon sprite name.
    std::string QuestIcon;
    // Coins the quest costs; 0 is free.
    int Cost = 0;
    // The first action of the quest's chain.
    std::string StartAction;

    ORBIS_JSON_RECORD(QuestConfig, QuestID, ChapterID, PreviewQuests, QuestName, QuestIcon, Cost, StartAction)
};

} // namespace vorta
