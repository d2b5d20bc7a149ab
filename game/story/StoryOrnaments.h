// The story's calls into the dress-up model: the ornament drama actions and the dress-up chapter's reload.
#pragma once

#include <string>

#include "engine/routine/Routine.h"

namespace vorta
{

// Each action hands control back to the story (CheckAndSetDrama) once it is done, also when it cannot run.
class StoryOrnaments final
{
public:
    // Lets the dress-up service continue the story and record the slots a quest confirms.
    static void InstallHooks();
    // "OrnamentReplace": "slotID" or "slotID|order"; frames the slot and confirms it to the order.
    static void ParseAndSetForOrnamentReplace(const std::string& actionParams);
    // "OrnamentChoose": "slotID|a$b$c" with three whole orders of a slot of the dress-up chapter.
    static bool IsValidOrnamentChoose(const std::string& actionParams);
    // "Reveal": the before-and-after presentation of the character.
    static void Reveal();
    // The room behind the character again after a quest's scenes showed their places there.
    static void ShowRoomBackground();
    // Loads the dress-up chapter of the ornament save (slots, body, background).
    static orbis::Routine Initialize_Co();
};

} // namespace vorta
