/*
 * Finds a sprite by trying the hook, then the table of file sprites still in use, then the disk.
 * The table holds weak pointers keyed by full path, so it shares a sprite without keeping it
 * alive, and a name whose sprite has died is loaded again. The hook, base folder and table sit in
 * one static state, and changing the folder empties the table.
 */
#include "engine/render/SpriteResolver.h"

#include <map>

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

namespace orbis
{

namespace
{
// Forgotten sprites are dropped from the table once it holds this many names.
constexpr std::size_t PRUNE_AT = 256;

struct ResolverState
{
    SpriteResolver::Hook Hook;
    std::string BaseFolder;
    std::map<std::string, std::weak_ptr<Sprite>, std::less<>> Files;
};

ResolverState& State()
{
    static ResolverState state;
    return state;
}
} // namespace

void SpriteResolver::SetHook(Hook hook) { State().Hook = std::move(hook); }

void SpriteResolver::SetBaseFolder(std::string folder)
{
    State().BaseFolder = std::move(folder);
    State().Files.clear();
}

std::string SpriteResolver::GetBaseFolder()
{
    const std::string& folder = State().BaseFolder;
    return folder.empty() ? Platform::ShippedDataPath() : folder;
}

// Compares whole parts between slashes: "Art/../x.png" is refused, but "a..b.png" passes because
// the dots are only part of a name.
bool SpriteResolver::IsSafeName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find('\\') != std::string_view::npos)
    {
        return false;
    }
    std::size_t start = 0;
    // The <= lets a name ending in a slash yield one last empty part; substr accepts a start equal
    // to the size.
    while (start <= name.size())
    {
        std::size_t slash = name.find('/', start);
        std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..")
        {
            return false;
        }
        if (slash == std::string_view::npos)
        {
            break;
        }
        start = slash + 1;
    }
    return true;
}

std::shared_ptr<Sprite> SpriteResolver::Resolve(std::string_view name)
{
    ResolverState& state = State();
    if (name.empty())
    {
        return nullptr;
    }
    // The hook sees the name before the path check, so its names need not look like paths, and its
    // sprites are not put in Files.
    if (state.Hook)
    {
        if (auto sprite = state.Hook(name))
        {
            return sprite;
        }
    }
    if (!IsSafeName(name))
    {
        Log::Error("SpriteResolver: refused the sprite name '" + std::string(name) +
                   "' (it would leave the shipped-data folder)");
        return nullptr;
    }
    // Keyed by the whole path: the shipped-data folder may change (tests, --assets).
    const std::string path = GetBaseFolder() + "/" + std::string(name);
    if (auto it = state.Files.find(path); it != state.Files.end())
    {
        if (auto sprite = it->second.lock())
        {
            return sprite;
        }
    }
    std::shared_ptr<Sprite> sprite = Sprite::LoadFile(path);
    if (!sprite)
    {
        Log::Error("SpriteResolver: no sprite named '" + std::string(name) + "'");
        return nullptr;
    }
    // Only dead entries go, so the table can grow past PRUNE_AT while more sprites than that are
    // in use.
    if (state.Files.size() >= PRUNE_AT)
    {
        std::erase_if(state.Files, [](const auto& entry) { return entry.second.expired(); });
    }
    state.Files[path] = sprite;
    return sprite;
}

void SpriteResolver::ClearCache() { State().Files.clear(); }

} // namespace orbis
