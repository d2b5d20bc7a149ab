// The card that names a chapter on the dark screen as the chapter begins.
#pragma once

#include <string>

#include "engine/routine/Routine.h"

namespace vorta
{

class ChapterTitleCard final
{
public:
    // How long the card stays up between its fades.
    static constexpr float SHOW_SECONDS = 1.8f;

    // "Chapter 2" and the chapter's title on two lines, in the chosen language; empty without a title.
    static std::string Text(int chapterID);
    // Darkens the screen with the card, holds it, and clears it again; nothing without a title or a UI.
    static orbis::Routine Show_Co(int chapterID);
};

} // namespace vorta
