/*
 * Drives all HTTP transfers through one libcurl multi handle. Add attaches a request's easy handle
 * and records it in a map keyed by that handle; Poll lets libcurl advance the transfers, then uses
 * the map to find the request of each finished one, detaches it and hands it the result.
 * PollOncePerFrame limits its own polling to one pass per frame number, however many requests ask.
 */
#include "engine/net/HttpClient.h"

#include <vector>

#include <curl/curl.h>

#include "engine/log/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/time/Time.h"

namespace orbis
{

HttpClient& HttpClient::Instance()
{
    static HttpClient client;
    return client;
}

// When either setup step fails, m_Multi stays null; Add then returns false and Poll does nothing.
HttpClient::HttpClient()
{
    const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (init != CURLE_OK)
    {
        Log::Error(std::string("HTTP: libcurl could not be set up: ") + curl_easy_strerror(init));
        return;
    }
    m_Multi = curl_multi_init();
    if (m_Multi == nullptr)
    {
        Log::Error("HTTP: libcurl could not make its multi handle; every request will fail");
    }
}

HttpClient::~HttpClient()
{
    // Requests still alive at exit are simply forgotten; their handles go with the multi handle.
    for (auto& [easy, request] : m_Requests)
    {
        curl_multi_remove_handle(static_cast<CURLM*>(m_Multi), static_cast<CURL*>(easy));
        request->m_Registered = false;
    }
    m_Requests.clear();
    if (m_Multi != nullptr)
    {
        curl_multi_cleanup(static_cast<CURLM*>(m_Multi));
    }
}

bool HttpClient::Add(HttpRequest& request)
{
    if (m_Multi == nullptr)
    {
        return false;
    }
    if (curl_multi_add_handle(static_cast<CURLM*>(m_Multi), static_cast<CURL*>(request.m_Easy)) != CURLM_OK)
    {
        return false;
    }
    // Recorded only once libcurl has accepted the handle, so the map and m_Registered agree.
    m_Requests[request.m_Easy] = &request;
    request.m_Registered = true;
    return true;
}

void HttpClient::Remove(HttpRequest& request)
{
    // Makes a repeated call harmless: Poll detaches a finished request, and the request's
    // destructor calls Remove again later.
    if (!request.m_Registered)
    {
        return;
    }
    curl_multi_remove_handle(static_cast<CURLM*>(m_Multi), static_cast<CURL*>(request.m_Easy));
    m_Requests.erase(request.m_Easy);
    request.m_Registered = false;
}

void HttpClient::Poll()
{
    if (m_Multi == nullptr || m_Polling || m_Requests.empty())
    {
        return;
    }
    m_Polling = true;
    auto* multi = static_cast<CURLM*>(m_Multi);
    int running = 0;
    const CURLMcode performed = curl_multi_perform(multi, &running);
    if (performed != CURLM_OK)
    {
        Log::Error(std::string("HTTP: transfers could not be advanced: ") + curl_multi_strerror(performed));
    }
    // Collect first: finishing a request removes its handle from the multi handle.
    std::vector<std::pair<CURL*, CURLcode>> finished;
    int pending = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &pending))
    {
        if (message->msg == CURLMSG_DONE)
        {
            // Handle and result are copied out because libcurl's message does not outlive the
            // removal of its handle.
            finished.emplace_back(message->easy_handle, message->data.result);
        }
    }
    for (auto [easy, result] : finished)
    {
        auto found = m_Requests.find(easy);
        if (found == m_Requests.end())
        {
            continue;
        }
        HttpRequest* request = found->second;
        // Detaching leaves the easy handle alive, so Finish can still read the response code from
        // it.
        Remove(*request);
        request->Finish(static_cast<int>(result));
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
    // A direct Poll does not set this, so both kinds of poll can run in one frame.
    m_LastPolledFrame = frame;
    Poll();
}

} // namespace orbis
