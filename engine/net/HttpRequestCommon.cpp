// The parts of HttpRequest that are the same on the desktop (libcurl) and in the browser (fetch): the
// transfer itself lives in HttpRequest.cpp or web/HttpRequestWeb.cpp.
#include <string>
#include <utility>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"

namespace orbis
{

HttpRequestState HttpRequest::State()
{
    if (m_State == HttpRequestState::InProgress)
    {
        HttpClient::Instance().PollOncePerFrame();
    }
    return m_State;
}

void HttpRequest::Abort()
{
    if (m_State != HttpRequestState::InProgress)
    {
        return;
    }
    HttpClient::Instance().Remove(*this);
    Fail("Aborted");
}

void HttpRequest::Fail(std::string error)
{
    m_State = HttpRequestState::Failed;
    m_Error = std::move(error);
}

} // namespace orbis
