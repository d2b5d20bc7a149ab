/*
 * Finds text by resource name, first among in-memory overrides, then in files under the pushed
 * folders and the shipped one. LoadText and Exists copy the folder list while holding the mutex
 * and search the disk after releasing it, so slow file access does not hold up other threads. The
 * calls that change roots or overrides take the same mutex.
 */
#include "engine/assets/Resources.h"

#include <map>
#include <mutex>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"

namespace orbis
{

namespace
{
constexpr const char* RESOURCES_FOLDER = "/Resources";
// Tried in this order within a root, so a .txt hides a .json of the same name; the empty entry
// serves a name that already carries its extension.
constexpr const char* EXTENSIONS[] = {".txt", ".json", ""};

struct ResourceState
{
    std::mutex Mutex;
    std::vector<std::string> Roots;
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, std::string, std::less<>> Overrides;
};

ResourceState& State()
{
    static ResourceState state;
    return state;
}

// The name as it may appear in a log line: control characters shown as '?'.
std::string Printable(std::string_view name)
{
    std::string text;
    for (char c : name)
    {
        // Where char is signed, bytes from 0x80 up are negative and would all turn into '?'; the
        // cast keeps UTF-8 text readable.
        text += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
    return text;
}

// The folders to search, in order. Call with the lock held.
std::vector<std::string> SearchRoots(const ResourceState& state)
{
    // Pushing A and then B gives the order B, A, default root.
    std::vector<std::string> roots(state.Roots.rbegin(), state.Roots.rend());
    roots.push_back(Resources::DefaultRoot());
    return roots;
}

// The path of the first file that serves the name, or none.
std::optional<std::string> FindFile(const std::vector<std::string>& roots, std::string_view name)
{
    // The root counts before the extension: a .json in a pushed folder wins over a .txt in the
    // shipped one.
    for (const auto& root : roots)
    {
        for (const char* extension : EXTENSIONS)
        {
            std::string path = root + "/" + std::string(name) + extension;
            // With the empty extension a name can match a folder, which has no text to read.
            if (FileSystem::Exists(path) && !FileSystem::IsDirectory(path))
            {
                return path;
            }
        }
    }
    return std::nullopt;
}

bool CheckName(std::string_view name)
{
    if (Resources::IsValidName(name))
    {
        return true;
    }
    Log::Error("Resources: refused the resource name '" + Printable(name) +
               "' (empty, absolute, or with '..', a backslash or a NUL)");
    return false;
}
} // namespace

bool Resources::IsValidName(std::string_view name)
{
    // The ".." test looks at the whole name rather than at path parts, so "a..b" is refused too.
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<std::string> Resources::LoadText(std::string_view name)
{
    if (!CheckName(name))
    {
        return std::nullopt;
    }
    std::vector<std::string> roots;
    {
        auto& state = State();
        std::lock_guard lock(state.Mutex);
        auto found = state.Overrides.find(name);
        if (found != state.Overrides.end())
        {
            return found->second;
        }
        roots = SearchRoots(state);
    }
    auto path = FindFile(roots, name);
    if (!path)
    {
        return std::nullopt;
    }
    return FileSystem::ReadFile(*path);
}

bool Resources::Exists(std::string_view name)
{
    // Uses IsValidName rather than CheckName, so asking about a bad name logs nothing.
    if (!IsValidName(name))
    {
        return false;
    }
    std::vector<std::string> roots;
    {
        auto& state = State();
        std::lock_guard lock(state.Mutex);
        if (state.Overrides.find(name) != state.Overrides.end())
        {
            return true;
        }
        roots = SearchRoots(state);
    }
    return FindFile(roots, name).has_value();
}

void Resources::PushRoot(std::string folder)
{
    // A lone "/" is kept, since stripping it would leave an empty path.
    while (folder.size() > 1 && folder.back() == '/')
    {
        folder.pop_back();
    }
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Roots.push_back(std::move(folder));
}

void Resources::PopRoot()
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    // pop_back on an empty vector is undefined behaviour, so a surplus PopRoot does nothing.
    if (!state.Roots.empty())
    {
        state.Roots.pop_back();
    }
}

void Resources::ClearRoots()
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Roots.clear();
}

void Resources::SetOverride(std::string_view name, std::string text)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Overrides.insert_or_assign(std::string(name), std::move(text));
}

void Resources::RemoveOverride(std::string_view name)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    auto found = state.Overrides.find(name);
    if (found != state.Overrides.end())
    {
        state.Overrides.erase(found);
    }
}

void Resources::ClearOverrides()
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Overrides.clear();
}

std::string Resources::DefaultRoot()
{
    return Platform::ShippedDataPath() + RESOURCES_FOLDER;
}

} // namespace orbis
