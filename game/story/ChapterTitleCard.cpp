#include "game/story/ChapterTitleCard.h"

#include "game/match/MatchText.h"
#include "game/ui/UIManager.h"

namespace vorta
{

std::string ChapterTitleCard::Text(int chapterID)
{
    const std::string number = std::to_string(chapterID);
    const std::string title = MatchText::Get("Story_Chapter_" + number + "_Title");
    if (title.empty())
    {
        return {};
    }
    return MatchText::Format(MatchText::Get("Chapter_Number"), {number}) + "\n" + title;
}

void ChapterTitleCard::Show(int chapterID)
{
    UIManager* ui = UIManager::Instance();
    const std::string text = Text(chapterID);
    if (ui != nullptr && !text.empty())
    {
        // Over whatever the chapter's beginning shows (the transition, a narration): nothing else is hidden.
        ui->PopMessage(text, true);
    }
}

} // namespace vorta
