/*
 * Every message goes through Write, which holds one process-wide mutex while it prints to stderr
 * and then calls the registered listeners in turn. The console switch and level affect stderr
 * alone; listeners get messages of every level. Adding and removing listeners take the same mutex,
 * and LogCapture is itself a listener that stores copies under a mutex of its own.
 */
#include "engine/log/Log.h"

#include <atomic>
#include <cstdio>

namespace orbis
{

namespace
{
std::atomic<bool> g_ConsoleEnabled{true};
std::atomic<int> g_ConsoleLevel{static_cast<int>(LogLevel::Info)};
std::atomic<int> g_NextListenerId{1};
} // namespace

const char* LogLevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    case LogLevel::Assert: return "Assert";
    case LogLevel::Exception: return "Exception";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Info";
}

std::recursive_mutex& Log::Mutex()
{
    // Recursive, because a listener runs with the mutex held and may itself log or change the
    // listeners on the same thread.
    static std::recursive_mutex mutex;
    return mutex;
}

std::vector<Log::Entry>& Log::Listeners()
{
    static std::vector<Entry> listeners;
    return listeners;
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Assert(std::string_view text) { Write(LogLevel::Assert, text); }
void Log::Exception(std::string_view text, std::string_view stackTrace)
{
    Write(LogLevel::Exception, text, stackTrace);
}

void Log::Write(LogLevel level, std::string_view text, std::string_view stackTrace)
{
    LogMessage message{level, std::string(text), std::string(stackTrace)};
    std::lock_guard lock(Mutex());
    // Levels compare by enum order: with the console level at Warning (1), Info (0) is not printed
    // and Error (2) is.
    if (g_ConsoleEnabled && static_cast<int>(level) >= g_ConsoleLevel)
    {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), message.Text.c_str());
        if (!message.StackTrace.empty())
        {
            std::fprintf(stderr, "%s\n", message.StackTrace.c_str());
        }
    }
    // Copy so a listener may add or remove listeners while being called.
    auto listeners = Listeners();
    // A listener added during this loop is not called for this message; one removed meanwhile
    // still is.
    for (const auto& entry : listeners)
    {
        entry.Fn(message);
    }
}

int Log::AddListener(Listener listener)
{
    std::lock_guard lock(Mutex());
    int id = g_NextListenerId++;
    Listeners().push_back({id, std::move(listener)});
    return id;
}

void Log::RemoveListener(int id)
{
    std::lock_guard lock(Mutex());
    auto& listeners = Listeners();
    std::erase_if(listeners, [id](const Entry& e) { return e.Id == id; });
}

void Log::SetConsoleEnabled(bool enabled) { g_ConsoleEnabled = enabled; }
void Log::SetConsoleLevel(LogLevel level) { g_ConsoleLevel = static_cast<int>(level); }

LogCapture::LogCapture()
{
    m_ListenerId = Log::AddListener([this](const LogMessage& message) {
        std::lock_guard lock(m_Mutex);
        m_Messages.push_back(message);
    });
}

// Takes the log's mutex, so a Write running on another thread finishes with this object before its
// members go.
LogCapture::~LogCapture() { Log::RemoveListener(m_ListenerId); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const
{
    std::lock_guard lock(m_Mutex);
    int count = 0;
    for (const auto& m : m_Messages)
    {
        // Counts messages, not occurrences: a text found twice in one message adds 1.
        if (m.Text.find(text) != std::string::npos)
        {
            ++count;
        }
    }
    return count;
}

void LogCapture::Clear()
{
    std::lock_guard lock(m_Mutex);
    m_Messages.clear();
}

} // namespace orbis
