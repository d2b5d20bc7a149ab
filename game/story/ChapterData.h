// The run-time state of one story chapter: its quests, which are finished and executable, and the quest being played.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/story/ChapterConfig.h"
#include "game/story/DramaActionConfig.h"
#include "game/story/ExecutingQuest.h"
#include "game/story/QuestConfig.h"

namespace vorta
{

using QuestPtr = std::shared_ptr<const QuestConfig>;

// One per chapter config, owned by the story service and rebuilt from config at every start; only the story
// chapter's finished quests and flags come from the save.
class ChapterData final
{
public:
    explicit ChapterData(std::shared_ptr<const ChapterConfig> config) : Config(std::move(config)) {}

    std::shared_ptr<const ChapterConfig> Config;
    // Finished quest IDs, in finishing order.
    std::vector<std::string> FinishedQuestIDs;
    // Quests not finished yet, in table order.
    std::vector<QuestPtr> NotFinishedQuests;
    // Every quest of the chapter with its resolved chain, in table order (keyed by the record object).
    std::vector<std::pair<QuestPtr, ActionChain>> QuestToActionDic;
    // Not-finished quests whose prerequisites are all finished, in the order they became executable.
    std::vector<QuestPtr> ExecuteableQuests;
    // The chapter action last triggered; talk actions take their first line through it while it is set.
    std::shared_ptr<const DramaActionConfig> ChapterAction;
    // The quest being played; empty when none runs.
    vorta::ExecutingQuest ExecutingQuest;
    bool IsActionOnStartTriggered = false;
    bool IsActionOnEndTriggered = false;
    // Set for chapters listed as finished in the save.
    bool IsFinished = false;
    // Quests that became executable in the latest update (faded in by the task list once).
    std::vector<QuestPtr> NewAddInQuestList;
    // The quest finished last and its index in NotFinishedQuests before it left (animated once).
    QuestPtr LastFinishInQuestList;
    int LastFinishIndexInQuestList = 0;

    int ChapterID() const { return Config ? Config->ChapterID : 0; }
    // Empties the lists and the quest map, clears the markers, the executing quest and IsFinished; keeps the
    // config, the chapter action and the two flags.
    void ResetData();
    // The resolved chain of a quest of this chapter, or none.
    const ActionChain* FindQuestActions(const QuestConfig& quest) const;
    bool IsFinishedQuest(const std::string& questID) const;
    static bool Contains(const std::vector<QuestPtr>& quests, const QuestConfig& quest);
    // A higher chapter ID orders first.
    bool operator<(const ChapterData& other) const { return ChapterID() > other.ChapterID(); }
};

} // namespace vorta
