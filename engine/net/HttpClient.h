// The process-wide driver of every HTTP transfer, on libcurl's multi interface.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace orbis
{

class HttpRequest;

// Owns the multi handle that carries all requests. Poll advances every transfer as far as it can without
// waiting (name resolution runs on libcurl's resolver thread), so a slow or dead server never holds up a
// frame. Main thread only.
class HttpClient final
{
public:
    // The one client (libcurl is set up on first use).
    static HttpClient& Instance();

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Advances every transfer and reports the finished ones to their requests. Never blocks.
    void Poll();
    // Polls unless this engine frame was already polled (requests call it when their state is read).
    void PollOncePerFrame();
    // Transfers still running.
    int ActiveCount() const { return static_cast<int>(m_Requests.size()); }

private:
    friend class HttpRequest;
    HttpClient();

    bool Add(HttpRequest& request);
    // The browser build's transfers start here instead (engine/net/web).
    bool Start(HttpRequest& request, double timeoutSeconds);
    void Remove(HttpRequest& request);

    void* m_Multi = nullptr;
    std::unordered_map<void*, HttpRequest*> m_Requests;
    std::int64_t m_LastPolledFrame = -2;
    bool m_Polling = false;
};

} // namespace orbis
