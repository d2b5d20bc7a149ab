// The config record of one ornament slot of a dress-up chapter.
#pragma once

#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace vorta
{

// Row of the table Config/SlotConfig.
class SlotConfig final
{
public:
    // Slot key, unique within a chapter; also the name of the body's child node holding the slot's renderers.
    std::string SlotID;
    // Dress-up chapter.
    int ChapterID = 0;
    // Names of the slot's sub-nodes, for the table's authors; no game rule reads them.
    std::vector<std::string> SlotChilds;
    // SlotMark value: 0 NoDefine, 1 Clothing, 2 Makeup.
    int SlotMark = 0;
    // Framing used when a quest replaces this slot's option.
    std::string WatchView;
    // Icon of the slot's button in the free change panel.
    std::string SlotMarkIcon;
    // For the table's authors; no game rule reads it.
    std::string RelatedSlot;

    ORBIS_JSON_RECORD(SlotConfig, SlotID, ChapterID, SlotChilds, SlotMark, WatchView, SlotMarkIcon, RelatedSlot)
};

} // namespace vorta
