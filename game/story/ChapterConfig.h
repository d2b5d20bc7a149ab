// The config record of one story chapter: its dress-up set-up, its actions and its completion reward.
#pragma once

#include <string>

#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"

namespace vorta
{

// Row of the table Config/ChapterConfig.
class ChapterConfig final
{
public:
    // Chapter number; chapters follow each other by ID + 1.
    int ChapterID = 0;
    // Name of the chapter's main character, for the table's authors.
    std::string MainChar;
    // Background image of the dress-up room.
    std::string InitSceneBackground;
    // Background image of the match board while this is the dress-up chapter; empty means none.
    std::string TileSceneBackground;
    // Framings of the clothing and of the make-up slots.
    std::string ClothingWatchView;
    std::string MakeupWatchView;
    // Name of the character body template.
    std::string InitBody;
    // Slot ID -> option worn before any saved choice applies.
    orbis::OrderedMap<int> InitSlots;
    // Action IDs of the chapter's start and end actions; empty or unknown means none.
    std::string ActionOnStart;
    std::string ActionOnEnd;
    // Currency ID -> amount granted when the chapter is finished.
    orbis::OrderedMap<int> CompleteReward;

    ORBIS_JSON_RECORD(ChapterConfig, ChapterID, MainChar, InitSceneBackground, TileSceneBackground, ClothingWatchView,
                      MakeupWatchView, InitBody, InitSlots, ActionOnStart, ActionOnEnd, CompleteReward)
};

} // namespace vorta
