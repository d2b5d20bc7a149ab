// The config record of one sprite piece of an ornament option.
#pragma once

#include <string>

#include "engine/json/JsonRecord.h"

namespace vorta
{

// Row of the table Config/OrnamentConfig. All pieces of one slot with the same Order form one option.
class OrnamentConfig final
{
public:
    // Piece key, used in log lines.
    std::string OrnamentID;
    // Dress-up chapter.
    int ChapterID = 0;
    // For the table's authors; no game rule reads it.
    std::string Name;
    // Slot the piece belongs to.
    std::string SlotID;
    // Body node the piece is drawn on; empty means the slot's own node.
    std::string SlotChild;
    // Sprite name in the chapter's ornament atlases.
    std::string ArtResource;
    // Option number within the slot.
    int Order = 0;
    // Icon sprite of the option.
    std::string Icon;
    // Gems that unlock the option; 0 or less is free.
    int UnlockCost = 0;

    ORBIS_JSON_RECORD(OrnamentConfig, OrnamentID, ChapterID, Name, SlotID, SlotChild, ArtResource, Order, Icon,
                      UnlockCost)
};

} // namespace vorta
