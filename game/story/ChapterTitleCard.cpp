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
        ui->PopMessage(text);
    }
}

} // namespace vorta
