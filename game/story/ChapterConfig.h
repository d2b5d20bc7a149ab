// The config record of a story chapter (table Config/ChapterConfig).
#pragma once

#include <string>

#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"

namespace vorta
{

// One chapter of the story; chapters follow each other by ID + 1. The dress-up fields are read by the
// ornament service when this chapter is the dress-up chapter.
class ChapterConfig final
{
public:
    int ChapterID = 0;
    // The chapter's main character; informative only.
    std::string MainChar;
    // Background image of the dress-up scene.
    std::string InitSceneBackground;
    // Background image of the match board while this is the dress-up chapter; empty: none.
    std::string TileSceneBackground;
    // Camera framings of the change panel's clothing and make-up slots.
    std::string ClothingWatchView;
    std::string MakeupWatchView;
    // Name of the character body template.
    std::string InitBody;
    // Slot ID -> ornament order worn before any save data is applied.
    orbis::OrderedMap<int> InitSlots;
    // Action played when the chapter starts and when its last quest is finished; empty or unknown: none.
    std::string ActionOnStart;
    std::string ActionOnEnd;
    // Currency ID ("Currency_002") -> amount granted when the chapter is finished.
    orbis::OrderedMap<int> CompleteReward;

    ORBIS_JSON_RECORD(ChapterConfig, ChapterID, MainChar, InitSceneBackground, TileSceneBackground, ClothingWatchView,
                      MakeupWatchView, InitBody, InitSlots, ActionOnStart, ActionOnEnd, CompleteReward)
};

} // namespace vorta
