/*
 * Runs one GET on a libcurl easy handle. Get configures the handle and gives it to HttpClient,
 * WriteBody collects the response as it arrives, and Finish turns curl's result and the HTTP
 * status into Done or Failed. Set-up problems come back as a request that has already failed,
 * never as null. The handle holds raw pointers to the request and its error buffer, so the
 * destructor calls HttpClient::Remove before it frees the handle.
 */
#include "engine/net/HttpRequest.h"

#include <cmath>

#include <curl/curl.h>

#include "engine/net/HttpClient.h"

namespace orbis
{

namespace
{
// Responses with this status or above are failures, as browsers and engines report them.
constexpr long FIRST_ERROR_STATUS = 400;

// Rounds up so that a tiny positive limit stays a limit: 0.0004 s gives 1 ms, where cutting off
// would give 0, which libcurl reads as "no limit set". Zero and negative seconds give 0 on
// purpose.
long Milliseconds(double seconds)
{
    return seconds > 0.0 ? static_cast<long>(std::ceil(seconds * 1000.0)) : 0L;
}
} // namespace

std::unique_ptr<HttpRequest> HttpRequest::Get(const std::string& url, const HttpRequestOptions& options)
{
    auto request = std::make_unique<HttpRequest>(ConstructionKey{});
    request->m_Url = url;
    HttpClient& client = HttpClient::Instance();
    CURL* easy = curl_easy_init();
    if (easy == nullptr)
    {
        request->Fail("The HTTP transfer could not be created");
        return request;
    }
    request->m_Easy = easy;
    request->m_ErrorBuffer = std::make_unique<char[]>(CURL_ERROR_SIZE);
    // libcurl can fail without writing a message; the empty first character lets Finish notice
    // that and use curl_easy_strerror.
    request->m_ErrorBuffer[0] = '\0';
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->m_ErrorBuffer.get());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(options.TransferTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.ConnectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    if (curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) != CURLE_OK)
    {
        request->Fail("The URL could not be used: " + url);
        return request;
    }
    if (!client.Add(*request))
    {
        request->Fail("The HTTP transfer could not be started");
    }
    return request;
}

HttpRequest::~HttpRequest()
{
    HttpClient::Instance().Remove(*this);
    if (m_Easy != nullptr)
    {
        curl_easy_cleanup(static_cast<CURL*>(m_Easy));
    }
}

void HttpRequest::Finish(int curlResult)
{
    auto* easy = static_cast<CURL*>(m_Easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    m_StatusCode = status;
    const auto result = static_cast<CURLcode>(curlResult);
    if (result != CURLE_OK)
    {
        std::string reason = m_ErrorBuffer && m_ErrorBuffer[0] != '\0'
                                 ? std::string(m_ErrorBuffer.get())
                                 : std::string(curl_easy_strerror(result));
        Fail(std::move(reason));
        return;
    }
    // To curl a 404 is a successful transfer, so the status needs its own check. The error page
    // stays in m_Body.
    if (status >= FIRST_ERROR_STATUS)
    {
        Fail("HTTP " + std::to_string(status));
        return;
    }
    m_State = HttpRequestState::Done;
}

std::size_t HttpRequest::WriteBody(char* data, std::size_t size, std::size_t count, void* self)
{
    auto* request = static_cast<HttpRequest*>(self);
    request->m_Body.append(data, size * count);
    // A different count would make libcurl end the transfer with a write error.
    return size * count;
}

} // namespace orbis
