/*
 * Reads, writes, lists and renames files through POSIX calls and std::filesystem. WriteFileAtomic
 * fills a temporary file beside the target and renames it over the target, so readers find either
 * the old or the new content. If the process dies in between, RemoveStaleTemporaryFiles can clear
 * the leftover later, because the temporary name carries the writer's process id. Reasons for
 * failed POSIX calls come from errno, which has to be read before another call changes it.
 */
#include "engine/platform/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <utility>
#include <unistd.h>

#include "engine/log/Log.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebStorage.h"
#endif
#include "engine/time/DateTime.h"

namespace orbis
{

namespace
{
constexpr mode_t FILE_MODE = 0644;
constexpr std::size_t READ_CHUNK = 65536;

// Keeps temporary names apart within one process, even when two threads write the same path at
// once.
std::atomic<unsigned> g_TempCounter{0};
// Temporary files of WriteFileAtomic are named "<file>" + TEMP_MARK + "<process id>-<counter>".
constexpr const char* TEMP_MARK = ".tmp-";
constexpr int DECIMAL = 10;

// Read without a lock: set or clear it while no other thread is writing or renaming files.
FileSystem::RenameHook g_RenameHook;

void BeforeRename(const std::string& from, const std::string& to)
{
    if (g_RenameHook)
    {
        g_RenameHook(from, to);
    }
}

// Call it directly after the failing call, while errno still belongs to that failure.
std::string Reason()
{
    return std::strerror(errno);
}

void LogWriteFailure(const std::string& path, const char* step, const std::string& reason)
{
    Log::Error("Could not write file '" + path + "' (" + step + "): " + reason);
}

// write may take fewer bytes than offered, so the loop goes on from there: if 6 of 10 bytes were
// taken, the next call offers the last 4. A call interrupted by a signal is repeated. Empty input
// succeeds without a write.
bool WriteAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size())
    {
        ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}
} // namespace

std::optional<std::string> FileSystem::ReadFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        // A missing file is an ordinary answer and is not logged; other causes, such as missing
        // permission, are. An existing empty file gives empty text, not none.
        if (errno != ENOENT && errno != ENOTDIR)
        {
            Log::Error("Could not open file '" + path + "': " + Reason());
        }
        return std::nullopt;
    }
    struct stat info
    {
    };
    // open accepts a folder for reading and only read would fail, so folders are caught here with
    // a clear message.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
    {
        ::close(fd);
        Log::Error("Could not read file '" + path + "': it is a folder");
        return std::nullopt;
    }
    std::string content;
    // The size is just a hint to save reallocations; some special files report 0. The loop below
    // reads until the end whatever it says.
    if (info.st_size > 0)
    {
        content.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[READ_CHUNK];
    while (true)
    {
        ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            Log::Error("Could not read file '" + path + "': " + Reason());
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
        {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

bool FileSystem::WriteFileAtomic(const std::string& path, std::string_view bytes)
{
    std::string folder = ParentFolder(path);
    // The temporary file sits in the target's folder because rename cannot cross file systems. For
    // process 4321 the first write of "save.json" uses "save.json.tmp-4321-0".
    std::string temp = path + TEMP_MARK + std::to_string(::getpid()) + "-" + std::to_string(g_TempCounter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, FILE_MODE);
    if (fd < 0)
    {
        LogWriteFailure(path, "create temporary file", Reason());
        return false;
    }
    // Names the first step that failed; null means that all went well so far, and the rename is
    // tried only then.
    const char* step = nullptr;
    // The data is flushed before the rename. Otherwise a power loss could leave the target's name
    // on content that never reached the disk.
    if (!WriteAll(fd, bytes))
    {
        step = "write";
    }
    else if (::fsync(fd) != 0)
    {
        step = "flush";
    }
    // Taken before close, which may overwrite errno.
    std::string reason = step != nullptr ? Reason() : std::string();
    // close runs in either case to release the descriptor. Its own error counts only if nothing
    // failed earlier, as it can report a delayed write error.
    if (::close(fd) != 0 && step == nullptr)
    {
        step = "close";
        reason = Reason();
    }
    if (step == nullptr)
    {
        BeforeRename(temp, path);
    }
    if (step == nullptr && ::rename(temp.c_str(), path.c_str()) != 0)
    {
        step = "replace";
        reason = Reason();
    }
    // The target still has its old content here, since the rename is the only step that touches
    // it.
    if (step != nullptr)
    {
        ::unlink(temp.c_str());
        LogWriteFailure(path, step, reason);
        return false;
    }
    // Make the rename itself durable. A folder that cannot be flushed does not undo a finished write.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0)
    {
        ::fsync(folderFd);
        ::close(folderFd);
    }
#ifdef __EMSCRIPTEN__
    // In the browser the folder lives in memory until it is copied to IndexedDB.
    WebStorage::RequestFlush();
#endif
    return true;
}

bool FileSystem::Exists(const std::string& path)
{
    struct stat info
    {
    };
    return ::stat(path.c_str(), &info) == 0;
}

bool FileSystem::IsDirectory(const std::string& path)
{
    struct stat info
    {
    };
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// False also covers a file that was not there, but that case is not logged.
bool FileSystem::Remove(const std::string& path)
{
    if (::unlink(path.c_str()) == 0)
    {
        return true;
    }
    if (errno != ENOENT)
    {
        Log::Error("Could not remove file '" + path + "': " + Reason());
    }
    return false;
}

void FileSystem::SetRenameHook(RenameHook hook) { g_RenameHook = std::move(hook); }

bool FileSystem::Rename(const std::string& from, const std::string& to)
{
    BeforeRename(from, to);
    if (::rename(from.c_str(), to.c_str()) == 0)
    {
        return true;
    }
    Log::Error("Could not rename '" + from + "' to '" + to + "': " + Reason());
    return false;
}

bool FileSystem::CreateDirectories(const std::string& path)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
    {
        return true;
    }
    std::filesystem::create_directories(path, error);
    // The return value of create_directories tells only whether something was created, so success
    // is judged by the error and by what now stands at the path.
    if (error || !std::filesystem::is_directory(path))
    {
        Log::Error("Could not create folder '" + path + "': " + (error ? error.message() : "not a folder"));
        return false;
    }
    return true;
}

std::vector<std::string> FileSystem::ListFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // A folder that is missing or cannot be opened gives an empty list without a log line.
    std::filesystem::directory_iterator it(folder, error);
    if (error)
    {
        return names;
    }
    for (const auto& entry : it)
    {
        std::error_code entryError;
        if (entry.is_regular_file(entryError))
        {
            names.push_back(entry.path().filename().string());
        }
    }
    // The system lists entries in no fixed order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

int FileSystem::RemoveStaleTemporaryFiles(const std::string& folder)
{
    int removed = 0;
    for (const std::string& name : ListFiles(folder))
    {
        // The last mark counts, because the target's own name may contain the same text.
        const std::size_t mark = name.rfind(TEMP_MARK);
        if (mark == std::string::npos)
        {
            continue;
        }
        const char* digits = name.c_str() + mark + std::strlen(TEMP_MARK);
        char* end = nullptr;
        errno = 0;
        const long pid = std::strtol(digits, &end, DECIMAL);
        // In "save.json.tmp-4321-0" the number ends at the "-" and gives 4321. Names without that
        // form are left alone. Zero and negative numbers must not get through, as kill would take
        // them for process groups.
        if (end == digits || *end != '-' || errno != 0 || pid <= 0)
        {
            continue;
        }
        // A writer that still runs (another copy of the game on the same folder) keeps its file.
        const bool writerAlive =
            pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
        // Signal 0 delivers nothing and only tests whether the process exists; EPERM means that it
        // does but belongs to another user. If an unrelated process now has the id, the file stays
        // until a later call.
        if (writerAlive)
        {
            continue;
        }
        const std::string path = folder + "/" + name;
        if (::unlink(path.c_str()) == 0)
        {
            Log::Info("Removed " + path + ", the temporary file of a write that was interrupted");
            ++removed;
        }
        else
        {
            Log::Warning("Could not remove " + path + ", the temporary file of an interrupted write: " + Reason());
        }
    }
    return removed;
}

// Finds a name but reserves nothing, so it is free only at the moment of the check. Within the
// same second the first name has no suffix, and the next ones get "-1" and "-2" as long as the
// earlier files exist.
std::string FileSystem::FreeStampedName(const std::string& path, std::string_view label)
{
    const DateTime now = DateTime::UtcNow();
    char stamp[32];
    std::snprintf(stamp, sizeof(stamp), "%04d%02d%02dT%02d%02d%02dZ", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    const std::string stem = path + std::string(label) + stamp;
    std::string name = stem;
    for (int n = 1; Exists(name); ++n)
    {
        name = stem + "-" + std::to_string(n);
    }
    return name;
}

// Works on the text alone: "a/b.json" gives "a", "b.json" gives "." and "/b.json" gives "/", where
// cutting at the slash would leave nothing.
std::string FileSystem::ParentFolder(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
    {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace orbis
