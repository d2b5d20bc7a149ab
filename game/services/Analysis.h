// Analytics: game events become records (a common header and the event's parameters) sent one HTTP GET
// each to the game's log server; records that cannot be sent are kept and written to "cacheLog" at quit.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/OrderedMap.h"
#include "engine/routine/Routine.h"
#include "engine/time/DateTime.h"
#include "game/app/SingletonObject.h"
#include "game/services/AnalysisMediator.h"
#include "game/services/CachedLogData.h"
#include "game/services/ServerResponse.h"

namespace vorta
{

// One event as the game reported it: the event name and its parameters param1, param2, ... in order.
struct AnalysisEvent
{
    std::string EventType;
    std::vector<std::string> Params;

    bool operator==(const AnalysisEvent&) const = default;
};

// Kept for the whole run. Events reported before Initialize are dropped with an error line. Each event
// raises the save's AnalysisCount (its request number) and is sent by its own frame routine: the request
// is polled once per frame and given DEFAULT_TIME_OUT seconds of game time; a failure is retried twice
// after 0.5 s, then the record is cached. Without a network, or without a server URL, records are cached
// at once. Query keys and values are percent-encoded.
class Analysis final : public SingletonObject<Analysis>
{
public:
    // Values of the common header that do not change.
    static constexpr const char* PLATFORM = "android";
    // Retries after the first attempt, and the wait before each.
    static constexpr int MAX_RETRIES = 2;
    static constexpr double RETRY_WAIT_SECONDS = 0.5;
    // The most unsent records kept (in memory and in "cacheLog"); beyond it the oldest are dropped first,
    // with a count in the log. Nothing sends cached records, so without a cap a player who plays offline
    // grows the file forever (about 450 bytes a record: some 230 KB at the cap, some 7 events a level).
    static constexpr std::size_t MAX_CACHED_LOGS = 500;
    // Name under which an unreadable cache file is kept aside: "cacheLog.corrupt-<yyyyMMddTHHmmssZ>".
    static constexpr const char* CACHE_CORRUPT_SUFFIX = ".corrupt-";
    // Recent events kept for GetRecordedEvents; the older half is dropped when it is full.
    static constexpr std::size_t MAX_RECORDED_EVENTS = 1000;

    // When the last "levelBegin" was sent (UTC); the base of the level durations.
    orbis::DateTime StartMatchInDecorationTime;

    // The log server URL (build setting "LogServerUrl" or VORTA_LOG_SERVER), the cached records of earlier
    // runs, the mediator list. Later calls only read the URL again.
    void Initialize();
    bool IsInitialized() const { return m_Initiliazed; }

    // Adds an SDK adapter unless it is already there.
    void AddMediator(const std::shared_ptr<AnalysisMediator>& mediator);
    // Tells every mediator that the game started.
    void TrackGameStart();

    // "regist": a new save file; param1 the device identifier.
    void TrackRegist();
    // "login": every start; param1 the device identifier, param2 the registration time text.
    void TrackLogin(const std::string& registTimeString);
    // "returngame": back from the background; param1 the device identifier.
    void TrackReturnGame();
    // "levelBegin": a level starts (also sets StartMatchInDecorationTime and tells the mediators).
    void TrackLevelBegin(const std::string& levelId);
    // "levelBegin2" / "levelBegin3": the board finished falling in / the first tap; param2 the whole seconds
    // since "levelBegin".
    void TrackLevelBegin2(const std::string& levelId);
    void TrackLevelBegin3(const std::string& levelId);
    // "levelSuccess", "levelFail", "LevelQuit": level index, whole seconds since "levelBegin", revive count,
    // booster use count, boosters used ("Hint:2|Undo:1"). Success and quit also tell the mediators.
    void TrackLevelSuccess(const std::string& levelIndex, const std::string& reviveCount,
                           const std::string& boosterUseCount, const std::string& boostersUsed);
    void TrackLevelFail(const std::string& levelIndex, const std::string& reviveCount,
                        const std::string& boosterUseCount, const std::string& boostersUsed);
    void TrackLevelQuit(const std::string& levelIndex, const std::string& reviveCount,
                        const std::string& boosterUseCount, const std::string& boostersUsed);
    // "Task": a finished quest; task ID, task type (its start action), cost currency name, cost, option.
    void TrackTask(const std::string& taskId, const std::string& taskType, const std::string& costCurrency,
                   const std::string& cost, const std::string& option);
    // "lifeGet" / "lifeCost": act type, level ID, reason, amount before, change.
    void TrackLifeGet(const std::string& actType, const std::string& levelId, const std::string& reason,
                      const std::string& amountBefore, const std::string& change);
    void TrackLifeCost(const std::string& actType, const std::string& levelId, const std::string& reason,
                       const std::string& amountBefore, const std::string& change);
    // "consumableGet" / "consumableCost": act type, level ID, consumable type, consumable ID, reason, amount
    // before, change.
    void TrackConsumableGet(const std::string& actType, const std::string& levelId,
                            const std::string& consumableType, const std::string& consumableId,
                            const std::string& reason, const std::string& amountBefore,
                            const std::string& change);
    void TrackConsumableCost(const std::string& actType, const std::string& levelId,
                             const std::string& consumableType, const std::string& consumableId,
                             const std::string& reason, const std::string& amountBefore,
                             const std::string& change);
    // "adBeginInsert", "adEmptyInsert", "adFinishInsert": param1 the current main level number, param2 the
    // placement ("onLevelEnd").
    void TrackAdBeginInsert(const std::string& placement);
    void TrackAdEmptyInsert(const std::string& placement);
    void TrackAdFinishInsert(const std::string& placement);
    // "adBeginReward": param1 the current main level number, param2 the reward stage.
    void TrackAdBeginReward(const std::string& stage);
    // "adFinishReward" or "adQuitReward" (the event name given): param1 the level number, param2 the stage.
    void TrackAdQuitReward(const std::string& eventName, const std::string& stage);
    // "adBeginOpen", "adFinishOpen", "adEmptyOpen": param1 the current main level number, param2 "open".
    void TrackAdBeginSplash();
    void TrackAdFinishSplash();
    void TrackAdEmptySplash();

    // The common header of a record now, keys in their order.
    orbis::OrderedMap<std::string> GetCommonLogHeader() const;
    // The request URL without the record: the server URL, "?reqid=" (or "&reqid=" when the URL already has
    // a "=") and the count, "&logtype=" and the event name.
    static std::string BuildRequestUrl(const std::string& server, int count, const std::string& eventType);
    // The record as query: "&" and the encoded key=value pairs joined by "&"; empty for an empty record.
    static std::string EventParamToString(const orbis::OrderedMap<std::string>& record);
    // Reads a response body into the response (status 1: OK with the data's JSON text; another integer:
    // that state; a status that is not an integer, or a body that is not a JSON object:
    // InvalidResponse_UnknownError; no status: unchanged).
    static void ReadResponseBody(const std::string& body, ServerResponse& response);

    const std::string& GetLogServer() const { return m_LogServer; }
    // The unsent records (cached in this run or read from "cacheLog").
    const std::vector<CachedLogData>& GetCachedLogs() const { return m_CachedLogs; }
    // Records whose send routine has not ended.
    int InFlightCount() const { return static_cast<int>(m_InFlight.size()); }
    // Writes the unsent records to "cacheLog" (also those still being sent), or deletes the file when there
    // are none. Runs at quit.
    void WriteToLogFile();

    // The events reported recently, in order (also those dropped before Initialize).
    const std::vector<AnalysisEvent>& GetRecordedEvents() const { return m_RecordedEvents; }
    void ClearRecordedEvents() { m_RecordedEvents.clear(); }

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

private:
    // Numbers, builds and sends (or caches) one event.
    void TrackEvent(const std::string& eventType, std::vector<std::string> params);
    orbis::Routine TrackEvent_Co(std::string eventType, int recordId);
    orbis::Routine SendHttpRequest_Co(std::string url, int recordId, ServerResponse& response,
                                      double timeOut);
    void CacheLog(const std::string& eventType, const orbis::OrderedMap<std::string>& record);
    void LoadCachedLogs();
    // Drops the oldest cached records beyond MAX_CACHED_LOGS, and logs how many were dropped.
    void KeepCacheWithinCap();
    // The record with the id, if its routine still owns it; taken out of the in-flight list.
    bool TakeInFlight(int recordId, CachedLogData& out);
    // The three level results share their parameters.
    void TrackLevelResult(const std::string& eventType, const std::string& levelIndex,
                          const std::string& reviveCount, const std::string& boosterUseCount,
                          const std::string& boostersUsed);
    std::string SecondsSinceLevelBegin() const;
    static std::string CurrentLevelNumber();
    static int CurrentLevelNumberValue();

    bool m_Initiliazed = false;
    std::string m_LogServer;
    std::vector<CachedLogData> m_CachedLogs;
    // Cached records dropped for the cap in this run.
    std::size_t m_DroppedCachedLogs = 0;
    std::vector<std::shared_ptr<AnalysisMediator>> m_Mediators;
    std::map<int, CachedLogData> m_InFlight;
    int m_NextRecordId = 1;
    int m_QuitListener = 0;
    std::vector<AnalysisEvent> m_RecordedEvents;
};

} // namespace vorta
