/*
 * Turns game events into flat text records and sends them to the log server as GET requests, with
 * a local cache for those that cannot go out. The Track methods fix the event name and the order
 * of values; TrackEvent adds the common header and picks cache or network. A record being sent
 * waits in m_InFlight under an id, and whoever takes it out owns it. Records given up on join
 * m_CachedLogs, which Initialize fills from a file and the quit listener writes back. Initialize
 * must come first, since earlier events are noted but not sent.
 */
#include "game/services/Analysis.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/UrlEncoding.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/time/Time.h"
#include "game/app/Constants.h"
#include "game/app/GameTypes.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/MyStyle.h"
#include "game/services/SystemInformation.h"

namespace vorta
{

namespace
{
constexpr const char* SPLASH_PLACEMENT = "open";
constexpr const char* NO_VALUE = "0";

PlayerDataManager* PlayerService()
{
    return PlayerDataManager::IsClosing() ? nullptr : PlayerDataManager::Instance();
}

std::string TwoDigits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// "yyyy-MM-dd HH:mm:ss" of a UTC time.
std::string HeaderTime(const orbis::DateTime& utc)
{
    return std::to_string(utc.Year()) + "-" + TwoDigits(utc.Month()) + "-" + TwoDigits(utc.Day()) + " " +
           TwoDigits(utc.Hour()) + ":" + TwoDigits(utc.Minute()) + ":" + TwoDigits(utc.Second());
}

// Reads an integer written as a whole JSON text ("1", "1003"); none for anything else.
std::optional<long long> IntegerOfText(const std::string& text)
{
    if (text.empty())
    {
        return std::nullopt;
    }
    // A minus sign is allowed in front and needs a digit after it, so "-" alone gives none. A plus
    // sign, a space or a decimal point fails the digit check below.
    std::size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size())
    {
        return std::nullopt;
    }
    for (std::size_t i = start; i < text.size(); ++i)
    {
        if (text[i] < '0' || text[i] > '9')
        {
            return std::nullopt;
        }
    }
    // The text is all digits here but can still be too large for a long long; stoll then throws
    // and the answer is none.
    try
    {
        return std::stoll(text);
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}
} // namespace

// Records not delivered by the time the game ends would be lost, so the quit listener writes them
// to the cache file.
void Analysis::OnSingletonAwake()
{
    m_QuitListener = orbis::Application::AddQuitListener([this] { WriteToLogFile(); });
}

// The listener captures this, so it has to be removed before the object goes. 0 stands for no
// listener, which makes a second call do nothing.
void Analysis::OnSingletonDestroy()
{
    if (m_QuitListener != 0)
    {
        orbis::Application::RemoveQuitListener(m_QuitListener);
        m_QuitListener = 0;
    }
}

// The server address is refreshed on every call, but the cache file is read once: LoadCachedLogs
// clears the list first, so a second read would drop the records cached since.
void Analysis::Initialize()
{
    m_LogServer = Constants::LogServerUrl();
    if (m_Initiliazed)
    {
        return;
    }
    LoadCachedLogs();
    m_Initiliazed = true;
}

// Null and repeated mediators are ignored; one held twice would receive each level event twice.
void Analysis::AddMediator(const std::shared_ptr<AnalysisMediator>& mediator)
{
    if (mediator != nullptr &&
        std::find(m_Mediators.begin(), m_Mediators.end(), mediator) == m_Mediators.end())
    {
        m_Mediators.push_back(mediator);
    }
}

void Analysis::TrackGameStart()
{
    for (const auto& mediator : m_Mediators)
    {
        mediator->TrackGameStart();
    }
}

std::string Analysis::CurrentLevelNumber()
{
    return std::to_string(CurrentLevelNumberValue());
}

// The saved index counts from 0 and the reports from 1, so index 11 gives 12. Without a player
// service the answer is 1.
int Analysis::CurrentLevelNumberValue()
{
    PlayerDataManager* player = PlayerService();
    return player != nullptr ? player->GetLevelSave().CurrentIndex + 1 : 1;
}

// Cuts the fraction off, so 75.9 seconds become "75". Both times are in UTC, so a change of time
// zone does not disturb the result.
std::string Analysis::SecondsSinceLevelBegin() const
{
    const double seconds = orbis::DateTime::UtcNow().SecondsSince(StartMatchInDecorationTime);
    return std::to_string(static_cast<long long>(std::trunc(seconds)));
}

void Analysis::TrackRegist()
{
    TrackEvent("regist", {orbis::DeviceInfo::UniqueIdentifier()});
}

void Analysis::TrackLogin(const std::string& registTimeString)
{
    TrackEvent("login", {orbis::DeviceInfo::UniqueIdentifier(), registTimeString});
}

void Analysis::TrackReturnGame()
{
    TrackEvent("returngame", {orbis::DeviceInfo::UniqueIdentifier()});
}

// Sets the start that later level events measure from, so it has to run before TrackLevelBegin2,
// TrackLevelBegin3 and the result events. Mediators get the number from the save, not levelId.
void Analysis::TrackLevelBegin(const std::string& levelId)
{
    StartMatchInDecorationTime = orbis::DateTime::UtcNow();
    TrackEvent("levelBegin", {levelId});
    const int level = CurrentLevelNumberValue();
    for (const auto& mediator : m_Mediators)
    {
        mediator->TrackLevelStart(level, 0);
    }
}

void Analysis::TrackLevelBegin2(const std::string& levelId)
{
    TrackEvent("levelBegin2", {levelId, SecondsSinceLevelBegin()});
}

void Analysis::TrackLevelBegin3(const std::string& levelId)
{
    TrackEvent("levelBegin3", {levelId, SecondsSinceLevelBegin()});
}

void Analysis::TrackLevelResult(const std::string& eventType, const std::string& levelIndex,
                                const std::string& reviveCount, const std::string& boosterUseCount,
                                const std::string& boostersUsed)
{
    TrackEvent(eventType, {levelIndex, SecondsSinceLevelBegin(), reviveCount, boosterUseCount, boostersUsed});
}

void Analysis::TrackLevelSuccess(const std::string& levelIndex, const std::string& reviveCount,
                                 const std::string& boosterUseCount, const std::string& boostersUsed)
{
    TrackLevelResult("levelSuccess", levelIndex, reviveCount, boosterUseCount, boostersUsed);
    // Read from the save at this moment, while the logged event carries the caller's levelIndex.
    // If the caller has already moved the save to the next level, mediators get that next number.
    const int level = CurrentLevelNumberValue();
    for (const auto& mediator : m_Mediators)
    {
        mediator->TrackLevelComplete(level, 0);
    }
}

void Analysis::TrackLevelFail(const std::string& levelIndex, const std::string& reviveCount,
                              const std::string& boosterUseCount, const std::string& boostersUsed)
{
    TrackLevelResult("levelFail", levelIndex, reviveCount, boosterUseCount, boostersUsed);
}

void Analysis::TrackLevelQuit(const std::string& levelIndex, const std::string& reviveCount,
                              const std::string& boosterUseCount, const std::string& boostersUsed)
{
    TrackLevelResult("LevelQuit", levelIndex, reviveCount, boosterUseCount, boostersUsed);
    // Mediators hear a quit as TrackLevelFailed, while TrackLevelFail sends just the logged event.
    const int level = CurrentLevelNumberValue();
    for (const auto& mediator : m_Mediators)
    {
        mediator->TrackLevelFailed(level, 0);
    }
}

void Analysis::TrackTask(const std::string& taskId, const std::string& taskType,
                         const std::string& costCurrency, const std::string& cost, const std::string& option)
{
    TrackEvent("Task", {taskId, taskType, costCurrency, cost, option});
}

void Analysis::TrackLifeGet(const std::string& actType, const std::string& levelId, const std::string& reason,
                            const std::string& amountBefore, const std::string& change)
{
    TrackEvent("lifeGet", {actType, levelId, reason, amountBefore, change});
}

void Analysis::TrackLifeCost(const std::string& actType, const std::string& levelId,
                             const std::string& reason, const std::string& amountBefore,
                             const std::string& change)
{
    TrackEvent("lifeCost", {actType, levelId, reason, amountBefore, change});
}

// The values go out without names: TrackEvent numbers them by position, so actType becomes param1
// and change param7. Inserting or swapping one shifts the meaning of those after it.
void Analysis::TrackConsumableGet(const std::string& actType, const std::string& levelId,
                                  const std::string& consumableType, const std::string& consumableId,
                                  const std::string& reason, const std::string& amountBefore,
                                  const std::string& change)
{
    TrackEvent("consumableGet",
               {actType, levelId, consumableType, consumableId, reason, amountBefore, change});
}

void Analysis::TrackConsumableCost(const std::string& actType, const std::string& levelId,
                                   const std::string& consumableType, const std::string& consumableId,
                                   const std::string& reason, const std::string& amountBefore,
                                   const std::string& change)
{
    TrackEvent("consumableCost",
               {actType, levelId, consumableType, consumableId, reason, amountBefore, change});
}

void Analysis::TrackAdBeginInsert(const std::string& placement)
{
    TrackEvent("adBeginInsert", {CurrentLevelNumber(), placement});
}

void Analysis::TrackAdEmptyInsert(const std::string& placement)
{
    TrackEvent("adEmptyInsert", {CurrentLevelNumber(), placement});
}

void Analysis::TrackAdFinishInsert(const std::string& placement)
{
    TrackEvent("adFinishInsert", {CurrentLevelNumber(), placement});
}

void Analysis::TrackAdBeginReward(const std::string& stage)
{
    TrackEvent("adBeginReward", {CurrentLevelNumber(), stage});
}

// Serves both outcomes of a rewarded video: AdsManager passes adFinishReward when the reward comes
// and adQuitReward when a closed video earned none.
void Analysis::TrackAdQuitReward(const std::string& eventName, const std::string& stage)
{
    TrackEvent(eventName, {CurrentLevelNumber(), stage});
}

void Analysis::TrackAdBeginSplash()
{
    TrackEvent("adBeginOpen", {CurrentLevelNumber(), SPLASH_PLACEMENT});
}

void Analysis::TrackAdFinishSplash()
{
    TrackEvent("adFinishOpen", {CurrentLevelNumber(), SPLASH_PLACEMENT});
}

void Analysis::TrackAdEmptySplash()
{
    TrackEvent("adEmptyOpen", {CurrentLevelNumber(), SPLASH_PLACEMENT});
}

// Built anew for each event, so the values are those at tracking time even if the record is sent
// later. The same keys are present without a player service; the token is then empty and the
// player's values are "0".
orbis::OrderedMap<std::string> Analysis::GetCommonLogHeader() const
{
    PlayerDataManager* player = PlayerService();
    orbis::OrderedMap<std::string> header;
    header.Set("client_id", Constants::CLIENT_LOGID);
    header.Set("token", player != nullptr ? player->GetUserID() : std::string());
    header.Set("time", HeaderTime(orbis::DateTime::UtcNow()));
    header.Set("channel", "");
    header.Set("platform", PLATFORM);
    header.Set("lang", orbis::DeviceInfo::SystemLanguageName());
    header.Set("device", orbis::DeviceInfo::Model());
    header.Set("version", MyStyle::GAME_VERSION);
    header.Set("subversion", std::to_string(MyStyle::BUNDLE_VERSION));
    if (player != nullptr)
    {
        PlayerData& data = player->GetPlayerData();
        header.Set("peaklevel", std::to_string(data.LevelSave.CurrentIndex + 1));
        header.Set("peakchapter", std::to_string(data.DramaSave.CurrentChapterID));
        header.Set("leveltrycount", std::to_string(data.LevelSave.FailedCount));
        header.Set("life", std::to_string(player->GetCurrency(CurrencyType::Life)));
        header.Set("coin", std::to_string(player->GetCurrency(CurrencyType::Coin)));
        header.Set("gem", std::to_string(player->GetCurrency(CurrencyType::Gem)));
    }
    else
    {
        for (const char* key : {"peaklevel", "peakchapter", "leveltrycount", "life", "coin", "gem"})
        {
            header.Set(key, NO_VALUE);
        }
    }
    header.Set("voucher", NO_VALUE);
    header.Set("cash", NO_VALUE);
    header.Set("totalpurchase", std::to_string(player != nullptr ? player->GetTotalPurchase() : 0));
    header.Set("abtest", NO_VALUE);
    return header;
}

// Notes the event, then fills the record and hands it to the cache or a sending routine. The
// strings in params are moved into the record, so the copy for m_RecordedEvents has to be made
// before that.
void Analysis::TrackEvent(const std::string& eventType, std::vector<std::string> params)
{
    // At the limit the older half is dropped in one go, so the list stays bounded without shifting
    // its elements on each new event.
    if (m_RecordedEvents.size() >= MAX_RECORDED_EVENTS)
    {
        m_RecordedEvents.erase(m_RecordedEvents.begin(),
                               m_RecordedEvents.begin() +
                                   static_cast<std::ptrdiff_t>(MAX_RECORDED_EVENTS / 2));
    }
    m_RecordedEvents.push_back(AnalysisEvent{eventType, params});
    // The event is already in m_RecordedEvents, but no record is built, so it reaches neither the
    // server nor the cache.
    if (!m_Initiliazed)
    {
        orbis::Log::Error("Analysis haven't initialized , it can not track event: " + eventType);
        return;
    }
    if (PlayerDataManager* player = PlayerService())
    {
        player->UpdateLogCount();
        player->UpdatePlayerData();
    }
    orbis::OrderedMap<std::string> record = GetCommonLogHeader();
    for (std::size_t i = 0; i < params.size(); ++i)
    {
        record.Set("param" + std::to_string(i + 1), std::move(params[i]));
    }
    if (!SystemInformation::IsNetReachable())
    {
        CacheLog(eventType, record);
        return;
    }
    const int recordId = m_NextRecordId++;
    // Stored before the routine starts, because the routine gets just the id and looks the record
    // up by it.
    m_InFlight.emplace(recordId, CachedLogData{eventType, std::move(record)});
    StartRoutine(TrackEvent_Co(eventType, recordId));
}

// Moves the record out and erases its entry, so a second taker gets false. This keeps a record
// from being cached twice when WriteToLogFile has already taken it.
bool Analysis::TakeInFlight(int recordId, CachedLogData& out)
{
    auto found = m_InFlight.find(recordId);
    if (found == m_InFlight.end())
    {
        return false;
    }
    out = std::move(found->second);
    m_InFlight.erase(found);
    return true;
}

std::string Analysis::BuildRequestUrl(const std::string& server, int count, const std::string& eventType)
{
    // An equals sign is taken to mean that the server text already has a query: "base?k=v" with
    // count 7 and event login gives "base?k=v&reqid=7&logtype=login", while plain "base" gets
    // "?reqid=7" instead.
    const bool hasQuery = server.find('=') != std::string::npos;
    return server + (hasQuery ? "&reqid=" : "?reqid=") + std::to_string(count) +
           "&logtype=" + orbis::UrlEncoding::Encode(eventType);
}

// Each pair starts with '&', the first one too, because the result is appended to a URL that
// BuildRequestUrl has already given a query.
std::string Analysis::EventParamToString(const orbis::OrderedMap<std::string>& record)
{
    if (record.Empty())
    {
        return {};
    }
    std::string query;
    for (const auto& [key, value] : record)
    {
        query += '&';
        query += orbis::UrlEncoding::Encode(key);
        query += '=';
        query += orbis::UrlEncoding::Encode(value);
    }
    return query;
}

// Tries once and then up to MAX_RETRIES more times, waiting before each retry; after the last
// failure the record goes to the cache. The record stays in m_InFlight through the waits, so a
// quit in between can still save it.
orbis::Routine Analysis::TrackEvent_Co(std::string eventType, int recordId)
{
    const double timeOut = Constants::DEFAULT_TIME_OUT;
    if (m_LogServer.empty())
    {
        CachedLogData record;
        if (TakeInFlight(recordId, record))
        {
            CacheLog(record.eventType, record.paramDict);
        }
        co_return;
    }
    PlayerDataManager* player = PlayerService();
    // Read once before the loop, so each retry of this record carries the same request id.
    const int count = player != nullptr ? player->GetAnalysisCount() : 0;
    const std::string url = BuildRequestUrl(m_LogServer, count, eventType);
    ServerResponse response;
    co_await SendHttpRequest_Co(url, recordId, response, timeOut);
    int retries = 0;
    while (response.State != RESPONSE_STATE::OK)
    {
        if (retries >= MAX_RETRIES)
        {
            CachedLogData record;
            if (TakeInFlight(recordId, record))
            {
                CacheLog(record.eventType, record.paramDict);
            }
            co_return;
        }
        orbis::Log::Error("[WebRequest]: Http request failed " + url + "\r\n" +
                          ResponseStateName(response.State) + "\r\n" + response.ErrorMessage);
        co_await orbis::Seconds(RETRY_WAIT_SECONDS);
        co_await SendHttpRequest_Co(url, recordId, response, timeOut);
        ++retries;
    }
    CachedLogData sent;
    TakeInFlight(recordId, sent);
}

// Makes one attempt and leaves the outcome in response. That object lives in the caller's frame,
// so the caller must await this routine for the reference to stay valid.
orbis::Routine Analysis::SendHttpRequest_Co(std::string url, int recordId, ServerResponse& response,
                                            double timeOut)
{
    // Each attempt judges its own answer.
    response.State = RESPONSE_STATE::OK;
    response.ErrorMessage.clear();
    response.DataLength = 0;
    // A missing record ends the attempt with State still OK, which stops the retry loop in
    // TrackEvent_Co. The iterator is used before the first co_await, since the map may change
    // while the routine is suspended.
    auto found = m_InFlight.find(recordId);
    if (found == m_InFlight.end())
    {
        // The record was handed to the cache file meanwhile (the application quit).
        co_return;
    }
    std::unique_ptr<orbis::HttpRequest> request =
        orbis::HttpRequest::Get(url + EventParamToString(found->second.paramDict));
    const double start = orbis::Time::GameTime();
    // Polls once per frame until the request finishes or timeOut has passed. In the branches
    // below, a request that has neither failed nor is done ran out of time.
    while (!request->IsFinished() && orbis::Time::GameTime() - start < timeOut)
    {
        co_await orbis::NextFrame();
    }
    if (request->IsFailed())
    {
        response.State = RESPONSE_STATE::WWWError;
        response.ErrorMessage = request->Error();
    }
    else if (request->IsDone())
    {
        ReadResponseBody(request->Body(), response);
    }
    else
    {
        response.State = RESPONSE_STATE::WWWError_ConnectTimeout;
        response.ErrorMessage.clear();
    }
}

void Analysis::ReadResponseBody(const std::string& body, ServerResponse& response)
{
    std::optional<orbis::JsonTree> tree = orbis::Json::TryParse(body);
    if (!tree || !tree->is_object())
    {
        response.State = RESPONSE_STATE::InvalidResponse_UnknownError;
        response.ErrorMessage = "The log server's answer is not a JSON object";
        return;
    }
    auto status = tree->find("status");
    // An answer without a status leaves State at the OK set by SendHttpRequest_Co and so counts as
    // delivered.
    if (status == tree->end())
    {
        return;
    }
    // Accepts the status as a string or a number: "1003" and 1003 both become the text 1003. A
    // value such as true or 1.5 fails in IntegerOfText and makes the answer invalid.
    const std::string statusText =
        status->is_string() ? status->get<std::string>() : orbis::Json::Dump(*status);
    std::optional<long long> value = IntegerOfText(statusText);
    if (!value)
    {
        response.State = RESPONSE_STATE::InvalidResponse_UnknownError;
        return;
    }
    if (*value == static_cast<long long>(RESPONSE_STATE::OK))
    {
        response.State = RESPONSE_STATE::OK;
        auto data = tree->find("data");
        response.ErrorMessage = data != tree->end() ? orbis::Json::Dump(*data) : std::string();
        response.DataLength = static_cast<int>(response.ErrorMessage.size());
        return;
    }
    // Other codes are passed on as the state, so TrackEvent_Co sees something other than OK and
    // retries.
    response.State = static_cast<RESPONSE_STATE>(static_cast<int>(*value));
}

void Analysis::CacheLog(const std::string& eventType, const orbis::OrderedMap<std::string>& record)
{
    m_CachedLogs.push_back(CachedLogData{eventType, record});
    KeepCacheWithinCap();
}

void Analysis::KeepCacheWithinCap()
{
    if (m_CachedLogs.size() <= MAX_CACHED_LOGS)
    {
        return;
    }
    const std::size_t excess = m_CachedLogs.size() - MAX_CACHED_LOGS;
    m_CachedLogs.erase(m_CachedLogs.begin(), m_CachedLogs.begin() + static_cast<std::ptrdiff_t>(excess));
    // One line when the cap is first reached, then one per hundred dropped, so an offline run does not
    // fill the log with them.
    constexpr std::size_t REPORT_EVERY = 100;
    const std::size_t before = m_DroppedCachedLogs;
    m_DroppedCachedLogs += excess;
    // Integer division finds a crossed hundred: going from 250 to 251 dropped stays at 2 and is
    // silent, going from 299 to 300 moves from 2 to 3 and writes a line.
    if (before == 0 || before / REPORT_EVERY != m_DroppedCachedLogs / REPORT_EVERY)
    {
        orbis::Log::Warning("Analytics cache is full (" + std::to_string(MAX_CACHED_LOGS) +
                            " unsent events): the oldest are dropped first; " +
                            std::to_string(m_DroppedCachedLogs) + " dropped in this run");
    }
}

// Goes from text to JSON, from JSON to records and from records to the list. Trouble is noted in
// problem instead of ending the read, so the records that fit are still kept.
void Analysis::LoadCachedLogs()
{
    m_CachedLogs.clear();
    const std::string path = orbis::Platform::DataFilePath(Constants::CACH_LOG_FILE);
    std::optional<std::string> text = orbis::FileSystem::ReadFile(path);
    // No text, for example on a first run, is an ordinary start with an empty cache.
    if (!text)
    {
        return;
    }
    std::string problem;
    CacheLogsSavingData saved;
    const std::optional<orbis::JsonTree> tree = orbis::Json::TryParse(*text);
    if (!tree)
    {
        problem = std::string(orbis::JsonError::MESSAGE);
    }
    else if (!tree->is_object() || !tree->contains("Logs") || !(*tree)["Logs"].is_array())
    {
        problem = "it holds JSON but no list of records (Logs)";
    }
    else
    {
        orbis::JsonReadReport report;
        orbis::Json::FromTreeInto(*tree, saved, report);
        if (!report.IsClean())
        {
            problem = std::to_string(report.Problems().size()) + " values do not fit a record, the first at " +
                      report.Problems().front().Path;
        }
    }
    // The records that read whole are kept; a file with anything wrong is kept aside, never overwritten.
    for (CachedLogData& record : saved.Logs)
    {
        if (!record.eventType.empty())
        {
            m_CachedLogs.push_back(std::move(record));
        }
    }
    if (!problem.empty())
    {
        const std::string aside = orbis::FileSystem::FreeStampedName(path, CACHE_CORRUPT_SUFFIX);
        const bool moved = orbis::FileSystem::Rename(path, aside);
        orbis::Log::Error(std::string("Analytics cache \"") + Constants::CACH_LOG_FILE + "\" could not be read (" +
                          problem + "); " + std::to_string(m_CachedLogs.size()) + " records taken from it; " +
                          (moved ? "kept aside as '" + aside + "'" : std::string("it could not be moved aside")));
    }
    KeepCacheWithinCap();
}

void Analysis::WriteToLogFile()
{
    // Records still being sent go to the file too: their routines end with the application.
    for (auto& [id, record] : m_InFlight)
    {
        // Added at the back, so when the cap is exceeded the older cached records go first.
        m_CachedLogs.push_back(std::move(record));
    }
    // The entries were moved from and must go, otherwise a routine that resumes could send an
    // emptied record or cache it again.
    m_InFlight.clear();
    KeepCacheWithinCap();
    const std::string path = orbis::Platform::DataFilePath(Constants::CACH_LOG_FILE);
    if (m_CachedLogs.empty())
    {
        // With nothing left to keep, an old file has to go too, or the next start would load its
        // records again.
        if (orbis::FileSystem::Exists(path))
        {
            orbis::FileSystem::Remove(path);
        }
        return;
    }
    CacheLogsSavingData saving;
    saving.Logs = m_CachedLogs;
    orbis::FileSystem::WriteFileAtomic(path, orbis::Json::ToJson(saving));
}

} // namespace vorta
