/*
 * Runs an HTTP server on its own thread that records GET requests as events and answers them as
 * the current behaviour says. A request target is split into path and query; a control query
 * rewrites the behaviour, while an event is stored, passed to the callback, possibly held back and
 * then answered. One mutex guards the behaviour and the event list, and one condition variable
 * reports both new events and shutdown. Start binds before it launches the thread; Stop wakes held
 * answers before it joins.
 */
#include "tools/logserver/LogServer.h"

#include <chrono>
#include <sstream>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/net/UrlEncoding.h"

namespace vorta::logserver
{

namespace
{
constexpr int HTTP_OK = 200;
constexpr int HTTP_UNAVAILABLE = 503;
constexpr const char* JSON_TYPE = "application/json";
constexpr const char* TEXT_TYPE = "text/plain";
constexpr time_t KEEP_ALIVE_SECONDS = 1;

bool IsTrue(const std::string& value)
{
    return value == "1" || value == "true" || value == "yes";
}

// Stores the number only when the parse used up the whole text: "500" is taken, but "500x" stops
// after three characters and is dropped. Empty or out-of-range text makes the standard parsers
// throw, with the same outcome.
template <class Number, class Parse> void ReadNumber(const std::string& text, Number& target, Parse parse)
{
    try
    {
        std::size_t used = 0;
        Number value = parse(text, &used);
        if (used == text.size())
        {
            target = value;
        }
    }
    catch (const std::exception&)
    {
        // A value that is not a number leaves the setting as it was.
    }
}
} // namespace

std::string LogServerEvent::Get(const std::string& key) const
{
    for (const auto& [name, value] : Query)
    {
        if (name == key)
        {
            return value;
        }
    }
    return {};
}

bool LogServerEvent::Has(const std::string& key) const
{
    for (const auto& pair : Query)
    {
        if (pair.first == key)
        {
            return true;
        }
    }
    return false;
}

LogServer::LogServer() = default;

LogServer::~LogServer()
{
    Stop();
}

std::string LogServer::PathOf(const std::string& target)
{
    const std::size_t question = target.find('?');
    // Without a '?' the position is npos and substr keeps the whole target. Cutting comes before
    // decoding, so an encoded question mark stays part of the path.
    return orbis::UrlEncoding::Decode(target.substr(0, question));
}

// Splits at '&' and '=' first and decodes each part afterwards, so an encoded separator inside a
// value survives. "/p?a=1&&b&c=x=y" gives (a, 1), (b, empty) and (c, x=y): empty pieces are
// skipped and only the first '=' divides. Order and duplicates are kept.
std::vector<std::pair<std::string, std::string>> LogServer::ParseQuery(const std::string& target)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    const std::size_t question = target.find('?');
    if (question == std::string::npos)
    {
        return pairs;
    }
    std::string query = target.substr(question + 1);
    std::size_t start = 0;
    while (start <= query.size())
    {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos)
        {
            end = query.size();
        }
        const std::string piece = query.substr(start, end - start);
        if (!piece.empty())
        {
            const std::size_t equals = piece.find('=');
            if (equals == std::string::npos)
            {
                pairs.emplace_back(orbis::UrlEncoding::Decode(piece), std::string());
            }
            else
            {
                pairs.emplace_back(orbis::UrlEncoding::Decode(piece.substr(0, equals)),
                                   orbis::UrlEncoding::Decode(piece.substr(equals + 1)));
            }
        }
        start = end + 1;
    }
    return pairs;
}

// Pairs act from left to right on a copy, so order matters: "http=500&reset=1&status=7" ends with
// HTTP 200 and status 7. A number that cannot be read leaves its field unchanged.
LogServerBehaviour LogServer::ApplyControl(LogServerBehaviour behaviour,
                                           const std::vector<std::pair<std::string, std::string>>& query)
{
    for (const auto& [key, value] : query)
    {
        if (key == "reset")
        {
            behaviour = LogServerBehaviour{};
        }
        else if (key == "status")
        {
            ReadNumber(value, behaviour.Status,
                       [](const std::string& t, std::size_t* used) { return std::stoi(t, used); });
            // Naming a status turns sending back on, even after an earlier nostatus.
            behaviour.SendStatus = true;
        }
        else if (key == "nostatus")
        {
            behaviour.SendStatus = !IsTrue(value);
        }
        else if (key == "notjson")
        {
            behaviour.NotJson = IsTrue(value);
        }
        else if (key == "http")
        {
            ReadNumber(value, behaviour.HttpStatus,
                       [](const std::string& t, std::size_t* used) { return std::stoi(t, used); });
        }
        else if (key == "delay")
        {
            ReadNumber(value, behaviour.DelaySeconds,
                       [](const std::string& t, std::size_t* used) { return std::stod(t, used); });
        }
    }
    return behaviour;
}

std::string LogServer::AnswerBody(const LogServerBehaviour& behaviour)
{
    if (behaviour.NotJson)
    {
        return "<html><body>Service temporarily unavailable</body></html>";
    }
    nlohmann::ordered_json answer = nlohmann::ordered_json::object();
    if (behaviour.SendStatus)
    {
        answer["status"] = behaviour.Status;
    }
    // With exceptions turned off, malformed text yields a discarded value, and the raw text is
    // then sent as a JSON string. The defaults give {"status":1,"data":{}}.
    nlohmann::ordered_json data = nlohmann::ordered_json::parse(behaviour.DataJson, nullptr, false);
    answer["data"] = data.is_discarded() ? nlohmann::ordered_json(behaviour.DataJson) : data;
    return answer.dump();
}

std::string LogServer::BehaviourJson(const LogServerBehaviour& behaviour)
{
    nlohmann::ordered_json json;
    json["status"] = behaviour.Status;
    json["sendStatus"] = behaviour.SendStatus;
    json["notJson"] = behaviour.NotJson;
    json["http"] = behaviour.HttpStatus;
    json["delay"] = behaviour.DelaySeconds;
    return json.dump();
}

// The handler captures this and runs on httplib's threads, so it must have finished before
// m_Server goes away; Stop joins first for that reason.
void LogServer::InstallHandlers()
{
    m_Server->Get(".*",
                  [this](const httplib::Request& request, httplib::Response& response)
                  {
                      const std::string path = PathOf(request.target);
                      const auto query = ParseQuery(request.target);
                      if (path == CONTROL_PATH)
                      {
                          LogServerBehaviour now;
                          {
                              std::lock_guard lock(m_Mutex);
                              m_Behaviour = ApplyControl(m_Behaviour, query);
                              now = m_Behaviour;
                          }
                          response.status = HTTP_OK;
                          response.set_content(BehaviourJson(now), JSON_TYPE);
                          return;
                      }
                      LogServerEvent event{path, query};
                      LogServerBehaviour behaviour;
                      {
                          // Storing the event and copying the behaviour in one step fixes how this
                          // request is answered; a later change, even during the delay, affects
                          // later requests only.
                          std::lock_guard lock(m_Mutex);
                          m_Events.push_back(event);
                          behaviour = m_Behaviour;
                      }
                      m_Changed.notify_all();
                      // Runs without the mutex held, so the callback may itself call Events or
                      // SetBehaviour. The member is read without a lock and has to be set before
                      // Start.
                      if (OnEvent)
                      {
                          OnEvent(event);
                      }
                      if (behaviour.DelaySeconds > 0.0)
                      {
                          ++m_Waiting;
                          std::unique_lock lock(m_Mutex);
                          // The wait releases the mutex, so other requests go on. New events wake
                          // it too, but the predicate sends it back to sleep until shutdown or
                          // time-out; the result is true only for shutdown.
                          const bool stopped =
                              m_Changed.wait_for(lock, std::chrono::duration<double>(behaviour.DelaySeconds),
                                                 [this] { return m_Stopping.load(); });
                          --m_Waiting;
                          if (stopped)
                          {
                              // A server going down does not accept what it was still holding.
                              response.status = HTTP_UNAVAILABLE;
                              response.set_content("stopping", TEXT_TYPE);
                              // Leaves before m_Answered grows, though the event stays recorded.
                              return;
                          }
                      }
                      response.status = behaviour.HttpStatus;
                      response.set_content(AnswerBody(behaviour), behaviour.NotJson ? TEXT_TYPE : JSON_TYPE);
                      ++m_Answered;
                  });
}

bool LogServer::Start(const std::string& host, int port)
{
    // A running server keeps its present host and port, whatever is passed.
    if (m_Running.load())
    {
        return true;
    }
    m_Server = std::make_unique<httplib::Server>();
    // One request per connection: stopping never waits for idle connections.
    m_Server->set_keep_alive_max_count(1);
    m_Server->set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
    m_Stopping.store(false);
    InstallHandlers();
    if (port == 0)
    {
        port = m_Server->bind_to_any_port(host);
        if (port <= 0)
        {
            m_Server.reset();
            return false;
        }
    }
    else if (!m_Server->bind_to_port(host, port))
    {
        m_Server.reset();
        return false;
    }
    m_Host = host;
    m_Port = port;
    // Goes false when the listen call returns, which ends the loop below even if the server never
    // came up.
    auto listening = std::make_shared<std::atomic<bool>>(true);
    m_Thread = std::thread(
        [this, listening]
        {
            m_Server->listen_after_bind();
            listening->store(false);
        });
    // Stop before the loop runs would be lost: wait until the server listens (or gave up).
    while (!m_Server->is_running() && listening->load())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!m_Server->is_running())
    {
        // The thread uses m_Server, so it must end before the object is destroyed.
        m_Thread.join();
        m_Server.reset();
        return false;
    }
    m_Running.store(true);
    return true;
}

void LogServer::Stop()
{
    if (!m_Server)
    {
        return;
    }
    {
        // Setting the flag under the mutex keeps it from slipping between a handler's predicate
        // check and its sleep; the wake-up would be missed and Stop could wait out the whole
        // delay.
        std::lock_guard lock(m_Mutex);
        m_Stopping.store(true);
    }
    m_Changed.notify_all();
    m_Server->stop();
    if (m_Thread.joinable())
    {
        m_Thread.join();
    }
    m_Server.reset();
    m_Running.store(false);
}

std::string LogServer::Url() const
{
    std::ostringstream url;
    url << "http://" << m_Host << ':' << m_Port << EVENT_PATH;
    return url.str();
}

void LogServer::SetBehaviour(const LogServerBehaviour& behaviour)
{
    std::lock_guard lock(m_Mutex);
    m_Behaviour = behaviour;
}

LogServerBehaviour LogServer::GetBehaviour() const
{
    std::lock_guard lock(m_Mutex);
    return m_Behaviour;
}

std::vector<LogServerEvent> LogServer::Events() const
{
    std::lock_guard lock(m_Mutex);
    return m_Events;
}

std::size_t LogServer::EventCount() const
{
    std::lock_guard lock(m_Mutex);
    return m_Events.size();
}

void LogServer::ClearEvents()
{
    std::lock_guard lock(m_Mutex);
    m_Events.clear();
}

// Counts the events stored now, not arrivals since the call: with 3 stored, waiting for 3 returns
// at once and waiting for 4 needs one more.
bool LogServer::WaitForEvents(std::size_t count, double timeoutSeconds) const
{
    std::unique_lock lock(m_Mutex);
    return m_Changed.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                              [this, count] { return m_Events.size() >= count; });
}

} // namespace vorta::logserver
