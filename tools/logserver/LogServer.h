// A small analytics log server for development and tests: answers like the real one and can misbehave.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib
{
class Server;
}

namespace vorta::logserver
{

// One request the server received: the path and the query pairs in the order they were sent, decoded.
struct LogServerEvent
{
    std::string Path;
    std::vector<std::pair<std::string, std::string>> Query;

    // The value of the first pair with the key; empty when there is none.
    std::string Get(const std::string& key) const;
    bool Has(const std::string& key) const;
};

// How the server answers every event request.
struct LogServerBehaviour
{
    // The "status" member of the answer (1 is success).
    int Status = 1;
    // Without it the answer is an object without "status".
    bool SendStatus = true;
    // Answer a text that is not JSON at all.
    bool NotJson = false;
    // The HTTP status of the answer (500 makes every request fail at the HTTP level).
    int HttpStatus = 200;
    // Seconds to wait before answering.
    double DelaySeconds = 0.0;
    // The JSON text of the answer's "data" member.
    std::string DataJson = "{}";
};

// Serves HTTP on a background thread. Every path except "/control" counts as an event: it is recorded,
// handed to OnEvent and answered by the behaviour in force. "/control" changes the behaviour from outside
// (query keys status, nostatus, notjson, http, delay, reset) and answers the behaviour now in force.
class LogServer final
{
public:
    // Path of the events on the real analytics host.
    static constexpr const char* EVENT_PATH = "/app_analyse.php";
    static constexpr const char* CONTROL_PATH = "/control";

    LogServer();
    ~LogServer();
    LogServer(const LogServer&) = delete;
    LogServer& operator=(const LogServer&) = delete;

    // Listens on the host and port (0: a free port chosen by the system). False when it cannot bind.
    bool Start(const std::string& host = "127.0.0.1", int port = 0);
    // Stops listening and waits for the server thread. Answers held back by a delay are cut short with HTTP
    // 503, as a dying server would not have accepted them.
    void Stop();
    bool IsRunning() const { return m_Running.load(); }
    int Port() const { return m_Port; }
    // The event URL clients use: "http://<host>:<port>/app_analyse.php".
    std::string Url() const;

    void SetBehaviour(const LogServerBehaviour& behaviour);
    LogServerBehaviour GetBehaviour() const;

    // The events received so far, in arrival order.
    std::vector<LogServerEvent> Events() const;
    std::size_t EventCount() const;
    void ClearEvents();
    // Event requests whose answer has been sent (a slow answer counts once it went out).
    std::size_t AnsweredCount() const { return m_Answered.load(); }
    // Event requests being held back by a delay right now.
    int WaitingAnswers() const { return m_Waiting.load(); }
    // Waits (real time) until at least count events arrived; false on time-out.
    bool WaitForEvents(std::size_t count, double timeoutSeconds) const;

    // Called on the server thread for every event (the program prints it).
    std::function<void(const LogServerEvent&)> OnEvent;

    // The behaviour changed by a control query (the pairs as received); unknown keys are ignored.
    static LogServerBehaviour ApplyControl(LogServerBehaviour behaviour,
                                           const std::vector<std::pair<std::string, std::string>>& query);
    // The decoded query pairs of a request target ("/path?a=1&b=2").
    static std::vector<std::pair<std::string, std::string>> ParseQuery(const std::string& target);
    // The path part of a request target.
    static std::string PathOf(const std::string& target);
    // The answer body for a behaviour.
    static std::string AnswerBody(const LogServerBehaviour& behaviour);
    // The behaviour as a JSON object (the control answer).
    static std::string BehaviourJson(const LogServerBehaviour& behaviour);

private:
    void InstallHandlers();

    std::unique_ptr<httplib::Server> m_Server;
    std::thread m_Thread;
    std::string m_Host;
    int m_Port = 0;
    std::atomic<bool> m_Running{false};
    std::atomic<bool> m_Stopping{false};
    std::atomic<std::size_t> m_Answered{0};
    std::atomic<int> m_Waiting{0};

    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Changed;
    LogServerBehaviour m_Behaviour;
    std::vector<LogServerEvent> m_Events;
};

} // namespace vorta::logserver
