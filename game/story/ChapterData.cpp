/*
 * Searches and clears a chapter's quest lists, which are plain vectors walked from the front:
 * quests are matched by record address, finished quests by ID text. A second record with the same
 * ID is therefore a different quest here.
 */
#include "game/story/ChapterData.h"

#include <algorithm>

namespace vorta
{

void ChapterData::ResetData()
{
    FinishedQuestIDs.clear();
    NotFinishedQuests.clear();
    QuestToActionDic.clear();
    ExecuteableQuests.clear();
    NewAddInQuestList.clear();
    LastFinishInQuestList.reset();
    LastFinishIndexInQuestList = 0;
    ExecutingQuest.ResetData();
    IsFinished = false;
}

// The result points into QuestToActionDic and is valid until that list changes.
const ActionChain* ChapterData::FindQuestActions(const QuestConfig& quest) const
{
    for (const auto& [config, chain] : QuestToActionDic)
    {
        if (config.get() == &quest)
        {
            return &chain;
        }
    }
    return nullptr;
}

bool ChapterData::IsFinishedQuest(const std::string& questID) const
{
    return std::find(FinishedQuestIDs.begin(), FinishedQuestIDs.end(), questID) != FinishedQuestIDs.end();
}

bool ChapterData::Contains(const std::vector<QuestPtr>& quests, const QuestConfig& quest)
{
    return std::any_of(quests.begin(), quests.end(), [&](const QuestPtr& q) { return q.get() == &quest; });
}

} // namespace vorta
