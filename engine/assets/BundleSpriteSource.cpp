/*
 * Splits a name at its last slash into a bundle path and an asset name, and serves the asset from
 * that bundle under one configured folder. Install stores the folder in a single shared state and
 * hooks Find into the sprite resolver; while the folder is empty, Find and ReadFile decline every
 * name. Both use the same map of opened bundles, and a bundle that fails to open is not
 * remembered, so the next request tries the file again.
 */
#include "engine/assets/BundleSpriteSource.h"

#include <map>

#include "engine/assets/AssetBundle.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteResolver.h"

namespace orbis
{

namespace
{
struct SourceState
{
    std::string Folder;
    std::map<std::string, std::shared_ptr<AssetBundle>, std::less<>> Bundles;
    // Weak references, so this map does not keep a sprite alive; the key is the bundle path and
    // the lower-case sprite name.
    std::map<std::string, std::weak_ptr<Sprite>, std::less<>> Sprites;
};

SourceState& State()
{
    static SourceState state;
    return state;
}
} // namespace

void BundleSpriteSource::Install(std::string folder)
{
    SourceState& state = State();
    state.Folder = std::move(folder);
    // Both maps are keyed by paths relative to the folder, so entries kept from an earlier folder
    // would answer for the wrong files.
    state.Bundles.clear();
    state.Sprites.clear();
    SpriteResolver::SetHook([](std::string_view name) { return Find(name); });
}

void BundleSpriteSource::Uninstall()
{
    // The hook goes first, so the resolver no longer calls Find once the state is emptied.
    SpriteResolver::SetHook({});
    SourceState& state = State();
    state.Folder.clear();
    state.Bundles.clear();
    state.Sprites.clear();
}

namespace
{
// The opened bundle of a path, opening it on first use; nullptr when there is none.
AssetBundle* OpenBundle(SourceState& state, const std::string& bundlePath)
{
    auto bundle = state.Bundles.find(bundlePath);
    if (bundle == state.Bundles.end())
    {
        AssetBundleOpenResult opened = AssetBundle::LoadFromFile(state.Folder + "/" + bundlePath);
        if (!opened.Ok())
        {
            return nullptr;
        }
        bundle = state.Bundles.emplace(bundlePath, std::move(opened.Bundle)).first;
    }
    // The map keeps ownership; the pointer is valid until Install or Uninstall clears the bundles.
    return bundle->second.get();
}
} // namespace

std::optional<std::string> BundleSpriteSource::ReadFile(std::string_view name, std::string& error)
{
    SourceState& state = State();
    error.clear();
    const auto slash = name.find_last_of('/');
    // "atlas/sundry/Coin" splits at index 12 into "atlas/sundry" and "Coin". Names without both
    // parts, such as "Coin", "/Coin" or "atlas/", are declined before any file is touched.
    if (state.Folder.empty() || slash == std::string_view::npos || slash == 0 || slash + 1 == name.size() ||
        !SpriteResolver::IsSafeName(name))
    {
        return std::nullopt;
    }
    AssetBundle* bundle = OpenBundle(state, std::string(name.substr(0, slash)));
    if (bundle == nullptr)
    {
        return std::nullopt;
    }
    return bundle->ReadFile(name.substr(slash + 1), error);
}

std::shared_ptr<Sprite> BundleSpriteSource::Find(std::string_view name)
{
    SourceState& state = State();
    const auto slash = name.find_last_of('/');
    // The resolver refuses unsafe names itself once no source claims them.
    if (state.Folder.empty() || slash == std::string_view::npos || slash == 0 || slash + 1 == name.size() ||
        !SpriteResolver::IsSafeName(name))
    {
        return nullptr;
    }
    const std::string bundlePath(name.substr(0, slash));
    const std::string_view spriteName = name.substr(slash + 1);
    // Sprite names are looked up in lower case; bundle paths are file names.
    const std::string key = bundlePath + "/" + AssetBundle::ToLower(spriteName);
    // "atlas/sundry/COIN" and "atlas/sundry/Coin" meet in one entry. An entry whose sprite has
    // expired falls through, and the fresh load below overwrites it.
    if (auto it = state.Sprites.find(key); it != state.Sprites.end())
    {
        if (auto sprite = it->second.lock())
        {
            return sprite;
        }
    }
    auto bundle = state.Bundles.find(bundlePath);
    if (bundle == state.Bundles.end())
    {
        AssetBundleOpenResult opened = AssetBundle::LoadFromFile(state.Folder + "/" + bundlePath);
        if (!opened.Ok())
        {
            // Not a bundle (or a damaged one, logged by the loader): the name may be a file.
            return nullptr;
        }
        bundle = state.Bundles.emplace(bundlePath, std::move(opened.Bundle)).first;
    }
    std::string error;
    auto sprite = bundle->second->LoadSprite(spriteName, error);
    if (!sprite)
    {
        Log::Warning("BundleSpriteSource: '" + std::string(name) + "': " + error);
        return nullptr;
    }
    state.Sprites[key] = sprite;
    return sprite;
}

} // namespace orbis
