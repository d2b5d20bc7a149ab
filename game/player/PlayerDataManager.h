// The player data service: the save record and its file, currencies, inventory, lives, daily timing and the
// daily-challenge progress.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/OrderedMap.h"
#include "engine/time/DateTime.h"
#include "game/app/Clockwork.h"
#include "game/app/GameTypes.h"
#include "game/app/SingletonObject.h"
#include "game/config/DailyLevelConfig.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerSaveFile.h"

namespace vorta
{

// What the story service hands over when it saves its position (start and end of a chapter, a finished
// quest): the current chapter's state and, when a quest has just been completed, that quest's coin change.
struct StoryPosition
{
    // The chapter's configured ID and its finished quest IDs in order.
    int ChapterID = 1;
    std::vector<std::string> FinishedQuests;
    bool IsActionOnStartTriggered = false;
    bool IsActionOnEndTriggered = false;
    // The coin change of the executing quest, when it has a configuration.
    std::optional<int> QuestCoinChange;
    // Slot ID -> option for every slot the finished quest confirmed, in first-confirmation order.
    orbis::OrderedMap<int> QuestEquippedSlots;
};

// Kept for the whole run. Loads or creates the record once (Initilaize, in the first screen transition) and
// writes the whole file after every change, when a scene state is left, and every 60 seconds. Every economy
// change goes through UpdateCurrency or UpdateInventoryItem: clamped, reported to analytics, written, and told
// to the UI manager's listeners.
class PlayerDataManager final : public SingletonObject<PlayerDataManager>
{
public:
    // Length of a day, and the offset that puts the day boundary at 16:00 UTC (midnight at UTC+8).
    static constexpr std::int64_t DAY_SECONDS = 86400;
    static constexpr std::int64_t DAY_BOUNDARY_OFFSET = 28800;

    // Loads or creates the record, starts the autosave clock and the life clock (with the offline catch-up).
    void Initilaize();
    // Reads the save file (or its backup), or creates, writes and reports a new record; sends "login".
    void LoadPlayerData();
    // Writes the whole record now. Does nothing before the record was loaded.
    void WritePlayerData();
    // Writes now (scene state left, analytics event).
    void UpdatePlayerData() { WritePlayerData(); }
    // True once the record has been loaded or created.
    bool IsLoaded() const { return m_IsLoaded; }
    // One transaction (a win, a finished quest, a purchase) changes several values that must reach the disk
    // together: between BeginTransaction and the matching EndTransaction every write is held back, and the
    // outermost EndTransaction writes once if anything asked to. Changes are still reported to analytics and
    // the listeners as they happen. Transactions nest; use SaveTransaction to pair the calls.
    void BeginTransaction();
    void EndTransaction();
    // True while a transaction holds the writes back.
    bool InTransaction() const { return m_TransactionDepth > 0; }

    // The whole record (the cheat panel and tests read and change it in place).
    PlayerData& GetPlayerData() { return m_PlayerData; }
    // The save file and its backup.
    PlayerSaveFile& GetSaveFile() { return m_SaveFile; }

    // Main-level progress; callers change it in place.
    LevelSave& GetLevelSave() { return m_PlayerData.LevelSave; }
    // Replaces the level progress and writes.
    void UpdateLevelData(const LevelSave& levelSave);
    // The story position.
    DramaSaveData& GetQuestSaveData() { return m_PlayerData.DramaSave; }
    // Stores the story position, pays the finished quest's coins and writes.
    void SetDramaSaveData(const StoryPosition& position);
    // The dress-up state.
    OrnamentSaveData& GetOrnamentSavaData() { return m_PlayerData.OrnamentSave; }
    // A new dress-up chapter: nothing equipped or unlocked yet.
    void SetOrnamentSaveData_Chapter(int newChapterID);
    // Stores the dress-up service's equipped set (slot ID -> option) and writes.
    void SetOrnamentSaveData_EquippedSlot(const orbis::OrderedMap<int>& equippedSlots);
    // Stores the unlocked list of every slot in the given map (other slots keep theirs) and writes.
    void SetOrnamentSaveData_UnlockedOrnament(const orbis::OrderedMap<std::vector<int>>& unlockedOrnaments);

    // Identity and counters sent with analytics events; the region is shown in the league table.
    const std::string& GetUserID() const { return m_PlayerData.UserID; }
    const std::string& GetRegion() const { return m_PlayerData.Region; }
    const orbis::DateTime& GetRegistTime() const { return m_PlayerData.RegistTime; }
    int GetTotalPurchase() const { return m_PlayerData.TotalPurchase; }
    int GetAnalysisCount() const { return m_PlayerData.AnalysisCount; }
    // One more analytics event; written with the next write.
    void UpdateLogCount();
    // A story step was saved after the first daily check (read by the daily panel rule).
    bool IsQuestChange() const { return m_IsQuestChange; }
    // Clears the story-step mark.
    void SetTaskToFalse() { m_IsQuestChange = false; }

    // The amount of a currency; 0 for a type without a slot.
    int GetCurrency(CurrencyType type) const;
    // More than 4 lives.
    bool IsLifeFull() const;
    // Changes a currency by changeAmount (never below 0, lives never above 5), reports it with the reason,
    // writes and notifies. A change of 0 does nothing.
    void UpdateCurrency(CurrencyType type, int changeAmount, const std::string& reason);
    // The stock of an item; none only for a damaged save without that entry.
    InventoryItemData* GetInventoryItem(InventoryItemType type);
    // Changes an item's stock (never below 0), reports it, writes and notifies, also for an amount of 0.
    void UpdateInventoryItem(InventoryItemType type, int amount, const std::string& reason);

    // The daily check, run when the story screen becomes active: a new day makes the reward collectable.
    void CheckCurrentTimeIsSecondDay();
    // The daily reward can be collected now.
    bool GetDailyGettingStatus() const { return m_PlayerData.CanGetDailyReward == 1; }
    // Sets CanGetDailyReward (1 collectable, 0 collected) and writes.
    void SetCurrentDailyGetStatus(int value);
    // The daily-reward panel may still open by itself today.
    bool GetIsJumpDailyWindow() const { return m_PlayerData.IsJumpOnceDaily; }
    // Sets IsJumpOnceDaily and writes.
    void SetDailyWindowJumped(bool isJumpOnceDaily);
    // The reward was collected now.
    void SetLastGetRewardTime();
    // The panel opened by itself now.
    void SetDailyWindowJumpTime();
    // The data step of the daily panel rule, applied by the story screen after the daily check: when the
    // player came back from a level (or a story step was saved), the reward can be collected and the panel
    // may still open by itself today, the jump is used up (written) and true is returned: open the panel.
    bool TryJumpDailyWindow(bool cameFromTileMatch);

    // Joins the challenge day with the given day stamp (ActivityManager::GetActivityDayTime): the first join
    // shuffles the challenge table into the player's list; each new day moves to the next pair, and a used-up
    // list is shuffled again. Writes.
    void JoinActivity(std::int64_t activityDay);
    // Today's challenge has not been won yet.
    bool CanJoinActivity() const { return m_PlayerData.PassDailyLevel == 0; }
    // Today's challenge was won; writes.
    void UpdateActivity();
    // Today's level pair, or none (logged) when the player's list has no entry at the index.
    const DailyLevelConfig* GetCurrentLevelConfig() const;

    // Start of the day (16:00 UTC) holding the Unix time t.
    static std::int64_t DayStart(std::int64_t unixSeconds);

    // Whether a scene state is current: the autosave writes only then. Asks the scene state machine unless
    // replaced (tests).
    std::function<bool()> IsSceneStateCurrent = &PlayerDataManager::HasCurrentSceneState;

    // The clocks, for the screens and tests; none before Initilaize.
    const Clockwork* GetLifeClock() const { return m_AutoAddLife.get(); }
    const Clockwork* GetAutoSaveClock() const { return m_AutoSavePlayData.get(); }

    // True while the scene state machine has a current state (not during a scene change).
    static bool HasCurrentSceneState();

protected:
    void Update() override;

private:
    // Builds the life clock and turns it on with the time since the last life change (offline catch-up).
    void StartLifeClock();
    // Period callback of the life clock.
    bool OnLifeClock(float passedTime, int count);
    // The wall-clock time, in ticks, at which a life period began that has run passedInPeriod seconds.
    static std::int64_t LifePeriodStartTicks(float passedInPeriod);
    // Period callback of the autosave clock.
    bool OnAutoSave(float passedTime, int count);
    // Analytics of a currency change (before the amount is stored).
    void ReportCurrencyChange(CurrencyType type, int oldAmount, int change, const std::string& reason);
    // Analytics of an item change.
    void ReportItemChange(InventoryItemType type, int oldAmount, int change, const std::string& reason);
    // The current main level number as text, as analytics report it.
    std::string CurrentLevelId() const;
    // Times and counters of a loaded record that no clock or counter can reach (a damaged or edited file)
    // take a new record's value, each with a log line, so the arithmetic on them cannot overflow.
    void BringTimesAndCountersIntoRange();
    // A loaded record's region becomes the device's when the device names one.
    void FollowDeviceRegion();
    static std::int64_t UnixNow();

    PlayerData m_PlayerData;
    PlayerSaveFile m_SaveFile{std::string()};
    std::unique_ptr<Clockwork> m_AutoSavePlayData;
    std::unique_ptr<Clockwork> m_AutoAddLife;
    bool m_IsQuestChange = false;
    bool m_IsLoaded = false;
    // Open transactions, and whether one of them held back a write.
    int m_TransactionDepth = 0;
    bool m_IsWriteHeldBack = false;
};

} // namespace vorta
