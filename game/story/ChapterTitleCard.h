// The note that names a chapter as the chapter begins.
#pragma once

#include <string>

namespace vorta
{

class ChapterTitleCard final
{
public:
    // "Chapter 2" and the chapter's title on two lines, in the chosen language; empty without a title.
    static std::string Text(int chapterID);
    // Shows the chapter's number and title in the note bubble over the chapter's first scene; nothing
    // without a title or a UI.
    static void Show(int chapterID);
};

} // namespace vorta
