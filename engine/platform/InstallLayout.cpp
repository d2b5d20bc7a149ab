#include "engine/platform/InstallLayout.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/log/Log.h"

// The build tree this program was built in, and where an install puts the data relative to the
// executable; the build sets both (cmake/Install.cmake).
#ifndef ORBIS_BUILD_TREE
#define ORBIS_BUILD_TREE ""
#endif
#ifndef ORBIS_INSTALLED_DATA_RELATIVE
#define ORBIS_INSTALLED_DATA_RELATIVE "../share/games/vortamatch"
#endif

namespace orbis
{

namespace fs = std::filesystem;

namespace
{
// The path with symbolic links resolved where it exists, made absolute and normal either way.
fs::path Resolved(std::string_view path)
{
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(fs::path(path), error);
    if (error)
    {
        resolved = fs::absolute(fs::path(path), error).lexically_normal();
    }
    return resolved;
}
} // namespace

std::optional<std::string> InstallLayout::ExecutableFolder()
{
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error || executable.empty())
    {
        return std::nullopt;
    }
    return executable.parent_path().string();
}

bool InstallLayout::IsInside(std::string_view path, std::string_view folder)
{
    const fs::path inner = Resolved(path);
    const fs::path outer = Resolved(folder);
    auto innerPart = inner.begin();
    for (auto outerPart = outer.begin(); outerPart != outer.end(); ++outerPart, ++innerPart)
    {
        // A trailing slash leaves an empty last component; it matches the end of the path as well.
        if (outerPart->empty() && std::next(outerPart) == outer.end())
        {
            return true;
        }
        if (innerPart == inner.end() || *innerPart != *outerPart)
        {
            return false;
        }
    }
    return true;
}

std::optional<std::string> InstallLayout::DataFolderFor(std::string_view executableFolder, std::string_view buildTree,
                                                        std::string_view relativeData)
{
    if (!buildTree.empty() && IsInside(executableFolder, buildTree))
    {
        return std::nullopt;
    }
    fs::path folder = Resolved((fs::path(executableFolder) / fs::path(relativeData)).string());
    // Without a trailing slash, as the platform's folders are given.
    if (!folder.has_filename() && folder != folder.root_path())
    {
        folder = folder.parent_path();
    }
    return folder.string();
}

std::optional<std::string> InstallLayout::InstalledDataFolder()
{
    static std::once_flag once;
    static std::optional<std::string> folder;
    static std::atomic<bool> missing = false;
    std::call_once(once, [] {
        if (const auto executable = ExecutableFolder())
        {
            folder = DataFolderFor(*executable, ORBIS_BUILD_TREE, ORBIS_INSTALLED_DATA_RELATIVE);
            std::error_code error;
            missing = folder.has_value() && !fs::is_directory(*folder, error);
        }
    });
    // Logged outside the once-call: a log listener may ask for the folders again.
    if (missing.exchange(false))
    {
        Log::Error("InstallLayout: no shipped data at '" + *folder +
                   "' beside the executable (a copy outside its build tree reads its data from there; "
                   "VORTA_ASSETS_DIR and VORTA_STREAMING_ASSETS_DIR name other folders)");
    }
    return folder;
}

} // namespace orbis
