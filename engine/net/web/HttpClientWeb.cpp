// HttpClient in the browser: emscripten's fetch runs the transfers in the page; its callbacks only note
// which ones ended, and Poll (once per frame) hands the results to their requests.
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <emscripten/fetch.h>

#include "engine/log/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/time/Time.h"

namespace orbis
{

namespace
{
// Transfers that ended since the last poll, with whether they failed.
std::vector<std::pair<emscripten_fetch_t*, int>> g_Ended;
// Transfers whose request went away while they ran. Closing a running fetch lets its late answer write
// into freed memory in this toolchain's fetch library, so they are closed when they end.
std::vector<emscripten_fetch_t*> g_Abandoned;

void OnSucceeded(emscripten_fetch_t* fetch) { g_Ended.emplace_back(fetch, 0); }
void OnFailed(emscripten_fetch_t* fetch) { g_Ended.emplace_back(fetch, 1); }
} // namespace

HttpClient& HttpClient::Instance()
{
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient()
{
    for (auto& [fetch, request] : m_Requests)
    {
        request->m_Registered = false;
    }
    m_Requests.clear();
}

bool HttpClient::Start(HttpRequest& request, double timeoutSeconds)
{
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = timeoutSeconds > 0.0 ? static_cast<unsigned>(std::ceil(timeoutSeconds * 1000.0)) : 0U;
    attributes.onsuccess = &OnSucceeded;
    attributes.onerror = &OnFailed;
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, request.m_Url.c_str());
    if (fetch == nullptr)
    {
        return false;
    }
    request.m_Easy = fetch;
    m_Requests[fetch] = &request;
    request.m_Registered = true;
    return true;
}

bool HttpClient::Add(HttpRequest&) { return false; }

void HttpClient::Remove(HttpRequest& request)
{
    if (!request.m_Registered)
    {
        return;
    }
    m_Requests.erase(request.m_Easy);
    g_Abandoned.push_back(static_cast<emscripten_fetch_t*>(request.m_Easy));
    request.m_Easy = nullptr;
    request.m_Registered = false;
}

void HttpClient::Poll()
{
    if (m_Polling || g_Ended.empty())
    {
        return;
    }
    m_Polling = true;
    std::vector<std::pair<emscripten_fetch_t*, int>> ended;
    ended.swap(g_Ended);
    for (auto [fetch, failed] : ended)
    {
        auto abandoned = std::find(g_Abandoned.begin(), g_Abandoned.end(), fetch);
        if (abandoned != g_Abandoned.end())
        {
            g_Abandoned.erase(abandoned);
        }
        else if (auto found = m_Requests.find(fetch); found != m_Requests.end())
        {
            HttpRequest* request = found->second;
            m_Requests.erase(found);
            request->m_Registered = false;
            request->Finish(failed);
            request->m_Easy = nullptr;
        }
        emscripten_fetch_close(fetch);
    }
    m_Polling = false;
}

void HttpClient::PollOncePerFrame()
{
    const std::int64_t frame = Time::FrameCount();
    if (frame == m_LastPolledFrame)
    {
        return;
    }
    m_LastPolledFrame = frame;
    Poll();
}

} // namespace orbis
