#include "game/story/ChapterTitleCard.h"

#include <utility>

#include "engine/routine/Routine.h"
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

orbis::Routine ChapterTitleCard::Show_Co(int chapterID)
{
    UIManager* ui = UIManager::Instance();
    std::string text = Text(chapterID);
    if (ui == nullptr || text.empty())
    {
        co_return;
    }
    co_await ui->SetBlackScreenAsideShow_Co(std::move(text));
    co_await orbis::Seconds(SHOW_SECONDS);
    if (UIManager* still = UIManager::Instance())
    {
        co_await still->SetBlackScreenAsideHide_Co();
    }
}

} // namespace vorta
