/*
 * Loads the story tables and plays the story one step at a time. Initialize builds chapters, talks
 * and actions from config, then SetByDramaRecord lays the saved progress over them and reads the
 * quests, whose availability depends on the finished IDs already in place. From then on
 * CheckAndSetDrama is the hub: it finds the step that is due and hands its action to
 * ExecuteQuestAction, and handlers that skip or complete an action come back to it. CurrentChapter
 * and LastChapter point into m_ChaptersDatas, which owns the chapters. SaveDramaPosition carries
 * progress back to the player's save.
 */
#include "game/story/DramaDataManager.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "game/config/ConfigManager.h"
#include "game/config/CurrencyConfig.h"
#include "game/dress/OrnamentConfig.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/SaveTransaction.h"
#include "game/services/Analysis.h"
#include "game/story/StoryBlockers.h"
#include "game/story/ChapterTitleCard.h"
#include "game/story/StoryOrnaments.h"
#include "game/story/StoryTableRules.h"
#include "game/ui/BaseUI.h"
#include "game/ui/PanelBase.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
constexpr const char* CHANGE_ORNAMENT_PANEL = "ChangeOrnamentPanel";

// A whole decimal integer, or none.
std::optional<int> ParseInt(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and takes no leading plus, so " 2" and "+2" give none. "2x" reads
    // 2 but leaves ptr before the x, and a number too large for int sets ec; both give none as
    // well.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
    {
        return std::nullopt;
    }
    return value;
}

// Builds the slot text for the analytics record: slots a=1 and b=3 become "a$1" and "b$3" with
// LIST_SEPARATOR between them. No slots give an empty text.
std::string FormatEquippedSlots(const orbis::OrderedMap<int>& slots)
{
    std::string text;
    for (const auto& [slot, order] : slots)
    {
        if (!text.empty())
        {
            text += DramaDataManager::LIST_SEPARATOR;
        }
        text += slot + "$" + std::to_string(order);
    }
    return text;
}
} // namespace

void DramaDataManager::OnSingletonDestroy()
{
    // Both pointers are borrowed from m_ChaptersDatas, so they are dropped here rather than left
    // pointing at chapters that go with the manager.
    CurrentChapter = nullptr;
    LastChapter = nullptr;
}

std::vector<std::string> DramaDataManager::SplitList(std::string_view text, char separator)
{
    // Empty parts are kept: with a comma as separator, "a,,b" gives "a", "" and "b", and "a," ends
    // with an empty part. An empty text gives one empty part, not an empty list, so callers that
    // mean "nothing listed" must test the text first.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos)
        {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

void DramaDataManager::Initialize()
{
    // A second run would destroy the chapters that CurrentChapter and LastChapter point to, so a
    // repeated call leaves everything as it is.
    if (IsInitialized)
    {
        orbis::Log::Info("DramaDataManager was already Initialized !");
        return;
    }
    m_ChaptersDatas.clear();
    std::optional<std::vector<ConfigManager::ReadRecord<ChapterConfig>>> chapters =
        ConfigManager::ReadConfigsFromJsonFile<ChapterConfig>();
    // A missing table is logged and then treated as an empty one, so the remaining tables still
    // load.
    if (!chapters)
    {
        orbis::Log::Error(std::string(orbis::JsonRecordName<ChapterConfig>()) + " array is null !!!");
    }
    for (ConfigManager::ReadRecord<ChapterConfig>& read : chapters.value_or(std::vector<ConfigManager::ReadRecord<ChapterConfig>>{}))
    {
        ChapterConfig& config = read.Record;
        // The first record with an ID wins; a later one is logged and dropped. The talk, action
        // and quest tables follow the same rule.
        if (m_ChaptersDatas.contains(config.ChapterID))
        {
            orbis::Log::Error("dupulicate config.ChapterID : " + std::to_string(config.ChapterID));
            continue;
        }
        // A reward entry the game cannot pay is left out; the rest of the chapter stands.
        for (const std::string& problem : StoryTableRules::RewardProblems(read))
        {
            orbis::Log::Error("Chapter " + std::to_string(config.ChapterID) + ": " + problem +
                              "; that part of the reward is not paid");
        }
        // Replaced while the record can still be changed: ChapterData holds it as const from the
        // next statement on. The problems above are gathered first, from the reward as it was
        // read.
        config.CompleteReward = StoryTableRules::PayableReward(config);
        m_ChaptersDatas.emplace(config.ChapterID,
                                std::make_unique<ChapterData>(std::make_shared<const ChapterConfig>(std::move(config))));
    }
    m_TalkConfigs.Clear();
    ConfigManager::SetConfigsByJsonFile<TalkConfig>([this](TalkConfig& config) {
        if (m_TalkConfigs.Contains(config.TalkID))
        {
            orbis::Log::Error("dupulicate TalkID ---- > " + config.TalkID);
            return;
        }
        // The key is copied before the record is moved, because the order in which the arguments
        // of Set are evaluated is not fixed and the move may empty TalkID first.
        const std::string id = config.TalkID;
        m_TalkConfigs.Set(id, std::make_shared<const TalkConfig>(std::move(config)));
    });
    m_dramaActionConfigs.Clear();
    ConfigManager::SetConfigsByJsonFile<DramaActionConfig>([this](DramaActionConfig& config) {
        if (m_dramaActionConfigs.Contains(config.ActionID))
        {
            orbis::Log::Error("DramaActionConfig DressID ---- > " + config.ActionID);
            return;
        }
        const std::string id = config.ActionID;
        m_dramaActionConfigs.Set(id, std::make_shared<const DramaActionConfig>(std::move(config)));
    });
    // Collects the chapters that own at least one ornament piece. DressChapterForStory later
    // chooses among them.
    m_DressChapters.clear();
    ConfigManager::SetConfigsByJsonFile<OrnamentConfig>(
        [this](const OrnamentConfig& piece) { m_DressChapters.insert(piece.ChapterID); });
    // A wardrobe the story opens with a switch action of its own waits for that moment: the chapters before it
    // keep the wardrobe they are in.
    for (const auto& [id, action] : m_dramaActionConfigs)
    {
        // This needs the action table loaded above. With pieces for chapters 1, 3 and 5 and a
        // switch action whose Params is "3", the set becomes 1 and 5, so the story reaching
        // chapter 3 does not change the wardrobe by itself; the action does. Params that are no
        // whole number remove nothing.
        if (action->ActionType == ACTION_SET_CHAPTER)
        {
            if (const std::optional<int> target = ParseInt(action->Params))
            {
                m_DressChapters.erase(*target);
            }
        }
    }
    // Set even when a table was missing, so a later call does not try to read the tables again.
    IsInitialized = true;
    StoryOrnaments::InstallHooks();
    if (auto* player = PlayerDataManager::Instance())
    {
        // The chapters were created a moment ago and need no reset. Passing false also marks this
        // as a start from the save, which is what allows an interrupted chapter end to be
        // recognised. Without a player service the quests are not read here.
        SetByDramaRecord(player->GetQuestSaveData(), false);
    }
    // Comes last because it is given the whole manager, with chapters, actions and quests in
    // place.
    StoryBlockers::LogAll(StoryBlockers::Find(*this));
}

ActionChain DramaDataManager::ResolveActionChain(
    const orbis::OrderedMap<std::shared_ptr<const DramaActionConfig>>& actions, const std::string& startAction,
    const std::string& ownerName)
{
    // Follows NextAction from the start action until an ID is empty or unknown. The result shares
    // the config objects with the action table. An unknown start action gives an empty chain.
    ActionChain chain;
    std::set<std::string, std::less<>> seen;
    std::string id = startAction;
    while (const auto* found = actions.Find(id))
    {
        if (!seen.insert(id).second)
        {
            // Following the links further would never end.
            orbis::Log::Error("The action chain of " + ownerName + " comes back to action " + id +
                              "; it ends before the repeat");
            // With A leading to B and B back to A, the chain is A, B: the second A is refused by
            // the set and ends the walk.
            break;
        }
        chain.push_back(*found);
        id = (*found)->NextAction;
    }
    return chain;
}

void DramaDataManager::SetByDramaRecord(const DramaSaveData& dramaRecord, bool isResetChapgerData)
{
    // Needed when the chapters already carry progress: the finished IDs below are appended, and
    // quests still listed from an earlier load would be reported as duplicates.
    if (isResetChapgerData)
    {
        for (auto& [id, chapter] : m_ChaptersDatas)
        {
            chapter->ResetData();
        }
    }
    CurrentChapter = GetChapterData(dramaRecord.CurrentChapterID);
    // An unknown chapter ends the load before the quest table is read. CheckAndSetDrama then finds
    // no current chapter and shows the main screen.
    if (CurrentChapter == nullptr)
    {
        orbis::Log::Error("Can not find record CurrentChapter : " + std::to_string(dramaRecord.CurrentChapterID));
        return;
    }
    // Must come before the quests are added, because SetQuestConfigToChapterData tests every quest
    // and its prerequisites against this list.
    CurrentChapter->FinishedQuestIDs.insert(CurrentChapter->FinishedQuestIDs.end(),
                                            dramaRecord.CurrentFinishedQuest.begin(),
                                            dramaRecord.CurrentFinishedQuest.end());
    CurrentChapter->IsActionOnStartTriggered = dramaRecord.IsActionOnStartTriggered;
    CurrentChapter->IsActionOnEndTriggered = dramaRecord.IsActionOnEndTriggered;
    // A later chapter that has not started yet was saved by the end of the chapter before it, whose end
    // scene then had not finished (it is followed by this chapter's start, which is saved at once).
    m_IsChapterEndInterrupted = !isResetChapgerData && !dramaRecord.IsActionOnStartTriggered &&
                                GetChapterData(dramaRecord.CurrentChapterID - 1) != nullptr;
    for (int finishedID : dramaRecord.FinishedChapters)
    {
        // With both flags set, neither the start nor the end scene of a finished chapter is due
        // again.
        if (ChapterData* finished = GetChapterData(finishedID))
        {
            finished->IsFinished = true;
            finished->IsActionOnStartTriggered = true;
            finished->IsActionOnEndTriggered = true;
        }
        else
        {
            orbis::Log::Warning("Can not find record Finished Chapter ID : " + std::to_string(finishedID));
        }
    }
    m_QuestConfigs.Clear();
    std::optional<std::vector<ConfigManager::ReadRecord<QuestConfig>>> quests =
        ConfigManager::ReadConfigsFromJsonFile<QuestConfig>();
    if (!quests)
    {
        orbis::Log::Error(std::string(orbis::JsonRecordName<QuestConfig>()) + " array is null !!!");
        return;
    }
    for (ConfigManager::ReadRecord<QuestConfig>& read : *quests)
    {
        // A price the game cannot charge makes the quest unavailable, never free.
        if (const std::string problem = StoryTableRules::QuestPriceProblem(read); !problem.empty())
        {
            orbis::Log::Error("Quest " + read.Record.QuestID + ": " + problem + "; the quest is not available");
            continue;
        }
        // The record is moved out of the list just read, so read.Record must not be used after
        // this call.
        AddQuestConfig(std::move(read.Record));
    }
}

void DramaDataManager::AddQuestConfig(QuestConfig config)
{
    if (m_QuestConfigs.Contains(config.QuestID))
    {
        orbis::Log::Error("dupulicate QuestID ---- > " + config.QuestID);
        return;
    }
    auto quest = std::make_shared<const QuestConfig>(std::move(config));
    m_QuestConfigs.Set(quest->QuestID, quest);
    ChapterData* chapter = GetChapterData(quest->ChapterID);
    // Such a quest stays in m_QuestConfigs, so GetQuestConfig still finds it, but no chapter lists
    // it and it cannot be started.
    if (chapter == nullptr)
    {
        orbis::Log::Error(" Quest : " + quest->QuestID + " has invaild chapterId " + std::to_string(quest->ChapterID));
        return;
    }
    SetQuestConfigToChapterData(*chapter, quest,
                                ResolveActionChain(m_dramaActionConfigs, quest->StartAction, "quest " + quest->QuestID));
}

void DramaDataManager::SetQuestConfigToChapterData(ChapterData& chapter, const QuestPtr& quest, ActionChain chain)
{
    if (chapter.FindQuestActions(*quest) != nullptr)
    {
        orbis::Log::Error("dupulicate questConfig in chapterData.QuestToActionDic ---- > " + quest->QuestID);
    }
    else
    {
        chapter.QuestToActionDic.emplace_back(quest, std::move(chain));
    }
    if (ChapterData::Contains(chapter.NotFinishedQuests, *quest))
    {
        orbis::Log::Error("dupulicate questConfig in chapterData.NotFinishedQuestIDs ---- > " + quest->QuestID);
        return;
    }
    // A quest finished in the save keeps its chain in QuestToActionDic but enters neither the open
    // nor the executable list.
    if (chapter.IsFinishedQuest(quest->QuestID))
    {
        return;
    }
    chapter.NotFinishedQuests.push_back(quest);
    // The result does not depend on the table's order: prerequisites are looked up among the
    // finished IDs from the save, not among the quests added so far.
    if (quest->PreviewQuests.empty() || IsNotFinishQuestExecuteable(chapter, *quest))
    {
        chapter.ExecuteableQuests.push_back(quest);
    }
}

bool DramaDataManager::IsNotFinishQuestExecuteable(const ChapterData& chapter, const QuestConfig& quest)
{
    // Tested apart because SplitList turns an empty text into one empty ID, which would then be
    // looked up like a real prerequisite.
    if (quest.PreviewQuests.empty())
    {
        return true;
    }
    for (const std::string& prerequisite : SplitList(quest.PreviewQuests))
    {
        // One missing prerequisite is enough to hold the quest back. That includes an ID that
        // names no quest, so a mistyped ID in the table keeps the quest closed.
        if (!chapter.IsFinishedQuest(prerequisite))
        {
            return false;
        }
    }
    return true;
}

void DramaDataManager::UpdateChapterExecuteableQuests(ChapterData& chapter)
{
    // Emptied on each update so the list holds just the latest arrivals.
    chapter.NewAddInQuestList.clear();
    for (const QuestPtr& quest : chapter.NotFinishedQuests)
    {
        // Quests without prerequisites joined the executable list when they were added and are
        // passed over here. If C needs A and B, finishing A changes nothing, and finishing B
        // appends C to both lists. The finished ID must be recorded before this runs.
        if (!quest->PreviewQuests.empty() && IsNotFinishQuestExecuteable(chapter, *quest) &&
            !ChapterData::Contains(chapter.ExecuteableQuests, *quest))
        {
            chapter.ExecuteableQuests.push_back(quest);
            chapter.NewAddInQuestList.push_back(quest);
        }
    }
}

ChapterData* DramaDataManager::GetChapterData(int chapterID) const
{
    auto it = m_ChaptersDatas.find(chapterID);
    // The pointer is borrowed from the map; null means the number is unknown.
    return it == m_ChaptersDatas.end() ? nullptr : it->second.get();
}

ChapterData* DramaDataManager::GetPreviousChapterData() const
{
    // Previous means the number one lower, not the chapter played before: with chapters 1 and 3 in
    // the table, chapter 3 has none.
    return CurrentChapter != nullptr ? GetChapterData(CurrentChapter->ChapterID() - 1) : nullptr;
}

bool DramaDataManager::HasQuestToExecute() const
{
    return CurrentChapter != nullptr && !CurrentChapter->ExecuteableQuests.empty();
}

std::shared_ptr<const TalkConfig> DramaDataManager::GetTalkConfig(std::string_view talkID) const
{
    const auto* found = m_TalkConfigs.Find(talkID);
    return found != nullptr ? *found : nullptr;
}

std::shared_ptr<const DramaActionConfig> DramaDataManager::GetActionConfig(std::string_view actionID) const
{
    const auto* found = m_dramaActionConfigs.Find(actionID);
    return found != nullptr ? *found : nullptr;
}

std::shared_ptr<const QuestConfig> DramaDataManager::GetQuestConfig(std::string_view questID) const
{
    const auto* found = m_QuestConfigs.Find(questID);
    return found != nullptr ? *found : nullptr;
}

std::shared_ptr<const TalkConfig> DramaDataManager::GetActionTalkConfig() const
{
    if (CurrentChapter == nullptr)
    {
        return nullptr;
    }
    // The chapter action takes precedence over the quest's for as long as it is set. That is why
    // CheckAndSetDrama clears it before it runs a quest action; otherwise a quest talk would open
    // with the chapter scene's lines.
    if (CurrentChapter->ChapterAction)
    {
        return GetTalkConfig(CurrentChapter->ChapterAction->Params);
    }
    if (const auto& action = CurrentChapter->ExecutingQuest.CurrentAction)
    {
        return GetTalkConfig(action->Params);
    }
    return nullptr;
}

void DramaDataManager::SaveDramaPosition(bool isQuestFinished)
{
    auto* player = PlayerDataManager::Instance();
    if (player == nullptr || CurrentChapter == nullptr)
    {
        return;
    }
    StoryPosition position;
    // The position is that of CurrentChapter at this moment, so a caller that switches chapters
    // must do so before saving if the new chapter is to be recorded.
    position.ChapterID = CurrentChapter->ChapterID();
    position.FinishedQuests = CurrentChapter->FinishedQuestIDs;
    position.IsActionOnStartTriggered = CurrentChapter->IsActionOnStartTriggered;
    position.IsActionOnEndTriggered = CurrentChapter->IsActionOnEndTriggered;
    const vorta::ExecutingQuest& executing = CurrentChapter->ExecutingQuest;
    // Only the finished quest pays: a position saved while a quest runs (the start of a chapter entered
    // with a quest already chosen) must not take its price as well.
    if (isQuestFinished && executing.Config)
    {
        position.QuestCoinChange = executing.CoinChange;
        position.QuestEquippedSlots = executing.EquippedSlots;
    }
    player->SetDramaSaveData(position);
}

// Looks for the step that is due in a fixed order: an interrupted chapter end, the chapter's
// start, its end, the running quest, then the end once more. When none gives an action, the main
// screen returns. The checks are not plain queries: they set flags, move CurrentChapter, finish
// quests and save, so reordering or repeating them changes the story.
void DramaDataManager::CheckAndSetDrama()
{
    if (CurrentChapter == nullptr)
    {
        orbis::Log::Error("CheckAndSetQuest ----> CurrentChapter is null ");
        // Without a story the player still gets the main screen rather than an empty one.
        if (auto* ui = UIManager::Instance())
        {
            ui->SetSceneMainUI(true);
        }
        return;
    }
    // Whatever this step changes (a finished quest, the chapter switch and its reward) is one save write.
    const SaveTransaction transaction;
    UIManager* ui = UIManager::Instance();
    if (auto action = TakeInterruptedChapterEnd())
    {
        // The game stopped during the last chapter's end scene: it plays again; its reward was paid with
        // the chapter switch and is not paid again.
        UIManager::IsUIClickable = false;
        if (ui != nullptr)
        {
            // The coroutine may run after this call has returned, so it holds its own reference to
            // the action and asks for the manager again instead of relying on this one.
            ui->StartUICoroutine([action]() -> orbis::Routine {
                auto* self = DramaDataManager::Instance();
                return self != nullptr ? self->TalkBeforeSwitchChapter_Co(action) : orbis::Routine();
            }, false);
        }
        return;
    }
    // A chapter without a start action is marked as started and gives null here, so the same call
    // goes straight on to the checks below.
    if (auto action = CheckChapterStart())
    {
        if (ui != nullptr)
        {
            ui->SetSceneMainUI(false);
        }
        // The chapter's number and title over its first scene.
        ChapterTitleCard::Show(CurrentChapter->ChapterID());
        ExecuteQuestAction(action);
        return;
    }
    // Catches a chapter whose last quest was finished and saved in an earlier run that stopped
    // before the end was triggered.
    if (auto action = CheckChapterEnd())
    {
        PerformChapterComplete(std::move(action));
        return;
    }
    if (auto action = CheckExecutingQuest())
    {
        // A quest action opens on its own first line, not on the chapter action's.
        CurrentChapter->ChapterAction.reset();
        if (ui != nullptr)
        {
            ui->SetSceneMainUI(false);
        }
        ExecuteQuestAction(action);
        return;
    }
    // The executing quest may just have taken the chapter's last quest away.
    if (auto action = CheckChapterEnd())
    {
        PerformChapterComplete(std::move(action));
        return;
    }
    // Back on the main screen: the room, not the last scene's place.
    StoryOrnaments::ShowRoomBackground();
    if (ui != nullptr)
    {
        ui->SetSceneMainUI(true);
    }
}

int DramaDataManager::DressChapterForStory(int storyChapterID) const
{
    int dressChapter = 0;
    for (int chapterID : m_DressChapters)
    {
        // The last match wins, which relies on the chapters being walked in ascending order. With
        // wardrobes for 1 and 5, story chapter 3 gives 1 and chapter 6 gives 5; 0 means that no
        // wardrobe starts at or before the story chapter.
        if (chapterID <= storyChapterID)
        {
            dressChapter = chapterID;
        }
    }
    return dressChapter;
}

void DramaDataManager::FollowStoryWithDressChapter(int storyChapterID)
{
    auto* player = PlayerDataManager::Instance();
    const int dressChapter = DressChapterForStory(storyChapterID);
    // The wardrobe moves forward here, not back: if a switch action has already put the player in
    // wardrobe 5 and the story's own chapter gives 1, the 5 stays.
    if (player == nullptr || dressChapter <= player->GetOrnamentSavaData().CurrentChapter)
    {
        return;
    }
    // Saved with the chapter switch, so the next start shows the room and wardrobe of the chapter played.
    orbis::Log::Info("Story chapter " + std::to_string(storyChapterID) + " dresses in the wardrobe of chapter " +
                     std::to_string(dressChapter));
    player->SetOrnamentSaveData_Chapter(dressChapter);
    // The room on screen is still the old one. TalkBeforeSwitchChapter_Co sees the flag and
    // reloads it while the transition covers the screen.
    m_IsDressChapterStale = true;
}

std::shared_ptr<const DramaActionConfig> DramaDataManager::TakeInterruptedChapterEnd()
{
    if (!m_IsChapterEndInterrupted)
    {
        return nullptr;
    }
    // Cleared before the remaining tests, so the replay is tried at most once after a load,
    // whatever they decide.
    m_IsChapterEndInterrupted = false;
    ChapterData* ended = GetPreviousChapterData();
    if (ended == nullptr || CurrentChapter->IsActionOnStartTriggered)
    {
        return nullptr;
    }
    std::shared_ptr<const DramaActionConfig> endAction = GetActionConfig(ended->Config->ActionOnEnd);
    if (!endAction)
    {
        return nullptr;
    }
    orbis::Log::Info("The end scene of chapter " + std::to_string(ended->ChapterID()) +
                     " was interrupted; it plays again");
    // Restores what CheckChapterEnd leaves behind. The action goes on the current chapter too,
    // because GetActionTalkConfig looks for the talk there and not on the ended chapter.
    LastChapter = ended;
    ended->ChapterAction = endAction;
    CurrentChapter->ChapterAction = endAction;
    return endAction;
}

std::shared_ptr<const DramaActionConfig> DramaDataManager::CheckChapterStart()
{
    ChapterData& chapter = *CurrentChapter;
    // A chapter with no open quests shows no start scene; CheckChapterEnd deals with it instead.
    if (chapter.NotFinishedQuests.empty() || chapter.IsActionOnStartTriggered)
    {
        return nullptr;
    }
    // Marked and saved before the scene plays, so a restart in the middle of it goes on with the
    // quests and does not show the scene again.
    chapter.IsActionOnStartTriggered = true;
    SaveDramaPosition();
    // Also replaces the previous chapter's end action, which CheckChapterEnd had placed on this
    // chapter.
    chapter.ChapterAction = GetActionConfig(chapter.Config->ActionOnStart);
    return chapter.ChapterAction;
}

std::shared_ptr<const DramaActionConfig> DramaDataManager::CheckChapterEnd()
{
    ChapterData* ended = CurrentChapter;
    if (!ended->NotFinishedQuests.empty() || ended->IsActionOnEndTriggered)
    {
        return nullptr;
    }
    // Set before anything is shown, so the end of this chapter is not triggered a second time.
    ended->IsActionOnEndTriggered = true;
    ended->ChapterAction = GetActionConfig(ended->Config->ActionOnEnd);
    LastChapter = ended;
    // The next chapter must carry the following number; a gap in the table ends the story just as
    // the last chapter does.
    if (ChapterData* next = GetChapterData(ended->ChapterID() + 1))
    {
        CurrentChapter = next;
        // CurrentChapter has already moved on while the end scene is still to play, so the new
        // chapter carries the action for the talk lookup.
        next->ChapterAction = ended->ChapterAction;
        UpdateChapterExecuteableQuests(*next);
        FollowStoryWithDressChapter(next->ChapterID());
    }
    else
    {
        // The last chapter stays current with its end marked as triggered, so later steps fall
        // through to the main screen.
        orbis::Log::Info("没有找到下一章节");
    }
    // Saved after the switch. Ending chapter 2 records chapter 3 as not started, and this is the
    // state SetByDramaRecord takes as an interrupted end: a restart now replays the end scene of
    // chapter 2.
    SaveDramaPosition();
    return ended->ChapterAction;
}

std::shared_ptr<const DramaActionConfig> DramaDataManager::CheckExecutingQuest()
{
    ChapterData& chapter = *CurrentChapter;
    vorta::ExecutingQuest& executing = chapter.ExecutingQuest;
    if (!executing.Config)
    {
        return nullptr;
    }
    if (!executing.IsQuestFinish())
    {
        executing.SetCurrentAction();
        return executing.CurrentAction;
    }
    // Null after finishing tells CheckAndSetDrama that no action is left, so it goes on to test
    // whether the chapter is now complete.
    FinishExecutingQuest(chapter);
    return nullptr;
}

void DramaDataManager::FinishExecutingQuest(ChapterData& chapter)
{
    vorta::ExecutingQuest& executing = chapter.ExecutingQuest;
    const QuestPtr quest = executing.Config;
    if (auto* analysis = Analysis::Instance())
    {
        // Sent while the executing quest is still filled, since the equipped slots come from it.
        analysis->TrackTask(quest->QuestID, quest->StartAction, std::string(CurrencyTypeToName(CurrencyType::Coin)),
                            std::to_string(quest->Cost), FormatEquippedSlots(executing.EquippedSlots));
    }
    chapter.LastFinishInQuestList = quest;
    auto it = std::find(chapter.NotFinishedQuests.begin(), chapter.NotFinishedQuests.end(), quest);
    // The index is taken before the erase: finishing B in A, B, C records 1 and leaves A, C. It is
    // -1 when the quest was not in the open list.
    chapter.LastFinishIndexInQuestList =
        it != chapter.NotFinishedQuests.end() ? static_cast<int>(it - chapter.NotFinishedQuests.begin()) : -1;
    if (it != chapter.NotFinishedQuests.end())
    {
        chapter.NotFinishedQuests.erase(it);
    }
    if (!chapter.IsFinishedQuest(quest->QuestID))
    {
        chapter.FinishedQuestIDs.push_back(quest->QuestID);
    }
    std::erase(chapter.ExecuteableQuests, quest);
    // Runs after the quest has joined the finished IDs and left the open list. Any earlier, the
    // quests waiting for it would stay closed, or the finished quest could be listed as executable
    // again.
    UpdateChapterExecuteableQuests(chapter);
    orbis::Log::Info("Quest " + quest->QuestID + " finished");
    // The executing quest is still set: the save pays its coins and commits its slots.
    SaveDramaPosition(true);
    // Without this the next step would find the same finished quest, report it again and charge
    // its coins again.
    executing.ResetData();
}

void DramaDataManager::PerformChapterComplete(std::shared_ptr<const DramaActionConfig> endAction)
{
    std::map<CurrencyType, int> rewardsBeforeComplete;
    auto* player = PlayerDataManager::Instance();
    if (LastChapter != nullptr && player != nullptr)
    {
        // The reward is granted and saved before anything is shown.
        for (const auto& [currencyID, amount] : LastChapter->Config->CompleteReward)
        {
            const CurrencyType type = CurrencyConfig::IDToCurrencyType(currencyID);
            // Read before the payment, since the panel counts up from here: with 100 coins and a
            // reward of 50, the map holds 100 while the save already holds 150.
            rewardsBeforeComplete[type] = player->GetCurrency(type);
            player->UpdateCurrency(type, amount, REASON_CHAPTER_REWARD);
        }
    }
    UIManager* ui = UIManager::Instance();
    // Without a UI the reward is already paid, but no end scene follows.
    if (ui == nullptr)
    {
        return;
    }
    // Runs later, once the reward panel has closed, so it captures just the action and looks up
    // the UI and the manager afresh.
    ui->PerformChapterCompleteReward(rewardsBeforeComplete, [endAction] {
        UIManager::IsUIClickable = false;
        if (auto* ui = UIManager::Instance())
        {
            ui->StartUICoroutine(
                [endAction]() -> orbis::Routine {
                    auto* self = DramaDataManager::Instance();
                    return self != nullptr ? self->TalkBeforeSwitchChapter_Co(endAction) : orbis::Routine();
                },
                false);
        }
    });
}

orbis::Routine DramaDataManager::TalkBeforeSwitchChapter_Co(std::shared_ptr<const DramaActionConfig> endAction)
{
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr)
    {
        co_return;
    }
    // The screen is covered first, so the wardrobe change and the opening of the scene below
    // happen out of sight.
    co_await ui->ShowTransitionUI_Co();
    if (m_IsDressChapterStale)
    {
        // The story has moved into a chapter with a wardrobe of its own: its room and doll come in now.
        m_IsDressChapterStale = false;
        co_await StoryOrnaments::Initialize_Co();
        // The UI may have gone while the wardrobe was loading, so the pointer taken before the
        // wait is not used again.
        if ((ui = UIManager::Instance()) == nullptr)
        {
            co_return;
        }
    }
    ui->SetSceneMainUI(false);
    ExecuteQuestAction(endAction);
    co_await ui->HideTransitionUI_Co();
    // Taps come back once the scene is in view; the callers closed the gate before starting this
    // coroutine.
    UIManager::IsUIClickable = true;
}

void DramaDataManager::SetExecutingQuest(const QuestConfig& questConfig)
{
    if (CurrentChapter == nullptr)
    {
        return;
    }
    for (const auto& [quest, chain] : CurrentChapter->QuestToActionDic)
    {
        // A match by ID is enough, so the caller may pass a copy of the record. The quest is set
        // from the chapter's own entry together with the chain resolved at load. Quests of other
        // chapters are not found.
        if (quest.get() == &questConfig || quest->QuestID == questConfig.QuestID)
        {
            CurrentChapter->ExecutingQuest.SetQuest(quest, chain);
            return;
        }
    }
    orbis::Log::Error("SetExecutingQuest ----> " + questConfig.QuestID + " actions is null ");
}

bool DramaDataManager::StartQuest(const QuestConfig& questConfig)
{
    auto* player = PlayerDataManager::Instance();
    if (player == nullptr)
    {
        return false;
    }
    // Checks the price but does not take it; the coins go when the quest finishes, through
    // SaveDramaPosition(true). With 30 coins and a cost of 50, the panel opens with the missing
    // 20. Having exactly the cost is enough.
    if (const int coins = player->GetCurrency(CurrencyType::Coin); coins < questConfig.Cost)
    {
        if (auto* ui = UIManager::Instance())
        {
            ui->SetAndShowHowToPlayPanel(false, questConfig.Cost - coins);
        }
        return false;
    }
    SetExecutingQuest(questConfig);
    CheckAndSetDrama();
    return true;
}

void DramaDataManager::ExecuteQuestAction(const std::shared_ptr<const DramaActionConfig>& action)
{
    UIManager* ui = UIManager::Instance();
    // A null action becomes an empty type, matches no branch and reaches the end, where the story
    // moves on.
    const std::string type = action ? action->ActionType : std::string();
    if (type == ACTION_ROLE_CHAT || type == ACTION_ROLE_SAY || type == ACTION_PHONE_CHAT)
    {
        // The keys must be the same types the condition above lets through, because at() throws
        // for a missing one.
        static const std::map<std::string, std::string, std::less<>> PANELS{
            {ACTION_ROLE_CHAT, "RoleChatPanel"}, {ACTION_ROLE_SAY, "RoleSayPanel"}, {ACTION_PHONE_CHAT, "PhoneChatPanel"}};
        if (ui != nullptr)
        {
            ui->SetAndShowTalkPanel(PANELS.at(type), false);
        }
        return;
    }
    if (type == ACTION_ORNAMENT_REPLACE)
    {
        StoryOrnaments::ParseAndSetForOrnamentReplace(action->Params);
        return;
    }
    if (type == ACTION_ORNAMENT_CHOOSE)
    {
        ExecuteOrnamentChoose(*action);
        return;
    }
    if (type == ACTION_REVEAL)
    {
        StoryOrnaments::Reveal();
        return;
    }
    if (type == ACTION_SET_CHAPTER)
    {
        ExecuteSetChapter(*action);
        return;
    }
    // An unknown type is logged and passed over, so an entry the game does not know does not stop
    // the story.
    orbis::Log::Info(" ------> " + type);
    CheckAndSetDrama();
}

void DramaDataManager::ExecuteOrnamentChoose(const DramaActionConfig& action)
{
    if (!StoryOrnaments::IsValidOrnamentChoose(action.Params))
    {
        // The choice cannot be offered; the story must not stop on an empty screen.
        orbis::Log::Error("OrnamentChoose " + action.ActionID + " has parameters \"" + action.Params +
                          "\" that name no slot and three orders; it is skipped");
        CheckAndSetDrama();
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr)
    {
        return;
    }
    // The text is copied because the coroutine can outlive the action reference passed to this
    // method.
    const std::string actionID = action.ActionID;
    ui->StartUICoroutine([this, actionID] { return OpenOrnamentChoice_Co(actionID); }, false);
}

orbis::Routine DramaDataManager::OpenOrnamentChoice_Co(std::string actionID)
{
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr)
    {
        co_return;
    }
    // The callback below writes here by reference. The variable lives in the coroutine's frame, so
    // it is still there when the panel request completes after a wait.
    bool available = false;
    co_await ui->GetUI_Co(
        CHANGE_ORNAMENT_PANEL,
        [](orbis::SceneObject& object) -> BaseUI* {
            for (const auto& component : object.GetAllComponents())
            {
                // The panel is recognised by its type name, so this code needs no include of its
                // class. A component of that name that is no BaseUI gives null from the cast and
                // counts as a panel that could not be opened.
                if (component->GetTypeName() == CHANGE_ORNAMENT_PANEL)
                {
                    return dynamic_cast<BaseUI*>(component.get());
                }
            }
            return nullptr;
        },
        [&available](BaseUI* panel) { available = panel != nullptr; });
    if (available)
    {
        // The panel in task mode continues the story once the choice has been applied.
        ui->SetAndShowChangeOrnamentPanel(false, true);
        co_return;
    }
    orbis::Log::Error("The ornament change panel could not be opened for " + actionID +
                      "; the story goes on without the choice");
    CheckAndSetDrama();
}

void DramaDataManager::ExecuteSetChapter(const DramaActionConfig& action)
{
    const std::optional<int> chapterID = ParseInt(action.Params);
    // "3" is accepted; "3a", " 3" or an empty text is logged and skipped. Whether the chapter
    // exists is tested later, in SetByChapter.
    if (!chapterID)
    {
        orbis::Log::Error("SetChapter " + action.ActionID + " has parameters \"" + action.Params +
                          "\" that are not a chapter number; it is skipped");
        CheckAndSetDrama();
        return;
    }
    SwitchChapter(*chapterID);
}

void DramaDataManager::SwitchChapter(int ornamentChapterID)
{
    // Taps are blocked before the routine starts, so no input can slip in ahead of the transition.
    UIManager::IsUIClickable = false;
    StartRoutine(SetByChapter(ornamentChapterID));
}

orbis::Routine DramaDataManager::SetByChapter(int chapterID)
{
    // The number is tested against the story chapters before the save or the screen is touched, so
    // an unknown one changes neither.
    if (GetChapterData(chapterID) == nullptr)
    {
        UIManager::IsUIClickable = true;
        orbis::Log::Warning("not find chapterID : " + std::to_string(chapterID));
        // Left waiting here the story would stop on an empty screen: it goes on with the next action.
        CheckAndSetDrama();
        co_return;
    }
    UIManager* ui = UIManager::Instance();
    if (ui != nullptr)
    {
        co_await ui->ShowTransitionUI_Co();
    }
    if (auto* player = PlayerDataManager::Instance())
    {
        // Unlike FollowStoryWithDressChapter, this takes the chapter the action names as it is,
        // even one below the current wardrobe.
        player->SetOrnamentSaveData_Chapter(chapterID);
    }
    co_await StoryOrnaments::Initialize_Co();
    co_await orbis::Seconds(SWITCH_CHAPTER_REST_SECONDS);
    // Fetched again after two waits, during which the UI may have gone.
    if ((ui = UIManager::Instance()) != nullptr)
    {
        co_await ui->HideTransitionUI_Co();
    }
    // The action that asked for the switch is done, so the story takes its next step from here.
    CheckAndSetDrama();
}

} // namespace vorta
