/*
 * Works out the persistent and shipped-data folders anew on each call, so a changed choice or
 * environment variable counts from the next call on. Explicit choices sit in one mutex-guarded
 * state, already normalised by the setters; an empty string there sends the getters on to the
 * environment and then to a default. The persistent side also creates its folder, and the file
 * paths and the health check go through it, while the shipped side only names a folder.
 */
#include "engine/platform/Platform.h"

#include "engine/assets/Bundles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <pwd.h>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/InstallLayout.h"

#ifndef ORBIS_DEFAULT_ASSETS
// Relative, so Normalise resolves it against the working directory of the moment.
#define ORBIS_DEFAULT_ASSETS "Assets"
#endif

namespace orbis
{

namespace
{
constexpr const char* DATA_SUBFOLDER = "/.local/share/Orbis/vortaMatch";

struct Folders
{
    std::mutex Mutex;
    std::string DataPath;    // set explicitly; empty = not set
    std::string ShippedPath; // set explicitly; empty = not set
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
Folders& State()
{
    static Folders folders;
    return folders;
}

// HOME wins; when it is unset or empty the user's password entry is asked. The last resort "."
// puts the data below the working directory.
std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
    {
        return home;
    }
    // sysconf gives -1 when the system names no limit, hence the fixed size below. The entry's
    // strings point into this buffer, so the result must be copied out before it goes.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
        result->pw_dir != nullptr)
    {
        return result->pw_dir;
    }
    return ".";
}

// Unset and set-but-empty both come back empty, so callers treat them alike as not set.
std::string FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}
} // namespace

std::string Platform::Normalise(std::string_view path)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), error);
    // If the path cannot be made absolute it is kept as given. Normalising is purely textual:
    // "/srv/x/../data//" becomes "/srv/data/", and the loop then cuts it to "/srv/data". The size
    // check keeps the root "/" whole.
    std::string text = error ? std::string(path) : absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
    {
        text.pop_back();
    }
    return text;
}

std::string Platform::DefaultDataPath()
{
    return Normalise(HomeFolder() + DATA_SUBFOLDER);
}

std::string Platform::PersistentDataPath()
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    std::string path = state.DataPath;
    if (path.empty())
    {
        std::string fromEnvironment = FromEnvironment(DATA_DIR_VARIABLE);
        path = fromEnvironment.empty() ? DefaultDataPath() : Normalise(fromEnvironment);
    }
    // Checked every time, so a folder removed while the game runs (or between tests) comes back.
    std::error_code error;
    if (!std::filesystem::is_directory(path, error))
    {
        std::filesystem::create_directories(path, error);
        if (error)
        {
            Log::Error("Could not create the data folder '" + path + "': " + error.message());
        }
    }
    return path;
}

std::optional<std::string> Platform::DataFolderProblem()
{
    const std::string path = PersistentDataPath();
    std::error_code error;
    if (!std::filesystem::is_directory(path, error))
    {
        return std::filesystem::exists(path, error) ? "the data folder '" + path + "' is not a folder"
                                                    : "the data folder '" + path + "' could not be created";
    }
    // Making a file in a folder takes both write and search permission on it, so write permission
    // alone would not do.
    if (::access(path.c_str(), W_OK | X_OK) != 0)
    {
        return "nothing can be written in the data folder '" + path + "' (" + std::strerror(errno) + ")";
    }
    return std::nullopt;
}

// Asking for a path also creates the folder, so a caller need not do so before writing.
std::string Platform::DataFilePath(std::string_view name)
{
    return PersistentDataPath() + "/" + std::string(name);
}

void Platform::SetDataPath(std::string_view path)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.DataPath = path.empty() ? std::string() : Normalise(path);
}

std::string Platform::ShippedDataPath()
{
    {
        auto& state = State();
        std::lock_guard lock(state.Mutex);
        if (!state.ShippedPath.empty())
        {
            return state.ShippedPath;
        }
    }
    std::string fromEnvironment = FromEnvironment(ASSETS_DIR_VARIABLE);
    if (!fromEnvironment.empty())
    {
        return Normalise(fromEnvironment);
    }
    // An installed copy reads the data installed beside it; a build-tree program reads the sources. Asked
    // without the lock: a missing installed folder is logged, and a log listener may want the data folder.
    const auto installed = InstallLayout::InstalledDataFolder();
    return Normalise(installed ? *installed : std::string(ORBIS_DEFAULT_ASSETS));
}

void Platform::SetShippedDataPath(std::string_view path)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.ShippedPath = path.empty() ? std::string() : Normalise(path);
}

std::string Platform::StreamingAssetsPath()
{
    // The bundles are built into the build tree (or a folder the environment names), not the sources.
    return Bundles::Root();
}

} // namespace orbis
