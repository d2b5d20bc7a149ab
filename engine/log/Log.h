// The engine's log: levelled messages, listeners that receive every message, and a console sink.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace orbis
{

// Severity of one log message, in the order a reader cares about them.
enum class LogLevel
{
    Info,
    Warning,
    Error,
    Assert,
    Exception,
};

// Text name of a level ("Info", "Warning", ...).
const char* LogLevelName(LogLevel level);

// One message as listeners receive it.
struct LogMessage
{
    LogLevel Level = LogLevel::Info;
    std::string Text;
    std::string StackTrace;
};

// Process-wide log. Every call is safe from any thread; listeners run on the calling thread.
class Log final
{
public:
    using Listener = std::function<void(const LogMessage&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Assert(std::string_view text);
    // An exception's message with the place it was raised, if known.
    static void Exception(std::string_view text, std::string_view stackTrace = {});
    static void Write(LogLevel level, std::string_view text, std::string_view stackTrace = {});

    // Adds a listener; the returned id removes it again.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Turns the console sink (stderr) on or off; on by default.
    static void SetConsoleEnabled(bool enabled);
    // Lowest level the console prints; Info by default.
    static void SetConsoleLevel(LogLevel level);

private:
    struct Entry
    {
        int Id;
        Listener Fn;
    };
    static std::recursive_mutex& Mutex();
    static std::vector<Entry>& Listeners();
};

// Collects every message while alive; tests read what was logged through it.
class LogCapture final
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogMessage>& Messages() const { return m_Messages; }
    // True when some message contains the given text.
    bool Contains(std::string_view text) const;
    // Number of messages that contain the given text.
    int Count(std::string_view text) const;
    void Clear();

private:
    int m_ListenerId = 0;
    std::vector<LogMessage> m_Messages;
    mutable std::mutex m_Mutex;
};

} // namespace orbis
