/*
 * Keeps the player's record in memory, applies gameplay changes to it and decides when it goes to
 * disk. Loading comes first, because both clocks and the write guard depend on the loaded record;
 * after that a per-frame update drives life refill and autosave. A currency or stock change is
 * widened, clamped, reported with its old amount, stored, written and then announced to the UI.
 * Writes pass through one function, which turns them into a single deferred write while a
 * transaction is open. Daily rewards and challenges compare times against a day that begins at
 * 16:00 UTC.
 */
#include "game/player/PlayerDataManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/app/Constants.h"
#include "game/app/ListExtensions.h"
#include "game/app/SceneFSMManager.h"
#include "game/config/ConfigManager.h"
#include "game/config/ConsumableConfig.h"
#include "game/config/CurrencyConfig.h"
#include "game/dress/OrnamentManager.h"
#include "game/player/SaveContentRepair.h"
#include "game/player/SaveTransaction.h"
#include "game/services/Analysis.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{
// The act type of every economy report: the game has no acts.
const std::string NO_ACT_TYPE;

// Callers add in long long first, so the sum itself cannot overflow; only the result is narrowed.
// A stock of 2147483647 plus 1 stays 2147483647 instead of wrapping to a negative number.
int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Gives null once the service is shutting down, without asking for the instance. Callers test the
// result, so a change made during shutdown is still stored, just not reported.
Analysis* AnalysisService() { return Analysis::IsClosing() ? nullptr : Analysis::Instance(); }

UIManager* UIService() { return UIManager::IsClosing() ? nullptr : UIManager::Instance(); }
} // namespace

// The default behind IsSceneStateCurrent. A closing or absent state machine counts as no current
// state, so the autosave skips its write then.
bool PlayerDataManager::HasCurrentSceneState()
{
    if (SceneFSMManager::IsClosing())
    {
        return false;
    }
    const SceneFSMManager* machine = SceneFSMManager::Instance();
    return machine != nullptr && machine->GetCurrentFSM() != nullptr;
}

void PlayerDataManager::Initilaize()
{
    // A second load would replace progress held in memory with the older state on disk, and would
    // rebuild both clocks.
    if (m_IsLoaded)
    {
        orbis::Log::Warning("PlayerDataManager is already initialised; the save is not loaded again");
        return;
    }
    // Must come before the clocks: StartLifeClock works out the offline time from the loaded
    // LastChangeLifeTime, and autosave writes are refused until the record is loaded.
    LoadPlayerData();
    m_AutoSavePlayData = std::make_unique<Clockwork>(
        Constants::AUTOSAVE_INTERVAL, [this](float passedTime, int count) { return OnAutoSave(passedTime, count); },
        true);
    m_AutoSavePlayData->TurnOn(0.0f, 0);
    StartLifeClock();
}

void PlayerDataManager::LoadPlayerData()
{
    m_SaveFile = PlayerSaveFile(Constants::DATA_PATH() + "/" + Constants::GAMESAVE_PATH);
    // Story and dress-up content that the tables say no player can have is repaired as the save is read.
    m_SaveFile.SetContentRepair([repair = SaveContentRepair::FromConfigTables()](PlayerData& record,
                                                                                   const std::string& path) {
        // The repair object is built once, when the callback is created, and travels inside it by
        // value. The tables are therefore read at that moment, not again at each repair.
        return repair.Repair(record, path);
    });
    // Load fills a local record that already holds a new player's values, so the member is
    // replaced in one step after loading has ended.
    PlayerData record;
    const PlayerSaveFile::LoadSource source = m_SaveFile.Load(record);
    m_PlayerData = std::move(record);
    // Has to be set before the writes below, because WritePlayerData refuses to write while it is
    // false.
    m_IsLoaded = true;
    if (source == PlayerSaveFile::LoadSource::None)
    {
        // The new record is written before registration is reported. The login event further down
        // follows for new and returning players alike.
        WritePlayerData();
        if (Analysis* analysis = AnalysisService())
        {
            analysis->TrackRegist();
        }
    }
    else
    {
        // Both corrections run before a recovered backup is written, so the restored file already
        // contains them. In the other case they reach the disk with the next write.
        FollowDeviceRegion();
        BringTimesAndCountersIntoRange();
        if (source == PlayerSaveFile::LoadSource::Backup)
        {
            // Put the recovered save back in place at once.
            WritePlayerData();
        }
    }
    if (Analysis* analysis = AnalysisService())
    {
        analysis->TrackLogin(m_PlayerData.RegistTimeString);
    }
}

namespace
{
// The last second a date can name (9999-12-31 23:59:59 UTC), the limit of the saved Unix times.
const std::int64_t MAX_UNIX_SECONDS = orbis::DateTime(orbis::DateTime::MAX_TICKS, orbis::DateTimeKind::Utc).ToUnixSeconds();
// Far beyond any player's events, far below where counting one more could overflow.
constexpr int MAX_ANALYSIS_COUNT = 1000000000;

// Logs and replaces a loaded value outside [low, high] with a new record's value.
template <class T> void KeepInRange(const char* member, T& value, T low, T high, T fresh)
{
    // Both limits belong to the range. Only a value outside it is logged and replaced, and it
    // takes the fresh value rather than the nearest limit.
    if (value >= low && value <= high)
    {
        return;
    }
    orbis::Log::Warning("Save file " + std::string(member) + " = " + std::to_string(value) + " is outside " +
                        std::to_string(low) + " to " + std::to_string(high) + "; it takes a new player's value " +
                        std::to_string(fresh));
    value = fresh;
}
} // namespace

// Three outcomes: a device region that differs wins; a matching or unknown device region leaves a
// stored one alone; with nothing stored and none in the locale, RegionCode supplies the value. The
// change stays in memory until something writes.
void PlayerDataManager::FollowDeviceRegion()
{
    // The league region is the device's: a device set to another region plays for that one from now on. A
    // locale without a region keeps the stored one.
    const std::optional<std::string> device = orbis::DeviceInfo::RegionFromLocale(orbis::DeviceInfo::LocaleText());
    if (device && *device != m_PlayerData.Region)
    {
        if (!m_PlayerData.Region.empty())
        {
            orbis::Log::Info("Player region follows the device: '" + m_PlayerData.Region + "' becomes '" + *device +
                             "'");
        }
        m_PlayerData.Region = *device;
    }
    else if (m_PlayerData.Region.empty())
    {
        m_PlayerData.Region = orbis::DeviceInfo::RegionCode();
    }
}

void PlayerDataManager::BringTimesAndCountersIntoRange()
{
    const PlayerData fresh;
    PlayerData& data = m_PlayerData;
    KeepInRange<std::int64_t>("LastChangeLifeTime", data.LastChangeLifeTime, 0, orbis::DateTime::MAX_TICKS,
                              fresh.LastChangeLifeTime);
    KeepInRange<std::int64_t>("LastGetRewardTime", data.LastGetRewardTime, 0, MAX_UNIX_SECONDS,
                              fresh.LastGetRewardTime);
    KeepInRange<std::int64_t>("LastDailyWindowJumpTime", data.LastDailyWindowJumpTime, 0, MAX_UNIX_SECONDS,
                              fresh.LastDailyWindowJumpTime);
    KeepInRange<std::int64_t>("DailyChallengeTime", data.DailyChallengeTime, 0, MAX_UNIX_SECONDS,
                              fresh.DailyChallengeTime);
    KeepInRange("AnalysisCount", data.AnalysisCount, 0, MAX_ANALYSIS_COUNT, fresh.AnalysisCount);
    // Without a challenge list the range shrinks to 0 to 0, so any other stored index goes back to
    // the fresh value.
    const int dailyLevels = data.DailyLevels ? static_cast<int>(data.DailyLevels->size()) : 0;
    KeepInRange("DailyLevelIndex", data.DailyLevelIndex, 0, dailyLevels, fresh.DailyLevelIndex);
}

// Only counts in memory; the caller relies on a later write. Stopping at the same limit that the
// load check accepts means a full counter is not reset at the next start.
void PlayerDataManager::UpdateLogCount()
{
    // A count at its limit stays there (the server only reads it as a running number).
    if (m_PlayerData.AnalysisCount < MAX_ANALYSIS_COUNT)
    {
        ++m_PlayerData.AnalysisCount;
    }
}

void PlayerDataManager::WritePlayerData()
{
    if (!m_IsLoaded)
    {
        // Writing the empty in-memory record now would replace the player's real save.
        orbis::Log::Warning("PlayerDataManager: the save is not loaded yet; nothing is written");
        return;
    }
    // Inside a transaction the request is only remembered. However many changes ask for a write,
    // the outermost EndTransaction performs one, with the record as it stands then.
    if (m_TransactionDepth > 0)
    {
        m_IsWriteHeldBack = true;
        return;
    }
    m_SaveFile.Write(m_PlayerData);
}

void PlayerDataManager::BeginTransaction() { ++m_TransactionDepth; }

void PlayerDataManager::EndTransaction()
{
    // An unmatched end must not push the depth below zero; otherwise the next BeginTransaction
    // would only bring it back to 0 and its writes would not be held back.
    if (m_TransactionDepth <= 0)
    {
        orbis::Log::Error("PlayerDataManager: a transaction ended that was never begun");
        return;
    }
    // Only the step to zero writes. With two nested transactions the inner end goes from 2 to 1
    // and leaves the request pending; the outer end goes from 1 to 0 and writes once.
    if (--m_TransactionDepth == 0 && m_IsWriteHeldBack)
    {
        // Cleared before writing, so a later transaction that changes nothing does not cause a
        // write.
        m_IsWriteHeldBack = false;
        WritePlayerData();
    }
}

void PlayerDataManager::Update()
{
    // Both clocks are null until Initilaize has built them, and updates may arrive earlier.
    if (m_AutoAddLife)
    {
        m_AutoAddLife->Update();
    }
    if (m_AutoSavePlayData)
    {
        m_AutoSavePlayData->Update();
    }
}

bool PlayerDataManager::OnAutoSave(float /*passedTime*/, int /*count*/)
{
    // An emptied IsSceneStateCurrent counts as no scene state, so nothing is written. The callback
    // returns true either way, so a skipped write gives the clock the same answer as a completed
    // one.
    if (IsSceneStateCurrent && IsSceneStateCurrent())
    {
        WritePlayerData();
    }
    return true;
}

void PlayerDataManager::StartLifeClock()
{
    m_AutoAddLife = std::make_unique<Clockwork>(
        Constants::LIFE_ADD_INTERVAL, [this](float passedTime, int count) { return OnLifeClock(passedTime, count); },
        false);
    // Attached before TurnOn, so the listener is in place for whatever the clock reports while
    // catching up. The UI is looked up on each call because it can close before this clock does.
    m_AutoAddLife->OnRemainSecondsChange = [](float remainSeconds) {
        if (UIManager* ui = UIService())
        {
            ui->NotifyOnAddLifeCDChange(remainSeconds);
        }
    };
    // A device clock set back before the last life change counts as no time passed, not as a longer period.
    const std::int64_t ticks = std::max<std::int64_t>(0, orbis::Time::UtcNowTicks() - m_PlayerData.LastChangeLifeTime);
    // Dividing as double keeps the fraction of a second that integer division would drop; the
    // value is narrowed to float only at the end.
    m_AutoAddLife->TurnOn(static_cast<float>(static_cast<double>(ticks) / orbis::TICKS_PER_SECOND), 0);
}

// Adds count lives, one for each finished period, which may be several after time away. The result
// tells the clock whether lives are still missing.
bool PlayerDataManager::OnLifeClock(float /*passedTime*/, int count)
{
    if (IsLifeFull())
    {
        return false;
    }
    const int oldLives = GetCurrency(CurrencyType::Life);
    // The sum is capped at full. With a full amount of 5, 3 lives and 4 finished periods give
    // min(7, 5) = 5, and the method then returns false.
    const int lives = ClampToInt(std::min<long long>(static_cast<long long>(count) + oldLives,
                                                     Constants::FULL_LIFE_AMOUNT));
    m_PlayerData.CurrencyData[CurrencyConfig::CurrencyIndexInPlayerData(CurrencyType::Life)] = lives;
    // With a count of 0 no life was gained, so the saved period start stays as it is and nothing
    // is written; the UI is still told the current amount.
    if (count > 0)
    {
        // The new period is already in place; the save keeps when it began, so the next start continues it.
        // Full lives run no period.
        const float passedInPeriod = m_AutoAddLife != nullptr && lives < Constants::FULL_LIFE_AMOUNT
                                         ? Constants::LIFE_ADD_INTERVAL - m_AutoAddLife->GetRemainSeconds()
                                         : 0.0f;
        m_PlayerData.LastChangeLifeTime = LifePeriodStartTicks(passedInPeriod);
        WritePlayerData();
    }
    UIManager* ui = UIService();
    if (ui != nullptr)
    {
        ui->NotifyOnCurrencyChange(CurrencyType::Life, lives);
    }
    // Reports the number of finished periods, not the lives left after the cap. A count of 0 sends
    // nothing.
    ReportCurrencyChange(CurrencyType::Life, oldLives, count, "refill");
    if (ui != nullptr)
    {
        ui->NotifyOnAddLifeCDChange(0.0f);
    }
    return lives < Constants::FULL_LIFE_AMOUNT;
}

// Turns a position within a period into a saved start time: 30 seconds into a longer period gives
// now minus 30 seconds. The clamp keeps the start from lying in the future or more than one
// interval back.
std::int64_t PlayerDataManager::LifePeriodStartTicks(float passedInPeriod)
{
    const double passed = std::clamp(static_cast<double>(passedInPeriod), 0.0,
                                     static_cast<double>(Constants::LIFE_ADD_INTERVAL));
    return orbis::Time::UtcNowTicks() - static_cast<std::int64_t>(std::llround(passed * orbis::TICKS_PER_SECOND));
}

int PlayerDataManager::GetCurrency(CurrencyType type) const
{
    // The slot is checked against the loaded list as well as for being negative, since a save can
    // hold fewer amounts than there are currencies.
    const int slot = CurrencyConfig::CurrencyIndexInPlayerData(type);
    if (slot < 0 || slot >= static_cast<int>(m_PlayerData.CurrencyData.size()))
    {
        return 0;
    }
    return m_PlayerData.CurrencyData[static_cast<std::size_t>(slot)];
}

// For whole numbers this is the same as at least FULL_LIFE_AMOUNT, so a record holding more than
// the full amount also counts as full.
bool PlayerDataManager::IsLifeFull() const
{
    return GetCurrency(CurrencyType::Life) > Constants::FULL_LIFE_AMOUNT - 1;
}

void PlayerDataManager::UpdateCurrency(CurrencyType type, int changeAmount, const std::string& reason)
{
    const int slot = CurrencyConfig::CurrencyIndexInPlayerData(type);
    if (slot < 0 || slot >= static_cast<int>(m_PlayerData.CurrencyData.size()))
    {
        orbis::Log::Error("UpdateCurrency: currency " + std::to_string(static_cast<int>(type)) +
                          " has no amount in the save (reason " + reason + ")");
        return;
    }
    const int oldAmount = m_PlayerData.CurrencyData[static_cast<std::size_t>(slot)];
    // Spending more than is owned ends at zero: 30 coins with a change of -50 gives max(-20, 0) =
    // 0. The report still carries the old amount 30 and the change -50.
    int newAmount = ClampToInt(std::max<long long>(static_cast<long long>(oldAmount) + changeAmount, 0));
    // Reported before the amount is stored and before lives are capped: a gift of 3 lives at 4 reports 3.
    ReportCurrencyChange(type, oldAmount, changeAmount, reason);
    if (type == CurrencyType::Life)
    {
        newAmount = std::min(newAmount, Constants::FULL_LIFE_AMOUNT);
    }
    // A zero change leaves here before the life timestamp is touched, so it neither moves the
    // refill period nor writes or notifies.
    if (changeAmount == 0)
    {
        return;
    }
    m_PlayerData.CurrencyData[static_cast<std::size_t>(slot)] = newAmount;
    if (type == CurrencyType::Life)
    {
        // A running period continues where it was; a stopped clock starts a fresh period. The save keeps
        // the start of that period, so a restart goes on with the countdown less the time away.
        const float passedInPeriod = m_AutoAddLife ? m_AutoAddLife->GetPassedTime() : 0.0f;
        // The passed time is read before TurnOn restarts the clock, and the same value goes into
        // the save and the clock so that both describe one period.
        m_PlayerData.LastChangeLifeTime = LifePeriodStartTicks(passedInPeriod);
        WritePlayerData();
        if (m_AutoAddLife)
        {
            // Turned on again after each life change, because the clock stops once lives are full;
            // spending a life at that point has to start the refill.
            m_AutoAddLife->TurnOn(passedInPeriod, 0);
        }
    }
    else
    {
        WritePlayerData();
    }
    if (UIManager* ui = UIService())
    {
        ui->NotifyOnCurrencyChange(type, newAmount);
    }
}

// The result points into the record itself. Changing Count through it skips the clamp, report,
// write and notification that UpdateInventoryItem performs.
InventoryItemData* PlayerDataManager::GetInventoryItem(InventoryItemType type)
{
    return m_PlayerData.InventoryItems.Find(InventoryItemTypeToName(type));
}

void PlayerDataManager::UpdateInventoryItem(InventoryItemType type, int amount, const std::string& reason)
{
    InventoryItemData* item = GetInventoryItem(type);
    if (item == nullptr)
    {
        orbis::Log::Error("UpdateInventoryItem: item " + std::to_string(static_cast<int>(type)) +
                          " has no entry in the save (reason " + reason + ")");
        return;
    }
    const int oldCount = item->Count;
    // Reported before storing and with the requested amount: a stock of 2 with -5 ends at 0 but
    // reports -5. An amount of 0 is not reported, yet still writes and notifies.
    ReportItemChange(type, oldCount, amount, reason);
    item->Count = ClampToInt(std::max<long long>(0, static_cast<long long>(oldCount) + amount));
    WritePlayerData();
    if (UIManager* ui = UIService())
    {
        ui->NotifyOnItemChange(type);
    }
}

std::string PlayerDataManager::CurrentLevelId() const
{
    // The saved index counts from 0 and the reported level from 1, so index 0 becomes "1".
    // Widening first keeps the largest int from overflowing.
    return std::to_string(static_cast<long long>(m_PlayerData.LevelSave.CurrentIndex) + 1);
}

void PlayerDataManager::ReportCurrencyChange(CurrencyType type, int oldAmount, int change, const std::string& reason)
{
    if (change == 0)
    {
        return;
    }
    Analysis* analysis = AnalysisService();
    if (analysis == nullptr)
    {
        return;
    }
    const std::string levelId = CurrentLevelId();
    const std::string oldText = std::to_string(oldAmount);
    const std::string changeText = std::to_string(change);
    // A life change sends two events: this life event and the general consumable event below.
    // Other currencies send only the second. Costs keep their minus sign in the text.
    if (type == CurrencyType::Life)
    {
        if (change > 0)
        {
            analysis->TrackLifeGet(NO_ACT_TYPE, levelId, reason, oldText, changeText);
        }
        else
        {
            analysis->TrackLifeCost(NO_ACT_TYPE, levelId, reason, oldText, changeText);
        }
    }
    const std::string consumableType = std::to_string(static_cast<int>(ConsumableType::Currency));
    const std::string consumableId = CurrencyConfig::CurrencyTypeToID(type);
    if (change > 0)
    {
        analysis->TrackConsumableGet(NO_ACT_TYPE, levelId, consumableType, consumableId, reason, oldText, changeText);
    }
    else
    {
        analysis->TrackConsumableCost(NO_ACT_TYPE, levelId, consumableType, consumableId, reason, oldText, changeText);
    }
}

void PlayerDataManager::ReportItemChange(InventoryItemType type, int oldAmount, int change, const std::string& reason)
{
    if (change == 0)
    {
        return;
    }
    Analysis* analysis = AnalysisService();
    if (analysis == nullptr)
    {
        return;
    }
    // Both stay empty when the tables are closing or hold no entry for the item; the event is
    // still sent with the level, reason and amounts.
    std::string consumableType;
    std::string consumableId;
    const ConfigManager* configs = ConfigManager::IsClosing() ? nullptr : ConfigManager::Instance();
    if (auto config = configs != nullptr ? configs->GetCosumableConfig(type) : nullptr)
    {
        consumableType = std::string(ConsumableTypeToName(static_cast<ConsumableType>(config->CosumableType)));
        consumableId = config->ID;
    }
    const std::string levelId = CurrentLevelId();
    const std::string oldText = std::to_string(oldAmount);
    const std::string changeText = std::to_string(change);
    if (change > 0)
    {
        analysis->TrackConsumableGet(NO_ACT_TYPE, levelId, consumableType, consumableId, reason, oldText, changeText);
    }
    else
    {
        analysis->TrackConsumableCost(NO_ACT_TYPE, levelId, consumableType, consumableId, reason, oldText, changeText);
    }
}

void PlayerDataManager::UpdateLevelData(const LevelSave& levelSave)
{
    m_PlayerData.LevelSave = levelSave;
    WritePlayerData();
}

void PlayerDataManager::SetDramaSaveData(const StoryPosition& position)
{
    // The position, the quest's price and its slots are one write.
    const SaveTransaction transaction(this);
    // The transaction object above outlives every change in this method, so the write asked for by
    // UpdateCurrency and the one at the end merge when it goes out of scope, unless a caller's own
    // transaction is still open.
    DramaSaveData& drama = m_PlayerData.DramaSave;
    drama.IsActionOnStartTriggered = position.IsActionOnStartTriggered;
    drama.IsActionOnEndTriggered = position.IsActionOnEndTriggered;
    drama.CurrentChapterID = position.ChapterID;
    drama.CurrentFinishedQuest = position.FinishedQuests;
    // Without a coin change no quest is being completed, so confirmed slots are not applied
    // either. A coin change of 0 is still a value and does let them through.
    if (position.QuestCoinChange)
    {
        UpdateCurrency(CurrencyType::Coin, *position.QuestCoinChange, "RewardsOnTaskFinished");
        // Options confirmed during the quest are kept only now that it is finished.
        OrnamentManager* ornaments = position.QuestEquippedSlots.Empty() ? nullptr : OrnamentManager::Instance();
        if (ornaments != nullptr)
        {
            std::vector<std::string> slotIDs;
            for (const auto& [slotID, order] : position.QuestEquippedSlots)
            {
                slotIDs.push_back(slotID);
            }
            ornaments->SetAndSaveEquippedInTask(slotIDs, m_PlayerData.OrnamentSave);
            ornaments->SetEquippedSlotsFrom(position.QuestEquippedSlots);
            ornaments->SetEquippedSlotsTo(m_PlayerData.OrnamentSave.EquippedSlots);
        }
    }
    WritePlayerData();
    // Before the first daily check this time is 0 and the story step leaves no mark. The mark
    // lives only in memory, so a restart drops it.
    if (m_PlayerData.LastGetRewardTime != 0)
    {
        m_IsQuestChange = true;
    }
}

// Resets the four fields together, so options equipped or unlocked in the previous chapter do not
// carry over, and writes once after the last of them.
void PlayerDataManager::SetOrnamentSaveData_Chapter(int newChapterID)
{
    OrnamentSaveData& ornaments = m_PlayerData.OrnamentSave;
    ornaments.EquippedSlots.Clear();
    ornaments.UnlockedOrnaments.Clear();
    ornaments.CurrentChapter = newChapterID;
    ornaments.SlotEquippedInTask.clear();
    WritePlayerData();
}

void PlayerDataManager::SetOrnamentSaveData_EquippedSlot(const orbis::OrderedMap<int>& equippedSlots)
{
    // Replaces the whole set: a slot absent from the given map is no longer equipped in the save.
    m_PlayerData.OrnamentSave.EquippedSlots = equippedSlots;
    WritePlayerData();
}

void PlayerDataManager::SetOrnamentSaveData_UnlockedOrnament(
    const orbis::OrderedMap<std::vector<int>>& unlockedOrnaments)
{
    for (const auto& [slot, unlocked] : unlockedOrnaments)
    {
        // Works slot by slot, and a given list replaces the stored one rather than extending it.
        // Saved A:[1], B:[2] with B:[2,3] handed in becomes A:[1], B:[2,3].
        m_PlayerData.OrnamentSave.UnlockedOrnaments.Set(slot, unlocked);
    }
    WritePlayerData();
}

// Shifts the time so that day boundaries fall on multiples of 86400, rounds down and shifts back.
// 57600 (16:00 UTC) becomes 86400, day 1, and returns 57600; one second earlier falls in day 0 and
// returns -28800.
std::int64_t PlayerDataManager::DayStart(std::int64_t unixSeconds)
{
    const std::int64_t shifted = unixSeconds + DAY_BOUNDARY_OFFSET;
    std::int64_t days = shifted / DAY_SECONDS;
    // Integer division rounds toward zero, which is one day too late for negative times. -28801
    // shifts to -1 and divides to 0; the correction makes it day -1, giving -115200.
    if (shifted % DAY_SECONDS < 0)
    {
        --days;
    }
    return days * DAY_SECONDS - DAY_BOUNDARY_OFFSET;
}

std::int64_t PlayerDataManager::UnixNow() { return static_cast<std::int64_t>(std::floor(orbis::Time::UnixNow())); }

void PlayerDataManager::CheckCurrentTimeIsSecondDay()
{
    const std::int64_t now = UnixNow();
    if (m_PlayerData.LastGetRewardTime != 0)
    {
        // Only a day later than the last one claimed is new: a clock moved back waits for it.
        if (DayStart(now) <= DayStart(m_PlayerData.LastGetRewardTime))
        {
            return;
        }
        m_PlayerData.CanGetDailyReward = 1;
        // A reward still uncollected keeps this branch running on each check, so the automatic
        // opening is re-armed only if the panel has not already opened by itself during the
        // current day.
        if (DayStart(now) > DayStart(m_PlayerData.LastDailyWindowJumpTime))
        {
            m_PlayerData.IsJumpOnceDaily = true;
        }
    }
    else
    {
        m_PlayerData.CanGetDailyReward = 1;
        m_PlayerData.IsJumpOnceDaily = true;
        // The first check stores the current time although nothing was collected. Further checks
        // that day then return early and leave both flags as they are.
        m_PlayerData.LastGetRewardTime = now;
    }
    WritePlayerData();
}

// Setting 0 alone does not settle a claim: until SetLastGetRewardTime also moves the time forward,
// the next check on a later day than the old time sets the status back to 1.
void PlayerDataManager::SetCurrentDailyGetStatus(int value)
{
    m_PlayerData.CanGetDailyReward = value;
    WritePlayerData();
}

void PlayerDataManager::SetDailyWindowJumped(bool isJumpOnceDaily)
{
    m_PlayerData.IsJumpOnceDaily = isJumpOnceDaily;
    WritePlayerData();
}

void PlayerDataManager::SetLastGetRewardTime()
{
    m_PlayerData.LastGetRewardTime = UnixNow();
    WritePlayerData();
}

void PlayerDataManager::SetDailyWindowJumpTime()
{
    m_PlayerData.LastDailyWindowJumpTime = UnixNow();
    WritePlayerData();
}

bool PlayerDataManager::TryJumpDailyWindow(bool cameFromTileMatch)
{
    // All three conditions must hold. On failure nothing is used up, so a story-step mark stays
    // set and can open the panel at a later call.
    if (!(cameFromTileMatch || m_IsQuestChange) || !GetDailyGettingStatus() || !m_PlayerData.IsJumpOnceDaily)
    {
        return false;
    }
    m_IsQuestChange = false;
    m_PlayerData.IsJumpOnceDaily = false;
    // Recording the opening time keeps the daily check from re-arming the panel again on the same
    // day.
    m_PlayerData.LastDailyWindowJumpTime = UnixNow();
    WritePlayerData();
    return true;
}

void PlayerDataManager::JoinActivity(std::int64_t activityDay)
{
    ConfigManager* configs = ConfigManager::IsClosing() ? nullptr : ConfigManager::Instance();
    if (configs == nullptr)
    {
        orbis::Log::Error("JoinActivity: the config tables are gone; the challenge day is not joined");
        return;
    }
    // A reference, so the shuffles below reorder the shared table itself; the player's list
    // receives a copy of that order.
    std::vector<DailyLevelConfig>& table = configs->GetDailyLevelConfigs();
    // A stamp of 0 means a first join and a later day moves on. The same or an earlier day changes
    // neither index nor result, though the record is still written.
    if (m_PlayerData.DailyChallengeTime == 0)
    {
        m_PlayerData.DailyChallengeTime = activityDay;
        m_PlayerData.DailyLevelIndex = 0;
        m_PlayerData.PassDailyLevel = 0;
        ListExtensions::Shuffle(table);
        m_PlayerData.DailyLevels = table;
    }
    else if (activityDay > m_PlayerData.DailyChallengeTime)
    {
        m_PlayerData.DailyChallengeTime = activityDay;
        // Moves one entry per join, however many days were missed: joining on day 3 and next on
        // day 6 goes from index 0 to 1.
        m_PlayerData.DailyLevelIndex += 1;
        m_PlayerData.PassDailyLevel = 0;
        if (!m_PlayerData.DailyLevels)
        {
            // An empty list makes the size check below succeed for the advanced index, so a
            // missing list is refilled from the table.
            m_PlayerData.DailyLevels.emplace();
        }
        std::vector<DailyLevelConfig>& levels = *m_PlayerData.DailyLevels;
        if (m_PlayerData.DailyLevelIndex >= static_cast<int>(levels.size()))
        {
            // Start over after the last entry: with 10 entries, index 9 advances to 10, which is
            // past the end, and becomes 0 in a newly shuffled order.
            m_PlayerData.DailyLevelIndex = 0;
            ListExtensions::Shuffle(table);
            // Copied over the player's list by index; a table that has grown since the player first joined
            // grows the list to its length.
            if (levels.size() < table.size())
            {
                // The copy writes table.size() entries, so the list must be at least that long. A
                // longer list keeps its extra entries at the end.
                levels.resize(table.size());
            }
            std::copy(table.begin(), table.end(), levels.begin());
        }
    }
    WritePlayerData();
}

void PlayerDataManager::UpdateActivity()
{
    // Makes CanJoinActivity false until JoinActivity sees a later day and sets this back to 0.
    m_PlayerData.PassDailyLevel = 1;
    WritePlayerData();
}

const DailyLevelConfig* PlayerDataManager::GetCurrentLevelConfig() const
{
    const auto& levels = m_PlayerData.DailyLevels;
    const int index = m_PlayerData.DailyLevelIndex;
    if (!levels || index < 0 || index >= static_cast<int>(levels->size()))
    {
        orbis::Log::Error("GetCurrentLevelConfig: the player's challenge list has no entry at index " +
                          std::to_string(index) + " (list size " + std::to_string(levels ? levels->size() : 0) +
                          ")");
        return nullptr;
    }
    // Points into the record's own list. JoinActivity can overwrite, grow or replace that list, so
    // the pointer should not be kept across a join.
    return &(*levels)[static_cast<std::size_t>(index)];
}

} // namespace vorta
