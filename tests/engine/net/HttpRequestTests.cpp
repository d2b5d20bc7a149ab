// HTTP GET requests against a real server on the loopback interface, and query encoding.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/UrlEncoding.h"
#include "tools/logserver/LogServer.h"

namespace
{

using orbis::HttpClient;
using orbis::HttpRequest;
using orbis::HttpRequestState;
using vorta::logserver::LogServer;
using vorta::logserver::LogServerBehaviour;

// Real seconds a test waits at most for a loopback answer (a safety net, not a measure of speed).
constexpr double ANSWER_WAIT_SECONDS = 10.0;

// Polls like frames do until the request has finished or the wait ran out.
bool PollUntilFinished(HttpRequest& request, double seconds = ANSWER_WAIT_SECONDS)
{
    // The steady clock keeps the limit unaffected by changes to the system time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
    {
        // Transfers advance through this call, so the state is checked after it. A request that
        // had already failed inside Get is therefore reported in the first round.
        HttpClient::Instance().Poll();
        if (request.IsFinished())
        {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Gives each test its own running server, while HttpClient::Instance() is shared by the whole
// process. A test that left a transfer running would disturb the ActiveCount checks of later ones.
// If the server does not start, the assertion in SetUp keeps the test body from running.
class HttpRequestTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Server.Start()); }
    // ClosedPortFailsWithAReason stops the server itself, so there this is a second Stop.
    void TearDown() override { m_Server.Stop(); }

    std::string ServerUrl() const { return m_Server.Url(); }

    LogServer m_Server;
};

TEST(UrlEncodingTest, EncodesEverythingOutsideTheUnreservedSet)
{
    struct Case
    {
        std::string Text;
        std::string Encoded;
    };
    // Each row is checked in both directions, so it may hold only text that survives a round trip.
    // A space becomes %20, not a plus, and text outside ASCII is encoded byte by byte with
    // uppercase hex digits.
    const Case cases[] = {
        {"abcXYZ019-_.~", "abcXYZ019-_.~"},
        {"2026-12-23 10:00:00", "2026-12-23%2010%3A00%3A00"},
        {"a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
        {"Hint:2|Undo:1", "Hint%3A2%7CUndo%3A1"},
        {"100%", "100%25"},
        {"\xE4\xB8\xAD", "%E4%B8%AD"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(orbis::UrlEncoding::Encode(c.Text), c.Encoded) << c.Text;
        EXPECT_EQ(orbis::UrlEncoding::Decode(c.Encoded), c.Text) << c.Encoded;
    }
    // Decoding accepts more than Encode produces: a plus becomes a space, while the invalid %zz
    // and the cut-off %4 stay as they are. This cannot be a table row because encoding the result
    // would not give the input back.
    EXPECT_EQ(orbis::UrlEncoding::Decode("a+b%zz%4"), "a b%zz%4");
}

TEST_F(HttpRequestTest, GetReceivesTheAnswerAndTheServerSeesTheDecodedQuery)
{
    const std::string url =
        ServerUrl() + "?reqid=2&time=" + orbis::UrlEncoding::Encode("2026-12-23 10:00:00");
    auto request = HttpRequest::Get(url);
    ASSERT_TRUE(PollUntilFinished(*request));
    ASSERT_EQ(request->State(), HttpRequestState::Done) << request->Error();
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Body(), R"({"status":1,"data":{}})");
    EXPECT_TRUE(request->Error().empty());
    // Has to be fatal, since front() on an empty list is undefined.
    ASSERT_EQ(m_Server.EventCount(), 1u);
    const auto event = m_Server.Events().front();
    EXPECT_EQ(event.Path, LogServer::EVENT_PATH);
    EXPECT_EQ(event.Get("reqid"), "2");
    EXPECT_EQ(event.Get("time"), "2026-12-23 10:00:00");
}

TEST_F(HttpRequestTest, HttpErrorStatusCountsAsFailureWithItsCode)
{
    LogServerBehaviour failing;
    // The exchange itself succeeds here. The status alone makes the request fail, and the code
    // stays readable beside the error text.
    failing.HttpStatus = 500;
    m_Server.SetBehaviour(failing);
    auto request = HttpRequest::Get(ServerUrl());
    ASSERT_TRUE(PollUntilFinished(*request));
    EXPECT_EQ(request->State(), HttpRequestState::Failed);
    EXPECT_EQ(request->Error(), "HTTP 500");
    EXPECT_EQ(request->StatusCode(), 500);
}

TEST_F(HttpRequestTest, ClosedPortFailsWithAReason)
{
    // Taken while the server still runs, so the request goes to a port that has just stopped
    // listening.
    const std::string url = ServerUrl();
    m_Server.Stop();
    auto request = HttpRequest::Get(url);
    ASSERT_TRUE(PollUntilFinished(*request));
    EXPECT_EQ(request->State(), HttpRequestState::Failed);
    EXPECT_FALSE(request->Error().empty());
}

TEST_F(HttpRequestTest, SlowServerNeverHoldsUpAPoll)
{
    LogServerBehaviour slow;
    // The test never sits out this delay, because it aborts the request first. The polls below
    // only have to finish well within the ten seconds.
    slow.DelaySeconds = 10.0;
    m_Server.SetBehaviour(slow);
    auto request = HttpRequest::Get(ServerUrl());
    // Wait until the server holds the answer back, polling as frames would.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(ANSWER_WAIT_SECONDS);
    while (m_Server.WaitingAnswers() == 0 && std::chrono::steady_clock::now() < end)
    {
        HttpClient::Instance().Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Proves that the request has reached the server, so the polls that follow run against an
    // answer that is really pending and not against a connection still being made.
    ASSERT_EQ(m_Server.WaitingAnswers(), 1);
    // Many more polls while the answer is held back: every one returns with the request still running.
    for (int frame = 0; frame < 200; ++frame)
    {
        HttpClient::Instance().Poll();
        ASSERT_EQ(request->State(), HttpRequestState::InProgress);
    }
    // Still zero after 200 polls, so none of them waited for the answer to arrive.
    EXPECT_EQ(m_Server.AnsweredCount(), 0u);
    EXPECT_EQ(HttpClient::Instance().ActiveCount(), 1);
    // The abort takes effect at once: state, error text and active count are all checked without
    // another poll.
    request->Abort();
    EXPECT_EQ(request->State(), HttpRequestState::Failed);
    EXPECT_EQ(request->Error(), "Aborted");
    EXPECT_EQ(HttpClient::Instance().ActiveCount(), 0);
}

TEST_F(HttpRequestTest, DroppingARunningRequestReleasesItsTransfer)
{
    LogServerBehaviour slow;
    slow.DelaySeconds = 10.0;
    m_Server.SetBehaviour(slow);
    {
        // This is the test's only handle on the request, and it goes at the end of the block. The
        // count must then fall to zero without a poll, so the client may not keep a dropped
        // request alive.
        auto request = HttpRequest::Get(ServerUrl());
        HttpClient::Instance().Poll();
        EXPECT_EQ(HttpClient::Instance().ActiveCount(), 1);
    }
    EXPECT_EQ(HttpClient::Instance().ActiveCount(), 0);
    // A later request still works.
    m_Server.SetBehaviour(LogServerBehaviour{});
    // Runs with the default behaviour restored, as the ten-second delay would use up the whole
    // answer wait.
    auto next = HttpRequest::Get(ServerUrl());
    ASSERT_TRUE(PollUntilFinished(*next));
    EXPECT_EQ(next->State(), HttpRequestState::Done) << next->Error();
}

TEST(HttpRequestSetupTest, UnusableUrlFailsAtOnce)
{
    // Needs no server, so it does without the fixture. The failure may come from Get itself or
    // from a later poll; both pass.
    auto request = HttpRequest::Get("gopher://127.0.0.1/");
    ASSERT_TRUE(PollUntilFinished(*request));
    EXPECT_EQ(request->State(), HttpRequestState::Failed);
    EXPECT_FALSE(request->Error().empty());
}

} // namespace
