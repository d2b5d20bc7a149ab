// HttpRequest in the browser: a GET through emscripten's fetch (the page's XMLHttpRequest), driven by
// HttpClient (HttpClientWeb.cpp).
#include "engine/net/HttpRequest.h"

#include <emscripten/fetch.h>

#include "engine/net/HttpClient.h"

namespace orbis
{

namespace
{
// Responses with this status or above are failures, as browsers and engines report them.
constexpr long FIRST_ERROR_STATUS = 400;
} // namespace

std::unique_ptr<HttpRequest> HttpRequest::Get(const std::string& url, const HttpRequestOptions& options)
{
    auto request = std::make_unique<HttpRequest>(ConstructionKey{});
    request->m_Url = url;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
    {
        request->Fail("The URL could not be used: " + url);
        return request;
    }
    if (!HttpClient::Instance().Start(*request, options.TransferTimeoutSeconds))
    {
        request->Fail("The HTTP transfer could not be started");
    }
    return request;
}

HttpRequest::~HttpRequest() { HttpClient::Instance().Remove(*this); }

void HttpRequest::Finish(int failed)
{
    const auto* fetch = static_cast<const emscripten_fetch_t*>(m_Easy);
    m_StatusCode = fetch->status;
    if (fetch->data != nullptr && fetch->numBytes > 0)
    {
        m_Body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
    // The browser reports no connection, a refused cross-origin answer or a time-out as status 0.
    if (failed != 0 && fetch->status == 0)
    {
        Fail(fetch->statusText[0] != '\0' ? std::string(fetch->statusText) : std::string("The transfer failed"));
        return;
    }
    if (m_StatusCode >= FIRST_ERROR_STATUS)
    {
        Fail("HTTP " + std::to_string(m_StatusCode));
        return;
    }
    if (failed != 0)
    {
        Fail("The transfer failed (HTTP " + std::to_string(m_StatusCode) + ")");
        return;
    }
    m_State = HttpRequestState::Done;
}

std::size_t HttpRequest::WriteBody(char*, std::size_t, std::size_t, void*) { return 0; }

} // namespace orbis
