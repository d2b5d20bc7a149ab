// Opens asset bundle files, keeps them cached for the whole run, and loads templates and sprites from them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/app/SingletonObject.h"

namespace orbis
{
class AssetBundle;
class PrefabAsset;
class Sprite;
} // namespace orbis

namespace vorta
{

// The two compartments of the bundle cache: bundles opened at start, and bundles opened on demand.
enum class AssetBundleCacheType : int
{
    Perm = 0,
    All = 1,
};

// "Perm" or "All", the compartment's name in the cache.
std::string_view AssetBundleCacheTypeToName(AssetBundleCacheType type);

// Kept for the whole run. A bundle is known by its full file path; once opened it stays open and cached
// (nothing evicts it), so every bundle file is opened at most once per run. The loads are frame routines
// that poll the engine's asynchronous requests once per frame; ResetManager stops the ones hosted here.
class AssetBundleManager final : public SingletonObject<AssetBundleManager>
{
public:
    using PrefabCallback = std::function<void(std::shared_ptr<const orbis::PrefabAsset>)>;
    using SpritesCallback = std::function<void(std::vector<std::shared_ptr<orbis::Sprite>>)>;

    // Creates one empty compartment per cache type, in enum order. Must run before everything below.
    void Initialize();
    bool IsInitialized() const { return m_IsInitialized; }

    // Opens the bundle into the compartment unless that compartment holds it already; a failed open
    // is silent.
    void LoadAssetBundleToCache(const std::string& bundlePath, AssetBundleCacheType bundleCacheType);
    // The cached bundle (Perm first, then All), or the file opened now and cached in All; none with the
    // error "Can not find bundle !" when the file cannot be opened.
    std::shared_ptr<orbis::AssetBundle> FindAssetBundle(const std::string& bundlePath);

    // Delivers one template of the bundle (none when it is missing) to the callback; a missing bundle
    // ends the routine without calling back.
    orbis::Routine GetPrefabAsset_Co(std::string bundlePath, std::string assetName, PrefabCallback onGetAssetCompleted);
    // Delivers every sprite of the bundle, in bundle order (possibly none).
    orbis::Routine GetSpriteAsset_Co(std::string bundlePath, std::string assetName,
                                     SpritesCallback onGetAssetCompleted);
    // Runs a load routine hosted on this manager and waits for its end (or for ResetManager to stop it).
    orbis::Routine RunHosted_Co(orbis::Routine load);
    // Stops every routine running on the manager.
    void ResetManager();
    // Stores the folder the bundles are read from (for the log).
    void SetBundleFolderPath(const std::string& bundleFolderFullPath);
    const std::string& GetBundleFolderPath() const { return m_BundleFolderPath; }

    // True when that compartment holds the bundle.
    bool IsCached(AssetBundleCacheType type, const std::string& bundlePath) const;
    // Number of bundles in a compartment.
    std::size_t CachedCount(AssetBundleCacheType type) const;
    // How many bundle files were opened so far (each open reads the file's directory).
    int GetOpenedFileCount() const { return m_OpenedFileCount; }

private:
    using Compartment = std::map<std::string, std::shared_ptr<orbis::AssetBundle>>;
    Compartment* FindCompartment(AssetBundleCacheType type);
    const Compartment* FindCompartment(AssetBundleCacheType type) const;
    std::shared_ptr<orbis::AssetBundle> OpenFile(const std::string& bundlePath);

    std::map<std::string, Compartment> m_CachedBundles;
    bool m_IsInitialized = false;
    std::string m_BundleFolderPath;
    int m_OpenedFileCount = 0;
};

} // namespace vorta
