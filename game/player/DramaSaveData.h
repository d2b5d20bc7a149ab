// The player's position in the story.
#pragma once

#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace vorta
{

// Part of the save record; written from the story service's current chapter.
struct DramaSaveData final
{
    int CurrentChapterID = 1;
    // Quest IDs finished in the current chapter, in order.
    std::vector<std::string> CurrentFinishedQuest;
    bool IsActionOnStartTriggered = false;
    bool IsActionOnEndTriggered = false;
    std::vector<int> FinishedChapters;

    bool operator==(const DramaSaveData&) const = default;

    ORBIS_JSON_RECORD(DramaSaveData, CurrentChapterID, CurrentFinishedQuest, IsActionOnStartTriggered,
                      IsActionOnEndTriggered, FinishedChapters)
};

} // namespace vorta
