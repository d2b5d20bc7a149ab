// One HTTP GET transfer that runs without blocking and is polled once per frame.
#pragma once

#include <memory>
#include <string>

namespace orbis
{

// Where a request stands.
enum class HttpRequestState
{
    // Connecting, sending or receiving.
    InProgress,
    // A response arrived (HTTP status below 400); Body and StatusCode hold it.
    Done,
    // The transfer failed (no connection, broken transfer, HTTP status 400 or above, its own time-out);
    // Error holds the reason.
    Failed,
};

// How one request is made.
struct HttpRequestOptions
{
    // The transfer gives up by itself after this long (real seconds); a safety net for requests nobody
    // waits for any more. Callers that need a shorter limit keep their own clock and drop the request.
    double TransferTimeoutSeconds = 30.0;
    // Longest time to set up the connection (real seconds).
    double ConnectTimeoutSeconds = 10.0;
};

class HttpClient;

// A GET request. Creating one only registers the transfer; the work happens in HttpClient::Poll, which
// never waits on the network. Reading the state polls the client at most once per engine frame, so a
// routine that checks its request every frame drives the transfer. Destroying the request (or Abort)
// drops the transfer at once. Main thread only.
class HttpRequest final
{
public:
    // Starts a GET request of the URL (no body, no extra headers). A request that cannot even be set up
    // is returned already failed.
    static std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpRequestOptions& options = {});

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // The state after the poll of this frame.
    HttpRequestState State();
    bool IsDone() { return State() == HttpRequestState::Done; }
    bool IsFailed() { return State() == HttpRequestState::Failed; }
    bool IsFinished() { return State() != HttpRequestState::InProgress; }

    const std::string& Url() const { return m_Url; }
    // The response body (complete once Done).
    const std::string& Body() const { return m_Body; }
    // The HTTP status code of the response; 0 before one arrived.
    long StatusCode() const { return m_StatusCode; }
    // Why the request failed; empty otherwise.
    const std::string& Error() const { return m_Error; }

    // Drops the transfer; the request counts as failed with the error "Aborted".
    void Abort();

private:
    friend class HttpClient;
    // Only Get makes requests.
    struct ConstructionKey
    {
        explicit ConstructionKey() = default;
    };

public:
    explicit HttpRequest(ConstructionKey) {}

private:
    // The client reports the end of the transfer (curl's result code).
    void Finish(int curlResult);
    void Fail(std::string error);
    static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* self);

    std::string m_Url;
    std::string m_Body;
    std::string m_Error;
    long m_StatusCode = 0;
    HttpRequestState m_State = HttpRequestState::InProgress;
    void* m_Easy = nullptr;
    bool m_Registered = false;
    std::unique_ptr<char[]> m_ErrorBuffer;
};

} // namespace orbis
