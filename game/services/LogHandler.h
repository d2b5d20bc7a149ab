// Copies every message of the engine's log into a file of the data folder, keeping the previous run's file.
#pragma once

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/log/Log.h"
#include "game/app/SingletonObject.h"

namespace vorta
{

// Kept for the whole run. While enabled it listens to the log and hands every message to OnCatchLog; once
// StartSaveLogToFile has opened "OrbisLogs/vortaMatch.log" (moving the previous run's file to
// "vortaMatch_last.log") every message is also written there as a tagged, timed line. A file above 5 MiB is
// started afresh. The game starts the capture at start-up, so a tester has the logs of the last two runs.
class LogHandler final : public SingletonObject<LogHandler>
{
public:
    static constexpr const char* LOGFILENAME = "vortaMatch.log";
    static constexpr const char* LASTLOGFILENAME = "vortaMatch_last.log";
    static constexpr const char* LOG_FOLDER = "OrbisLogs";
    // A file whose size in whole mebibytes (rounded up) is above this is started afresh.
    static constexpr long long MAX_FILE_MEBIBYTES = 5;

    // Told every message: the text, its stack trace and its level.
    std::function<void(const std::string& condition, const std::string& stackTrace, orbis::LogLevel type)>
        OnCatchLog;

    // Opens the current file (once): creates the folder, replaces the previous file by the current one and
    // opens a new current file. A failure is logged and leaves the capture without a file.
    void StartSaveLogToFile();
    // Stops listening, writes what is queued and closes the file.
    void StopSaveLogToFile();
    // The file is open.
    bool IsSavingToFile() const;

    // Receives one message of the log (the listener calls it).
    void HandleLog(const std::string& condition, const std::string& stackTrace, orbis::LogLevel type);

    // The tag of a line for a log level ("E/Orbis ", "W/Orbis ", ...).
    static const char* TagOf(orbis::LogLevel type);
    // The folder, current file and previous file in the data folder.
    static std::string LogFolder();
    static std::string CurrentLogPath();
    static std::string LastLogPath();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnSingletonDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    // Writes up to count queued lines (starting the file afresh first when it grew too large) and flushes.
    void Write(std::size_t count);
    // Closes the file; the reason when closing failed.
    std::string CloseWriter();

    std::string m_LogSplicer;
    std::deque<std::string> m_LogContainer;
    std::mutex m_QueueLock;
    // Guards the writer: messages may come from any thread.
    mutable std::recursive_mutex m_WriterLock;
    struct FileCloser
    {
        void operator()(std::FILE* file) const;
    };
    std::unique_ptr<std::FILE, FileCloser> m_LogStreamWriter;
    bool m_Inited = false;
    int m_ListenerId = 0;
};

} // namespace vorta
