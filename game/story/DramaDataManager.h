// The story service: chapters, quests and drama actions, the story position, and the step that plays the story on.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/OrderedMap.h"
#include "engine/routine/Routine.h"
#include "game/app/GameTypes.h"
#include "game/app/SingletonObject.h"
#include "game/player/DramaSaveData.h"
#include "game/story/ChapterData.h"
#include "game/story/DramaActionConfig.h"
#include "game/story/QuestConfig.h"
#include "game/story/TalkConfig.h"

namespace vorta
{

// Kept for the whole run. Indexes the chapter, quest, action and talk tables once, restores the position from
// the save, decides which quests may be played, and runs CheckAndSetDrama: the one step that moves the story.
// Every drama action calls CheckAndSetDrama again when it has finished; nothing else advances the story.
class DramaDataManager final : public SingletonObject<DramaDataManager>
{
public:
    // The action types.
    static constexpr const char* ACTION_ROLE_CHAT = "Talk_RoleChat";
    static constexpr const char* ACTION_ROLE_SAY = "Talk_RoleSay";
    static constexpr const char* ACTION_PHONE_CHAT = "Talk_PhoneChat";
    static constexpr const char* ACTION_ORNAMENT_REPLACE = "OrnamentReplace";
    static constexpr const char* ACTION_ORNAMENT_CHOOSE = "OrnamentChoose";
    static constexpr const char* ACTION_REVEAL = "Reveal";
    static constexpr const char* ACTION_SET_CHAPTER = "SetChapter";
    // Separators of the parameter and ID lists.
    static constexpr char LIST_SEPARATOR = '|';
    static constexpr char CHOICE_SEPARATOR = '$';
    // An ornament choice offers exactly this many orders.
    static constexpr int CHOICE_COUNT = 3;
    // Seconds the chapter switch rests under the transition while the new chapter settles.
    static constexpr float SWITCH_CHAPTER_REST_SECONDS = 1.0f;
    // Reasons of the economy changes.
    static constexpr const char* REASON_CHAPTER_REWARD = "RewardsOnChapterCompleted";
    static constexpr const char* TASK_EVENT = "Task";

    bool IsInitialized = false;
    // The story chapter (whose quests are offered and played), and the chapter most recently ended.
    ChapterData* CurrentChapter = nullptr;
    ChapterData* LastChapter = nullptr;

    // Indexes the four tables (the first of duplicate IDs wins) and applies the player's save. Once per run.
    void Initialize();
    // Applies a save record; isResetChapgerData first resets every chapter (the developer chapter jump).
    void SetByDramaRecord(const DramaSaveData& dramaRecord, bool isResetChapgerData);
    // The central step: a pending chapter start, a chapter end, the next action of the executing quest, or
    // the main screen.
    void CheckAndSetDrama();
    // Makes the quest the chapter's executing quest with its resolved chain.
    void SetExecutingQuest(const QuestConfig& questConfig);
    // Starts a quest as the quest list does: with too few coins opens the how-to-play panel and returns
    // false; else makes it the executing quest and plays its first action.
    bool StartQuest(const QuestConfig& questConfig);
    // Switches the dress-up chapter under the transition, then goes on with the story.
    void SwitchChapter(int ornamentChapterID);

    // The line of that ID, or none.
    std::shared_ptr<const TalkConfig> GetTalkConfig(std::string_view talkID) const;
    // The first line of the action being performed: the chapter action's while one is set, else the
    // executing quest's current action's.
    std::shared_ptr<const TalkConfig> GetActionTalkConfig() const;
    ChapterData* GetChapterData(int chapterID) const;
    ChapterData* GetCurrentChapterData() const { return CurrentChapter; }
    // The chapter with the ID one less than the current one, or none.
    ChapterData* GetPreviousChapterData() const;
    // The current chapter has a quest the player may start (the task button's hint).
    bool HasQuestToExecute() const;
    // The action of that ID, or none.
    std::shared_ptr<const DramaActionConfig> GetActionConfig(std::string_view actionID) const;
    // The quest of that ID, or none.
    std::shared_ptr<const QuestConfig> GetQuestConfig(std::string_view questID) const;
    // The chapters by ascending ID.
    const std::map<int, std::unique_ptr<ChapterData>>& GetChapters() const { return m_ChaptersDatas; }

    // The chain from a first action: each known action followed by its NextAction, stopping at an empty or
    // unknown ID, or (with an error in the log) at an action already in the chain.
    static ActionChain ResolveActionChain(const orbis::OrderedMap<std::shared_ptr<const DramaActionConfig>>& actions,
                                          const std::string& startAction, const std::string& ownerName);
    // Splits a list at "|" (an empty text gives one empty entry).
    static std::vector<std::string> SplitList(std::string_view text, char separator = LIST_SEPARATOR);
    // The not-finished quest may be played: no prerequisites, or every one finished in the same chapter.
    static bool IsNotFinishQuestExecuteable(const ChapterData& chapter, const QuestConfig& quest);
    // Adds the quests whose prerequisites have just been met to ExecuteableQuests and NewAddInQuestList.
    static void UpdateChapterExecuteableQuests(ChapterData& chapter);

protected:
    void OnSingletonDestroy() override;

private:
    void SetQuestConfigToChapterData(ChapterData& chapter, const QuestPtr& quest, ActionChain chain);
    // Indexes a quest whose price was taken and hands it to its chapter.
    void AddQuestConfig(QuestConfig config);
    // The dress-up chapter a story chapter is played in: the latest chapter up to it that has options in the
    // ornament table (0 when none has).
    int DressChapterForStory(int storyChapterID) const;
    // Moves the saved dress-up chapter forward to the story chapter's (never back).
    void FollowStoryWithDressChapter(int storyChapterID);
    // The end action of the chapter before the current one when the save shows its end scene was cut off
    // (asked once per loaded record), or none.
    std::shared_ptr<const DramaActionConfig> TakeInterruptedChapterEnd();
    // The three checks; each returns the action to perform, or none.
    std::shared_ptr<const DramaActionConfig> CheckChapterStart();
    std::shared_ptr<const DramaActionConfig> CheckChapterEnd();
    std::shared_ptr<const DramaActionConfig> CheckExecutingQuest();
    void FinishExecutingQuest(ChapterData& chapter);
    // Grants the ended chapter's reward, shows it, and plays the end action under a transition once the
    // reward panel closes.
    void PerformChapterComplete(std::shared_ptr<const DramaActionConfig> endAction);
    orbis::Routine TalkBeforeSwitchChapter_Co(std::shared_ptr<const DramaActionConfig> endAction);
    void ExecuteQuestAction(const std::shared_ptr<const DramaActionConfig>& action);
    void ExecuteOrnamentChoose(const DramaActionConfig& action);
    // Opens the change panel in task mode; without the panel the story goes on at once.
    orbis::Routine OpenOrnamentChoice_Co(std::string actionID);
    void ExecuteSetChapter(const DramaActionConfig& action);
    orbis::Routine SetByChapter(int chapterID);
    // Writes the story position to the save; with isQuestFinished also the executing quest's coins and slots.
    void SaveDramaPosition(bool isQuestFinished = false);

    std::map<int, std::unique_ptr<ChapterData>> m_ChaptersDatas;
    // The loaded record stopped between a chapter's end and the next chapter's start.
    bool m_IsChapterEndInterrupted = false;
    // Chapters with options in the ornament table.
    std::set<int> m_DressChapters;
    // The saved dress-up chapter moved on and the dress-up service still shows the earlier one.
    bool m_IsDressChapterStale = false;
    orbis::OrderedMap<std::shared_ptr<const TalkConfig>> m_TalkConfigs;
    orbis::OrderedMap<std::shared_ptr<const DramaActionConfig>> m_dramaActionConfigs;
    orbis::OrderedMap<std::shared_ptr<const QuestConfig>> m_QuestConfigs;
};

} // namespace vorta
