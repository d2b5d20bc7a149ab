/*
 * Captures the engine's log: a listener hands each message to HandleLog, which formats it as a
 * tagged, timed line, queues it and has Write append the queue to the file, then passes the
 * message on to OnCatchLog. Listening and saving are separate states, so OnCatchLog is served even
 * while no file is open. The writer, the splice buffer and m_Inited belong to m_WriterLock, the
 * queue to m_QueueLock; where both are needed, the writer's lock is taken first.
 */
#include "game/services/LogHandler.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/time/DateTime.h"

namespace vorta
{

namespace
{
constexpr long long BYTES_PER_MEBIBYTE = 1024LL * 1024LL;

// A message logged while a message is being handled on the same thread is not captured again.
thread_local bool t_Handling = false;

// Marks the thread as handling a message for as long as it lives, however the handler is left (a
// listener that throws included), so later messages of the thread are captured again.
class HandlingScope final
{
public:
    HandlingScope() { t_Handling = true; }
    ~HandlingScope() { t_Handling = false; }
    // A copy's destructor would clear the flag while the original is still handling a message.
    HandlingScope(const HandlingScope&) = delete;
    HandlingScope& operator=(const HandlingScope&) = delete;
};

std::string TwoDigits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string ThreeDigits(int value)
{
    // 7 becomes "007". The size test matters because 3 - size is unsigned and would wrap for four
    // or more characters.
    std::string text = std::to_string(value);
    return std::string(text.size() < 3 ? 3 - text.size() : 0, '0') + text;
}

// Local time as "MM-dd HH:mm:ss.fff".
std::string TimeStamp()
{
    // Read once, so that all the parts come from the same instant.
    const orbis::DateTime now = orbis::DateTime::Now();
    return TwoDigits(now.Month()) + "-" + TwoDigits(now.Day()) + " " + TwoDigits(now.Hour()) + ":" +
           TwoDigits(now.Minute()) + ":" + TwoDigits(now.Second()) + "." + ThreeDigits(now.Millisecond());
}

std::FILE* OpenForWriting(const std::string& path)
{
    return std::fopen(path.c_str(), "w");
}
} // namespace

void LogHandler::FileCloser::operator()(std::FILE* file) const
{
    if (file != nullptr)
    {
        std::fclose(file);
    }
}

// The tag's trailing space separates it from the time, as in "W/Orbis 03-07 09:05:02.041: text".
// Exceptions share the error tag, and a level without a case gets "N/Orbis ".
const char* LogHandler::TagOf(orbis::LogLevel type)
{
    switch (type)
    {
    case orbis::LogLevel::Error:
        return "E/Orbis ";
    case orbis::LogLevel::Assert:
        return "A/Orbis ";
    case orbis::LogLevel::Warning:
        return "W/Orbis ";
    case orbis::LogLevel::Info:
        return "I/Orbis ";
    case orbis::LogLevel::Exception:
        return "E/Orbis ";
    }
    return "N/Orbis ";
}

std::string LogHandler::LogFolder()
{
    return orbis::Platform::PersistentDataPath() + "/" + LOG_FOLDER;
}

std::string LogHandler::CurrentLogPath()
{
    return LogFolder() + "/" + LOGFILENAME;
}

std::string LogHandler::LastLogPath()
{
    return LogFolder() + "/" + LASTLOGFILENAME;
}

void LogHandler::OnEnable()
{
    Subscribe();
}

void LogHandler::OnDisable()
{
    Unsubscribe();
}

void LogHandler::OnSingletonDestroy()
{
    StopSaveLogToFile();
}

// An id of 0 means not listening, so repeated calls add no second listener. The listener captures
// this and therefore has to be removed before the object goes; StopSaveLogToFile does that on
// destruction.
void LogHandler::Subscribe()
{
    if (m_ListenerId != 0)
    {
        return;
    }
    m_ListenerId = orbis::Log::AddListener([this](const orbis::LogMessage& message)
                                           { HandleLog(message.Text, message.StackTrace, message.Level); });
}

void LogHandler::Unsubscribe()
{
    if (m_ListenerId == 0)
    {
        return;
    }
    orbis::Log::RemoveListener(m_ListenerId);
    m_ListenerId = 0;
}

bool LogHandler::IsSavingToFile() const
{
    std::lock_guard lock(m_WriterLock);
    return m_Inited;
}

void LogHandler::StartSaveLogToFile()
{
    std::string failure;
    {
        std::lock_guard lock(m_WriterLock);
        if (m_Inited)
        {
            return;
        }
        try
        {
            const std::string folder = LogFolder();
            std::filesystem::create_directories(folder);
            const std::filesystem::path current = CurrentLogPath();
            const std::filesystem::path last = LastLogPath();
            // The older file goes first, then the current one takes its name; only after that may
            // "w" open the current path, since it truncates whatever is there.
            if (std::filesystem::exists(last))
            {
                std::filesystem::remove(last);
            }
            if (std::filesystem::exists(current))
            {
                std::filesystem::rename(current, last);
            }
            m_LogStreamWriter.reset(OpenForWriting(current.string()));
            if (m_LogStreamWriter == nullptr)
            {
                // errno is read straight after the failed open, before another call can change it.
                failure = current.string() + ": " + std::strerror(errno);
            }
        }
        catch (const std::exception& error)
        {
            failure = error.what();
        }
        // m_Inited is set only on success, so a later call may try again after a failure.
        if (failure.empty())
        {
            m_Inited = true;
            return;
        }
        m_LogStreamWriter.reset();
    }
    // Logged outside the writer's lock: the log calls back into HandleLog.
    orbis::Log::Error("Create log file failed: " + failure);
}

void LogHandler::HandleLog(const std::string& condition, const std::string& stackTrace, orbis::LogLevel type)
{
    if (t_Handling)
    {
        return;
    }
    const HandlingScope handling;
    {
        std::lock_guard lock(m_WriterLock);
        if (m_Inited)
        {
            m_LogSplicer.clear();
            m_LogSplicer += TagOf(type);
            m_LogSplicer += TimeStamp();
            m_LogSplicer += ": ";
            m_LogSplicer += condition;
            // The stack trace, when there is one, goes on its own line without a tag.
            if (!stackTrace.empty())
            {
                m_LogSplicer += '\n';
                m_LogSplicer += stackTrace;
            }
            std::size_t queued = 0;
            {
                std::lock_guard queueLock(m_QueueLock);
                // The queue gets a copy, which leaves the buffer free for the next message.
                m_LogContainer.push_back(m_LogSplicer);
                queued = m_LogContainer.size();
            }
            Write(queued);
        }
    }
    // Runs after the writer's lock is released, so a slow listener does not hold up other threads'
    // writing. The thread is still marked as handling, so whatever the listener logs itself is not
    // captured.
    if (OnCatchLog)
    {
        OnCatchLog(condition, stackTrace, type);
    }
}

void LogHandler::Write(std::size_t count)
{
    if (m_LogStreamWriter == nullptr)
    {
        return;
    }
    // Size check: a failure to read the size is ignored.
    std::error_code ignored;
    const auto bytes = std::filesystem::file_size(CurrentLogPath(), ignored);
    if (!ignored)
    {
        // Rounding up makes the limit exact: 5,242,880 bytes give 5 and the file is kept, one byte
        // more gives 6 and it is replaced. The size is taken before the new lines are added, so
        // the file can end up above the limit until the next write.
        const auto mebibytes = static_cast<long long>(
            std::ceil(static_cast<double>(bytes) / static_cast<double>(BYTES_PER_MEBIBYTE)));
        if (mebibytes > MAX_FILE_MEBIBYTES)
        {
            // The file is closed before it is removed and opened again. If removing fails, opening
            // with "w" still empties it.
            m_LogStreamWriter.reset();
            std::filesystem::remove(CurrentLogPath(), ignored);
            m_LogStreamWriter.reset(OpenForWriting(CurrentLogPath()));
            if (m_LogStreamWriter == nullptr)
            {
                // Without a file HandleLog must stop queuing, or the queue would grow unread.
                // Lines already queued stay there and are written after a later successful start.
                m_Inited = false;
                return;
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        std::string line;
        {
            // The queue is locked only while a line is taken out, not during the file write.
            std::lock_guard queueLock(m_QueueLock);
            if (m_LogContainer.empty())
            {
                break;
            }
            line = std::move(m_LogContainer.front());
            m_LogContainer.pop_front();
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), m_LogStreamWriter.get());
    }
    // Flushing on every call hands the lines to the system at once, so they outlive a crash of the
    // game and count in the next size check.
    std::fflush(m_LogStreamWriter.get());
}

std::string LogHandler::CloseWriter()
{
    // Ownership is released first so that the deleter cannot close the file a second time. Closing
    // here, rather than through the deleter, gives access to the result of fclose, which also
    // reports buffered data that could not be written.
    std::FILE* file = m_LogStreamWriter.release();
    if (file != nullptr && std::fclose(file) != 0)
    {
        return std::strerror(errno);
    }
    return {};
}

void LogHandler::StopSaveLogToFile()
{
    // Listening ends before the queue is drained and the file closed. A close failure is logged
    // last, outside the lock and with the listener already gone.
    Unsubscribe();
    std::string closeFailure;
    {
        std::lock_guard lock(m_WriterLock);
        if (m_LogStreamWriter != nullptr)
        {
            std::size_t queued = 0;
            {
                std::lock_guard queueLock(m_QueueLock);
                queued = m_LogContainer.size();
            }
            Write(queued);
            closeFailure = CloseWriter();
        }
        m_Inited = false;
    }
    if (!closeFailure.empty())
    {
        orbis::Log::Error("QJLogHandler StreamWriter Close exception: " + closeFailure);
    }
}

} // namespace vorta
