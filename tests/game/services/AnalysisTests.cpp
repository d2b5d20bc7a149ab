// Analytics: the request URL and query, numbering, the common header, answers of the log server over a real
// loopback connection (success, statuses, broken answers, slowness, a dead server), retries, the cache
// and its file, mediators and the event catalogue.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileSystem.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/Analysis.h"
#include "game/services/SystemInformation.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace vorta::servicestest
{
namespace
{

using logserver::LogServerBehaviour;
using logserver::LogServerEvent;

// Frames enough for one attempt that times out (2 s at 60 frames per second) and some.
constexpr int TIME_OUT_FRAMES = 130;
// Frames enough for a whole failing send: three attempts, two waits of 0.5 s.
constexpr int FAILING_SEND_FRAMES = 3 * TIME_OUT_FRAMES + 2 * 30 + 30;
// Frames a loopback answer may take at most in these tests.
constexpr int ANSWER_FRAMES = 2000;

// Gives the analytics tests their shortcuts to the service, the player data and the log server.
// Time passes only through the frames a test runs, so waits and timeouts are counted in frames,
// while answers come over a real connection and need a generous frame limit.
class AnalysisTest : public ServicesTest
{
protected:
    // Asked for on every call, so no reference is held across StopEngine and StartEngine within
    // one test.
    Analysis& Service() { return *Analysis::Instance(); }
    PlayerDataManager& Player() { return *PlayerDataManager::Instance(); }

    // Initialises the service against the running log server.
    void InitializeWithServer(const std::string& suffix = {})
    {
        // The server must start first: initialising without one leaves the service with an empty
        // address, and records are then cached instead of sent.
        StartServer(suffix);
        Service().Initialize();
    }
    // Runs frames until every send routine has ended.
    void FinishSends(int maxFrames = FAILING_SEND_FRAMES)
    {
        // The default limit is 3 * 130 + 2 * 30 + 30 = 480 frames, or 8 s. Tests that expect an
        // answer pass ANSWER_FRAMES, since a real connection takes its own time while frames run
        // fast.
        ASSERT_TRUE(NetFramesUntil([this] { return Service().InFlightCount() == 0; }, maxFrames));
    }
    // Looks at error-level messages only and counts a message once, however often the text occurs
    // in it.
    int ErrorLinesWith(const orbis::LogCapture& log, const std::string& text) const
    {
        int count = 0;
        for (const orbis::LogMessage& message : log.Messages())
        {
            if (message.Level == orbis::LogLevel::Error && message.Text.find(text) != std::string::npos)
            {
                ++count;
            }
        }
        return count;
    }
};

TEST(AnalysisUrlTest, TheRequestNumberJoinsTheUrlWithQuestionMarkOrAmpersand)
{
    // A plain address gets "?" before reqid, while one that already has a query gets "&", so that
    // its own parameters survive.
    EXPECT_EQ(Analysis::BuildRequestUrl("http://logs.example/app_analyse.php", 2, "login"),
              "http://logs.example/app_analyse.php?reqid=2&logtype=login");
    EXPECT_EQ(Analysis::BuildRequestUrl("http://logs.example/app_analyse.php?app=vorta", 17, "regist"),
              "http://logs.example/app_analyse.php?app=vorta&reqid=17&logtype=regist");
}

TEST(AnalysisUrlTest, RecordBecomesAnEncodedQueryInItsOrder)
{
    orbis::OrderedMap<std::string> record;
    record.Set("time", "2026-12-23 10:00:00");
    record.Set("param1", "Hint:2|Undo:1");
    record.Set("param2", "a&b=c");
    // Each pair starts with "&", so the result can be appended directly to the request URL. Names
    // and values keep the order in which they were set. The characters "&" and "=" inside param2
    // must be encoded, or the server would read a separate parameter named b.
    EXPECT_EQ(Analysis::EventParamToString(record),
              "&time=2026-12-23%2010%3A00%3A00&param1=Hint%3A2%7CUndo%3A1&param2=a%26b%3Dc");
    EXPECT_EQ(Analysis::EventParamToString({}), "");
}

TEST(AnalysisResponseTest, TheAnswerBodyDecidesTheState)
{
    struct Case
    {
        const char* Body;
        RESPONSE_STATE State;
        // Null means the data is not checked; an empty string means it must be empty.
        const char* Data;
    };
    // The status may be a whole number or the same number as text. A JSON object without a status
    // counts as success, while a fraction, null, a word, an array or text that is not JSON ends in
    // the unknown error.
    const Case cases[] = {
        {R"({"status":1,"data":{"saved":true}})", RESPONSE_STATE::OK, R"({"saved":true})"},
        {R"({"status":"1","data":"ok"})", RESPONSE_STATE::OK, R"("ok")"},
        {R"({"status":1})", RESPONSE_STATE::OK, ""},
        {R"({"status":1003})", RESPONSE_STATE::InvalidResponse_RecordFail, nullptr},
        {R"({"status":"21002"})", RESPONSE_STATE::InvalidRequest_FrequencyFast, nullptr},
        {R"({"status":"busy"})", RESPONSE_STATE::InvalidResponse_UnknownError, nullptr},
        {R"({"status":1.5})", RESPONSE_STATE::InvalidResponse_UnknownError, nullptr},
        {R"({"status":null})", RESPONSE_STATE::InvalidResponse_UnknownError, nullptr},
        {R"({"data":{}})", RESPONSE_STATE::OK, nullptr},
        {R"([{"status":1}])", RESPONSE_STATE::InvalidResponse_UnknownError, nullptr},
        {"<html>busy</html>", RESPONSE_STATE::InvalidResponse_UnknownError, nullptr},
        {"", RESPONSE_STATE::InvalidResponse_UnknownError, nullptr},
    };
    for (const Case& c : cases)
    {
        ServerResponse response;
        Analysis::ReadResponseBody(c.Body, response);
        EXPECT_EQ(response.State, c.State) << c.Body;
        if (c.Data != nullptr)
        {
            // On success ErrorMessage carries the data as JSON text, so a string keeps its quotes:
            // "ok" has length 4, not 2.
            EXPECT_EQ(response.ErrorMessage, c.Data) << c.Body;
            EXPECT_EQ(response.DataLength, static_cast<int>(std::string(c.Data).size())) << c.Body;
        }
    }
    ServerResponse other;
    Analysis::ReadResponseBody(R"({"status":424242})", other);
    // An unlisted number is kept in the state instead of being folded into the unknown error, so
    // the log still shows what the server said.
    EXPECT_EQ(ResponseStateName(other.State), "424242") << "a status without a name is written as its number";
}

namespace
{
// Events sent in the same frame travel side by side; order them as the game numbered them.
std::vector<LogServerEvent> ByRequestNumber(std::vector<LogServerEvent> events)
{
    // Compared as numbers, since as text "10" would sort before "9". A reqid that is not a number
    // makes stoll throw.
    std::sort(events.begin(), events.end(), [](const LogServerEvent& a, const LogServerEvent& b) {
        return std::stoll(a.Get("reqid")) < std::stoll(b.Get("reqid"));
    });
    // The list came in by value, so this is a sorted copy and the server's own order of arrival is
    // untouched.
    return events;
}
} // namespace

TEST_F(AnalysisTest, EventsBeforeInitializeAreDroppedWithTheErrorLine)
{
    orbis::LogCapture log;
    Service().TrackReturnGame();
    EXPECT_TRUE(log.Contains("Analysis haven't initialized , it can not track event: returngame"));
    // A dropped event takes no request number: the count stays at its starting value of 1, and the
    // event is neither sent nor cached.
    EXPECT_EQ(Player().GetAnalysisCount(), 1);
    EXPECT_EQ(Service().InFlightCount(), 0);
    EXPECT_TRUE(Service().GetCachedLogs().empty());
}

TEST_F(AnalysisTest, TheFirstEventOfANewPlayerHasRequestNumberTwoAndTheServerGetsTheWholeRecord)
{
    InitializeWithServer();
    // A new save file sends "regist", then every start sends "login".
    Player().Initilaize();
    FinishSends(ANSWER_FRAMES);
    // An ASSERT rather than an EXPECT, because the code below reads events[0] and events[1].
    ASSERT_EQ(m_Server.EventCount(), 2u);
    // Both requests are in flight at once, so the server may receive them in either order.
    const std::vector<LogServerEvent> events = ByRequestNumber(m_Server.Events());
    EXPECT_EQ(events[0].Get("logtype"), "regist");
    // The count starts at 1 and is raised before use, so the first event carries 2, the second 3,
    // and the count ends at 3.
    EXPECT_EQ(events[0].Get("reqid"), "2");
    EXPECT_EQ(events[1].Get("logtype"), "login");
    EXPECT_EQ(events[1].Get("reqid"), "3");
    EXPECT_EQ(Player().GetAnalysisCount(), 3);
    EXPECT_TRUE(Service().GetCachedLogs().empty());

    // The query: request number, log type, the header in its order, then the parameters.
    std::vector<std::string> keys;
    for (const auto& pair : events[1].Query)
    {
        keys.push_back(pair.first);
    }
    // The order is checked as well as the names, because the log type and header come from
    // different steps than the parameters and must stay in front of them.
    const std::vector<std::string> expected{
        "reqid",       "logtype",       "client_id", "token",   "time",       "channel",
        "platform",    "lang",          "device",    "version", "subversion", "peaklevel",
        "peakchapter", "leveltrycount", "life",      "coin",    "gem",        "voucher",
        "cash",        "totalpurchase", "abtest",    "param1",  "param2"};
    EXPECT_EQ(keys, expected);
    const LogServerEvent& login = events[1];
    EXPECT_EQ(login.Get("client_id"), "pack2");
    EXPECT_EQ(login.Get("token"), Player().GetUserID());
    EXPECT_EQ(login.Get("time"), "2026-12-23 10:00:00") << "the space arrives as a space";
    EXPECT_EQ(login.Get("channel"), "");
    EXPECT_EQ(login.Get("platform"), "android");
    EXPECT_EQ(login.Get("lang"), "English");
    EXPECT_EQ(login.Get("device"), orbis::DeviceInfo::Model());
    EXPECT_EQ(login.Get("version"), "0.5");
    EXPECT_EQ(login.Get("subversion"), "5");
    EXPECT_EQ(login.Get("peaklevel"), "1");
    EXPECT_EQ(login.Get("peakchapter"), "1");
    EXPECT_EQ(login.Get("leveltrycount"), "0");
    EXPECT_EQ(login.Get("life"), "5");
    EXPECT_EQ(login.Get("coin"), "0");
    EXPECT_EQ(login.Get("gem"), "0");
    EXPECT_EQ(login.Get("voucher"), "0");
    EXPECT_EQ(login.Get("cash"), "0");
    EXPECT_EQ(login.Get("totalpurchase"), "0");
    EXPECT_EQ(login.Get("abtest"), "0");
    EXPECT_EQ(login.Get("param1"), orbis::DeviceInfo::UniqueIdentifier());
    // The login event repeats the registration time as text, and the device identifier goes before
    // it as param1.
    EXPECT_EQ(login.Get("param2"), Player().GetPlayerData().RegistTimeString);
}

TEST_F(AnalysisTest, AServerUrlWithAQueryGetsTheRequestNumberAfterAnAmpersand)
{
    InitializeWithServer("?app=vorta");
    Service().TrackReturnGame();
    FinishSends(ANSWER_FRAMES);
    ASSERT_EQ(m_Server.EventCount(), 1u);
    const LogServerEvent event = m_Server.Events()[0];
    ASSERT_GE(event.Query.size(), 3u);
    // The parameter that belongs to the server address stays first; the service only adds behind
    // it.
    EXPECT_EQ(event.Query[0], (std::pair<std::string, std::string>{"app", "vorta"}));
    EXPECT_EQ(event.Query[1], (std::pair<std::string, std::string>{"reqid", "2"}));
    EXPECT_EQ(event.Query[2], (std::pair<std::string, std::string>{"logtype", "returngame"}));
}

TEST_F(AnalysisTest, ValuesWithQueryCharactersArriveWhole)
{
    InitializeWithServer();
    Service().TrackLevelSuccess("7", "1", "3", "Hint:2|Undo:1");
    Service().TrackTask("Task_1_2", "1002", "Coin", "300", "11$2|12$1&x=y");
    FinishSends(ANSWER_FRAMES);
    ASSERT_EQ(m_Server.EventCount(), 2u);
    const std::vector<LogServerEvent> events = ByRequestNumber(m_Server.Events());
    // TrackLevelSuccess is given four values here, yet the last arrives as param5, because the
    // service puts in one of its own.
    EXPECT_EQ(events[0].Get("param5"), "Hint:2|Undo:1");
    EXPECT_EQ(events[1].Get("param5"), "11$2|12$1&x=y");
    // If the "&" in the value were sent as it is, the server would find a parameter x with the
    // value y and a shortened param5.
    EXPECT_FALSE(events[1].Has("x"));
}

TEST_F(AnalysisTest, StatusRecordFailIsRetriedTwiceThenCached)
{
    InitializeWithServer();
    LogServerBehaviour refusing;
    refusing.Status = 1003;
    m_Server.SetBehaviour(refusing);
    orbis::LogCapture log;
    Service().TrackReturnGame();
    FinishSends();
    EXPECT_EQ(m_Server.EventCount(), 3u) << "one attempt and two retries";
    // Three attempts fail but two of these lines appear, one for each retry.
    EXPECT_EQ(ErrorLinesWith(log, "[WebRequest]: Http request failed "), 2);
    EXPECT_EQ(ErrorLinesWith(log, "\r\nInvalidResponse_RecordFail\r\n"), 2);
    ASSERT_EQ(Service().GetCachedLogs().size(), 1u);
    const CachedLogData& cached = Service().GetCachedLogs()[0];
    EXPECT_EQ(cached.eventType, "returngame");
    // The cached record holds the header fields and the parameters together, so it is complete
    // without the state of the game at a later time.
    ASSERT_NE(cached.paramDict.Find("param1"), nullptr);
    EXPECT_EQ(*cached.paramDict.Find("param1"), orbis::DeviceInfo::UniqueIdentifier());
    EXPECT_EQ(*cached.paramDict.Find("client_id"), "pack2");
    // The three attempts carry the same request number.
    for (const LogServerEvent& attempt : m_Server.Events())
    {
        // The number is taken once per event, not once per attempt, so repeated requests can be
        // recognised as the same event.
        EXPECT_EQ(attempt.Get("reqid"), "2");
    }
}

TEST_F(AnalysisTest, TheRetryWaitsHalfASecond)
{
    InitializeWithServer();
    LogServerBehaviour refusing;
    refusing.Status = 1003;
    m_Server.SetBehaviour(refusing);
    Service().TrackReturnGame();
    ASSERT_TRUE(NetFramesUntil([this] { return m_Server.EventCount() == 1; }, ANSWER_FRAMES));
    // Wait for the answer to the first attempt; the second attempt follows 0.5 s of game time later.
    ASSERT_TRUE(NetFramesUntil([this] { return m_Server.AnsweredCount() == 1; }, ANSWER_FRAMES));
    // An answer sent by the server still has to reach the game; these frames let it be read. The
    // time noted below may therefore lie up to five frames after the real failure.
    NetFrames(5);
    const double failedAt = orbis::Time::GameTime();
    // With the 5 frames before, at most 25 have passed since the failure, about 0.42 s, which is
    // still short of the half second.
    NetFrames(20);
    EXPECT_EQ(m_Server.EventCount(), 1u) << "no retry before half a second";
    ASSERT_TRUE(NetFramesUntil([this] { return m_Server.EventCount() == 2; }, ANSWER_FRAMES));
    // The wait began at or before failedAt, so half a second plus a tenth for the connection is an
    // upper limit.
    EXPECT_LE(orbis::Time::GameTime() - failedAt, 0.5 + 0.1);
}

TEST_F(AnalysisTest, AnAnswerWithoutStatusCountsAsSuccess)
{
    InitializeWithServer();
    LogServerBehaviour noStatus;
    noStatus.SendStatus = false;
    m_Server.SetBehaviour(noStatus);
    orbis::LogCapture log;
    Service().TrackReturnGame();
    FinishSends(ANSWER_FRAMES);
    // One request and no error line: a missing status ends the send at once and starts no retry.
    EXPECT_EQ(m_Server.EventCount(), 1u);
    EXPECT_FALSE(log.Contains("[WebRequest]"));
    EXPECT_TRUE(Service().GetCachedLogs().empty());
}

TEST_F(AnalysisTest, BrokenAnswersAndHttpErrorsAreRetriedLikeAnyFailure)
{
    struct Case
    {
        LogServerBehaviour Behaviour;
        const char* StateName;
    };
    LogServerBehaviour notJson;
    notJson.NotJson = true;
    LogServerBehaviour httpError;
    httpError.HttpStatus = 500;
    // An unreadable body and an HTTP error reach different states, but both take the same three
    // attempts and end in the cache.
    const Case cases[] = {{notJson, "InvalidResponse_UnknownError"}, {httpError, "WWWError"}};
    int cachedBefore = 0;
    InitializeWithServer();
    for (const Case& c : cases)
    {
        m_Server.SetBehaviour(c.Behaviour);
        // Emptied for each case so that the expected three attempts are not added to those of the
        // case before.
        m_Server.ClearEvents();
        orbis::LogCapture log;
        Service().TrackReturnGame();
        FinishSends();
        EXPECT_EQ(m_Server.EventCount(), 3u) << c.StateName;
        EXPECT_EQ(ErrorLinesWith(log, std::string("\r\n") + c.StateName + "\r\n"), 2) << c.StateName;
        // The cache is not emptied between the cases, so it is compared with its earlier size: it
        // grows from 0 to 1, then to 2.
        EXPECT_EQ(static_cast<int>(Service().GetCachedLogs().size()), cachedBefore + 1) << c.StateName;
        cachedBefore = static_cast<int>(Service().GetCachedLogs().size());
    }
}

TEST_F(AnalysisTest, WithoutNetworkTheRecordIsCachedAtOnce)
{
    InitializeWithServer();
    // Set after the server has started, so the address is known and the missing network is the
    // sole reason for not sending.
    orbis::DeviceInfo::SetReachabilityOverride(orbis::NetworkReachability::NotReachable);
    EXPECT_FALSE(SystemInformation::IsNetReachable());
    Service().TrackLevelBegin("3");
    // No send routine is started at all. The record is in the cache when the call returns, before
    // a frame has run.
    EXPECT_EQ(Service().InFlightCount(), 0);
    ASSERT_EQ(Service().GetCachedLogs().size(), 1u);
    EXPECT_EQ(Service().GetCachedLogs()[0].eventType, "levelBegin");
    EXPECT_EQ(Player().GetAnalysisCount(), 2) << "the event is still numbered";
    // Some frames pass before the count is read, since a request sent in spite of this would need
    // time to arrive.
    NetFrames(10);
    EXPECT_EQ(m_Server.EventCount(), 0u);
}

TEST_F(AnalysisTest, AnEmptyServerUrlCachesEveryRecord)
{
    Service().Initialize();
    // Without a server the address is empty, which many tests below use as a simple way to fill
    // the cache without a connection.
    EXPECT_TRUE(Service().GetLogServer().empty());
    Service().TrackReturnGame();
    Tick();
    ASSERT_EQ(Service().GetCachedLogs().size(), 1u);
    EXPECT_EQ(Service().InFlightCount(), 0);
}

TEST_F(AnalysisTest, QuittingWritesTheCacheAndTheNextRunReadsIt)
{
    Service().Initialize();
    Service().TrackReturnGame();
    Service().TrackLevelBegin("4");
    Tick();
    // Stopping the engine is what writes the cache; up to here the records exist in memory only.
    StopEngine();
    std::optional<std::string> text = orbis::FileSystem::ReadFile(DataFile("cacheLog"));
    ASSERT_TRUE(text.has_value());
    const orbis::JsonTree tree = orbis::Json::Parse(*text);
    ASSERT_TRUE(tree.contains("Logs"));
    ASSERT_EQ(tree["Logs"].size(), 2u);
    EXPECT_EQ(tree["Logs"][0]["eventType"], "returngame");
    // The file keeps the order of tracking, and the parameters lie in paramDict beside the header
    // fields.
    EXPECT_EQ(tree["Logs"][1]["paramDict"]["param1"], "4");

    StartEngine();
    Service().Initialize();
    // Initialize reads the file back, so the two records of the last run are there before anything
    // new is tracked.
    ASSERT_EQ(Service().GetCachedLogs().size(), 2u);
    EXPECT_EQ(Service().GetCachedLogs()[1].eventType, "levelBegin");
    // Cached records are never sent; they accumulate across runs.
    Service().TrackReturnGame();
    Tick();
    EXPECT_EQ(Service().GetCachedLogs().size(), 3u);
}

TEST_F(AnalysisTest, QuittingWithNothingCachedDeletesTheFile)
{
    // A file with an empty list lies there from before, so the check shows that quitting removes
    // it, not merely that none was written.
    ASSERT_TRUE(orbis::FileSystem::WriteFileAtomic(DataFile("cacheLog"), R"({"Logs":[]})"));
    Service().Initialize();
    StopEngine();
    EXPECT_FALSE(orbis::FileSystem::Exists(DataFile("cacheLog")));
}

// A cache file left damaged by a crash or a bad disk.
struct DamagedCache
{
    // Used as the last part of the test's name, where GoogleTest accepts letters, digits and
    // underscores.
    const char* Name;
    std::string Text;
    // The beginning of the reason as logged; the check adds the opening bracket but no closing
    // one, so a shorter text still matches.
    const char* Problem;
    // Records of it that read whole and are kept.
    std::size_t RecordsKept;
};

// Takes everything from AnalysisTest and adds the parameter, so each damaged file runs in a fresh
// fixture.
class DamagedCacheTest : public AnalysisTest, public ::testing::WithParamInterface<DamagedCache>
{
};

TEST_P(DamagedCacheTest, IsReportedAndKeptAsideInsteadOfOverwritten)
{
    const DamagedCache& c = GetParam();
    // The file has to be in place before Initialize, which is where the cache is read.
    ASSERT_TRUE(orbis::FileSystem::WriteFileAtomic(DataFile("cacheLog"), c.Text));
    orbis::LogCapture log;
    Service().Initialize();
    EXPECT_TRUE(log.Contains(std::string("Analytics cache \"cacheLog\" could not be read (") + c.Problem));
    EXPECT_EQ(Service().GetCachedLogs().size(), c.RecordsKept);
    std::vector<std::string> aside;
    for (const std::string& name : orbis::FileSystem::ListFiles(DataFile("")))
    {
        // A search allowed to match at position 0 alone, which makes it a test for the beginning
        // of the name. What follows the prefix is left open.
        if (name.rfind("cacheLog.corrupt-", 0) == 0)
        {
            aside.push_back(name);
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(log.Contains("kept aside as '" + DataFile(aside[0]) + "'"));

    // The quit writes a new cache; the damaged one stays as it was.
    Service().TrackReturnGame();
    Tick();
    StopEngine();
    // Compared as a whole text: neither the reading nor the quit may change the damaged copy.
    EXPECT_EQ(orbis::FileSystem::ReadFile(DataFile(aside[0])), c.Text);
    const auto saved = orbis::Json::FromJson<CacheLogsSavingData>(*orbis::FileSystem::ReadFile(DataFile("cacheLog")));
    // The kept records and the new event are saved together. For the list holding one good record
    // and a 7, that makes 1 + 1 = 2.
    EXPECT_EQ(saved.Logs.size(), c.RecordsKept + 1);
}

// The last argument turns Name into the test's name, so a failure shows the kind of damage instead
// of an index. In the fourth case, Logs[1] is the second entry, as the index counts from zero.
INSTANTIATE_TEST_SUITE_P(
    Damaged, DamagedCacheTest,
    ::testing::Values(DamagedCache{"NotJson", "{ broken", "Invalid JSON string", 0},
                      DamagedCache{"AnArray", "[1,2]", "it holds JSON but no list of records", 0},
                      DamagedCache{"LogsNotAList", R"({"Logs":{"eventType":"a"}})", "it holds JSON but no list", 0},
                      DamagedCache{"OneRecordOfTheWrongKind",
                                   R"({"Logs":[{"eventType":"levelBegin","paramDict":{"param1":"4"}},7]})",
                                   "1 values do not fit a record, the first at CacheLogsSavingData.Logs[1]", 1}),
    [](const ::testing::TestParamInfo<DamagedCache>& info) { return std::string(info.param.Name); });

TEST_F(AnalysisTest, OfflineTheCacheKeepsTheNewestRecordsUpToItsCapAndCountsTheDropped)
{
    Service().Initialize();
    const std::size_t extra = 20;
    // With a cap of 500 this tracks 520 events numbered 0 to 519. The first 20 are pushed out,
    // leaving 20 at the front and 519 at the back.
    for (std::size_t i = 0; i < Analysis::MAX_CACHED_LOGS + extra; ++i)
    {
        Service().TrackLevelBegin(std::to_string(i));
    }
    Tick();
    ASSERT_EQ(Service().GetCachedLogs().size(), Analysis::MAX_CACHED_LOGS);
    EXPECT_EQ(*Service().GetCachedLogs().front().paramDict.Find("param1"), std::to_string(extra))
        << "the oldest go first";
    EXPECT_EQ(*Service().GetCachedLogs().back().paramDict.Find("param1"),
              std::to_string(Analysis::MAX_CACHED_LOGS + extra - 1));
    StopEngine();
    const auto saved = orbis::Json::FromJson<CacheLogsSavingData>(*orbis::FileSystem::ReadFile(DataFile("cacheLog")));
    // The file obeys the same cap, so it cannot grow from run to run.
    EXPECT_EQ(saved.Logs.size(), Analysis::MAX_CACHED_LOGS);

    // A later run goes on from the full cache and reports what it drops.
    StartEngine();
    orbis::LogCapture log;
    Service().Initialize();
    Service().TrackReturnGame();
    Tick();
    EXPECT_EQ(Service().GetCachedLogs().size(), Analysis::MAX_CACHED_LOGS);
    EXPECT_EQ(Service().GetCachedLogs().back().eventType, "returngame");
    // The 500 records read from the file fill the cache, so a single new event pushes one out. The
    // 20 dropped in the first run are not part of this number.
    EXPECT_TRUE(log.Contains("Analytics cache is full (500 unsent events): the oldest are dropped first; 1 dropped"));
}

TEST_F(AnalysisTest, ASlowServerTimesOutWithoutHoldingUpAFrame)
{
    InitializeWithServer();
    LogServerBehaviour slow;
    // Far longer than the 2 s limit, so all attempts run out. Three of them and two waits of 0.5 s
    // take 7 s of game time, within the 8 s that FinishSends allows.
    slow.DelaySeconds = 10.0;
    m_Server.SetBehaviour(slow);
    orbis::LogCapture log;
    Service().TrackReturnGame();
    // Every frame returns while the server sits on its answer: the game times the request out after two
    // seconds of game time, twice retries, and caches the record, and the server has not answered once.
    FinishSends();
    EXPECT_EQ(m_Server.AnsweredCount(), 0u);
    // The line breaks on both sides make the name match as a whole; without them, a search for
    // "WWWError" would also find this longer name.
    EXPECT_EQ(ErrorLinesWith(log, "\r\nWWWError_ConnectTimeout\r\n"), 2);
    EXPECT_EQ(Service().GetCachedLogs().size(), 1u);
    // A request given up by the game must also leave the HTTP client, or abandoned transfers would
    // pile up there.
    EXPECT_EQ(orbis::HttpClient::Instance().ActiveCount(), 0) << "timed-out transfers are released";
}

TEST_F(AnalysisTest, AServerKilledMidGameLosesNoEvent)
{
    InitializeWithServer();
    // Some events get through, then the server dies while others are on their way.
    Service().TrackLevelBegin("1");
    Service().TrackLevelBegin2("1");
    FinishSends(ANSWER_FRAMES);
    // These two are known to have arrived, so they must not turn up in the cache later.
    ASSERT_EQ(m_Server.EventCount(), 2u);
    LogServerBehaviour slow;
    slow.DelaySeconds = 10.0;
    m_Server.SetBehaviour(slow);
    Service().TrackLevelBegin3("1");
    // Waits until the server holds the request without an answer, so that stopping it cuts off a
    // send that is really under way.
    ASSERT_TRUE(NetFramesUntil([this] { return m_Server.WaitingAnswers() == 1; }, ANSWER_FRAMES));
    m_Server.Stop();
    Service().TrackLevelSuccess("1", "0", "0", "");
    Service().TrackLevelBegin("2");
    // One second is less than three timeouts would take, so the quit may meet sends in several
    // stages: waiting for an answer, between attempts or already cached.
    NetFrames(60);
    // The game quits while some sends may still be retrying.
    const int stillSending = Service().InFlightCount();
    StopEngine();
    std::optional<std::string> text = orbis::FileSystem::ReadFile(DataFile("cacheLog"));
    ASSERT_TRUE(text.has_value());
    const auto saved = orbis::Json::FromJson<CacheLogsSavingData>(*text);
    std::vector<std::string> cached;
    for (const CachedLogData& record : saved.Logs)
    {
        cached.push_back(record.eventType + ":" + *record.paramDict.Find("param1"));
    }
    // The order in the cache depends on which send gave up first, so it is sorted before
    // comparing. The digit 3 sorts before ":", which puts levelBegin3 ahead of levelBegin.
    std::sort(cached.begin(), cached.end());
    // Exactly the three undelivered events: those still being sent at quit are written to the file
    // too, and the two delivered ones are not repeated.
    EXPECT_EQ(cached, (std::vector<std::string>{"levelBegin3:1", "levelBegin:2", "levelSuccess:1"}))
        << stillSending << " were still being sent at quit";
}

TEST_F(AnalysisTest, DeadServerEventsEndUpCachedWhileFramesRunOn)
{
    InitializeWithServer();
    m_Server.Stop();
    orbis::LogCapture log;
    for (int i = 0; i < 5; ++i)
    {
        Service().TrackLevelBegin(std::to_string(i + 1));
    }
    FinishSends();
    EXPECT_EQ(Service().GetCachedLogs().size(), 5u);
    // Five events with two retries each give ten lines. A refused connection has the same state as
    // an HTTP error, not that of a timeout.
    EXPECT_EQ(ErrorLinesWith(log, "\r\nWWWError\r\n"), 10);
}

// A mediator that records its calls.
class RecordingMediator final : public AnalysisMediator
{
public:
    void TrackGameStart() override { Calls.push_back("start"); }
    void TrackLevelStart(int level, int attempt) override { Record("levelStart", level, attempt); }
    void TrackLevelComplete(int level, int attempt) override { Record("levelComplete", level, attempt); }
    void TrackLevelFailed(int level, int attempt) override { Record("levelFailed", level, attempt); }
    std::vector<std::string> Calls;

private:
    void Record(const std::string& name, int level, int attempt)
    {
        // Writes a call as name, level and attempt, so levelStart for level 7 and attempt 0
        // becomes "levelStart:7:0".
        Calls.push_back(name + ":" + std::to_string(level) + ":" + std::to_string(attempt));
    }
};

TEST_F(AnalysisTest, MediatorsHearGameStartAndLevelsWithTheCurrentMainLevel)
{
    Service().Initialize();
    auto mediator = std::make_shared<RecordingMediator>();
    Service().AddMediator(mediator);
    // Adding the same mediator again must have no effect; otherwise each call would appear twice
    // in the list.
    Service().AddMediator(mediator);
    // The index counts from zero, so mediators are told level 7. They get this main level even
    // when the event itself names another one, such as "100001".
    Player().GetLevelSave().CurrentIndex = 6;
    Service().TrackGameStart();
    Service().TrackLevelBegin("100001");
    Service().TrackLevelSuccess("100001", "0", "0", "");
    Service().TrackLevelFail("7", "0", "0", "");
    Service().TrackLevelQuit("100002", "1", "2", "Hint:2");
    // Quitting a level is sent as an event but not passed on, so the fourth level call leaves
    // nothing here.
    EXPECT_EQ(mediator->Calls,
              (std::vector<std::string>{"start", "levelStart:7:0", "levelComplete:7:0", "levelFailed:7:0"}));
}

TEST_F(AnalysisTest, LevelDurationsCountWholeSecondsSinceLevelBegin)
{
    Service().Initialize();
    Service().TrackLevelBegin("5");
    // Moves the wall clock without running frames, so the durations must come from that clock and
    // not from game time.
    Clock().AdvanceWallClock(12.7);
    Service().TrackLevelBegin2("5");
    Clock().AdvanceWallClock(30.0);
    Service().TrackLevelBegin3("5");
    Service().TrackLevelFail("5", "2", "3", "Hint:2|Shuffle:1");
    const auto& events = Service().GetRecordedEvents();
    ASSERT_EQ(events.size(), 4u);
    // The fraction is cut off, not rounded: 12.7 s gives 12, and 42.7 s in the next event gives
    // 42.
    EXPECT_EQ(events[1], (AnalysisEvent{"levelBegin2", {"5", "12"}}));
    EXPECT_EQ(events[2], (AnalysisEvent{"levelBegin3", {"5", "42"}}));
    // The clock has not moved since the event before, so the seconds repeat. They go in as the
    // second parameter, ahead of the values given by the caller.
    EXPECT_EQ(events[3], (AnalysisEvent{"levelFail", {"5", "42", "2", "3", "Hint:2|Shuffle:1"}}));
}

TEST_F(AnalysisTest, EveryOperationSendsItsEventWithItsParameters)
{
    Service().Initialize();
    // The ad events take their level from here, 11 + 1 = 12, whereas the life and consumable
    // events carry the "12" passed in by the caller.
    Player().GetLevelSave().CurrentIndex = 11;
    const std::string device = orbis::DeviceInfo::UniqueIdentifier();
    Service().TrackRegist();
    Service().TrackLogin("12/23/2026 10:00:00");
    Service().TrackReturnGame();
    Service().TrackTask("Task_1", "2001", "Coin", "300", "11$2");
    Service().TrackLifeGet("", "12", "refill", "4", "1");
    Service().TrackLifeCost("", "12", "level", "5", "-1");
    Service().TrackConsumableGet("", "12", "Currency", "Currency_002", "win", "0", "200");
    Service().TrackConsumableCost("", "12", "InGameBooster", "Item_0001_01", "use", "3", "-1");
    Service().TrackAdBeginInsert("onLevelEnd");
    Service().TrackAdEmptyInsert("onLevelEnd");
    Service().TrackAdFinishInsert("onLevelEnd");
    Service().TrackAdBeginReward("Hint");
    // The first argument is the name of the event, so this one method reports both a finished and
    // an abandoned video.
    Service().TrackAdQuitReward("adFinishReward", "Hint");
    Service().TrackAdQuitReward("adQuitReward", "AddLife");
    Service().TrackAdBeginSplash();
    Service().TrackAdFinishSplash();
    Service().TrackAdEmptySplash();
    const std::vector<AnalysisEvent> expected{
        {"regist", {device}},
        {"login", {device, "12/23/2026 10:00:00"}},
        {"returngame", {device}},
        {"Task", {"Task_1", "2001", "Coin", "300", "11$2"}},
        {"lifeGet", {"", "12", "refill", "4", "1"}},
        {"lifeCost", {"", "12", "level", "5", "-1"}},
        {"consumableGet", {"", "12", "Currency", "Currency_002", "win", "0", "200"}},
        {"consumableCost", {"", "12", "InGameBooster", "Item_0001_01", "use", "3", "-1"}},
        {"adBeginInsert", {"12", "onLevelEnd"}},
        {"adEmptyInsert", {"12", "onLevelEnd"}},
        {"adFinishInsert", {"12", "onLevelEnd"}},
        {"adBeginReward", {"12", "Hint"}},
        {"adFinishReward", {"12", "Hint"}},
        {"adQuitReward", {"12", "AddLife"}},
        {"adBeginOpen", {"12", "open"}},
        {"adFinishOpen", {"12", "open"}},
        {"adEmptyOpen", {"12", "open"}},
    };
    // One comparison covers names, parameters, number and order, so a new operation added above
    // needs its entry at the same place in the list.
    EXPECT_EQ(Service().GetRecordedEvents(), expected);
    // Without a server every record is cached with its parameters under param1...
    Tick();
    ASSERT_EQ(Service().GetCachedLogs().size(), expected.size());
    // Index 6 is consumableGet, the seventh call. It has seven parameters, so param7 is its last
    // and param8 must not exist.
    const CachedLogData& consumable = Service().GetCachedLogs()[6];
    EXPECT_EQ(*consumable.paramDict.Find("param7"), "200");
    EXPECT_EQ(consumable.paramDict.Find("param8"), nullptr);
}

} // namespace
} // namespace vorta::servicestest
