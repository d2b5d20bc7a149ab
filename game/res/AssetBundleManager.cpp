/*
 * Opens bundle files on demand, keeps them in a two-compartment cache and hands their prefabs and
 * sprites to callbacks through coroutines. Initialize has to run first, because it creates the
 * compartments that every lookup goes through. Both load routines get their bundle from
 * FindAssetBundle, which searches the cache and opens the file on a miss, then wait frame by frame
 * for the bundle's request. RunHosted_Co ties a load to the manager's own routines, so
 * ResetManager can stop it and still release the caller waiting on it.
 */
#include "game/res/AssetBundleManager.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"

namespace vorta
{

namespace
{
// Sets both which compartments Initialize creates and the order FindAssetBundle searches them.
// FindAssetBundle uses each compartment without a null check, which holds because both loops walk
// this same array.
constexpr AssetBundleCacheType CACHE_TYPES[] = {AssetBundleCacheType::Perm, AssetBundleCacheType::All};

// Marks a hosted load as over when its frame goes, whether it ran to its end or was stopped.
struct DoneFlag
{
    std::shared_ptr<bool> Done;
    ~DoneFlag() { *Done = true; }
};

// The flag is a local of this coroutine, so destroying a suspended frame sets it just as a normal
// return does. It must be declared before the await, or a load stopped midway would leave its
// waiter polling forever.
orbis::Routine TrackHosted(orbis::Routine load, std::shared_ptr<bool> done)
{
    DoneFlag flag{std::move(done)};
    co_await load;
}
} // namespace

std::string_view AssetBundleCacheTypeToName(AssetBundleCacheType type)
{
    switch (type)
    {
    case AssetBundleCacheType::Perm:
        return "Perm";
    case AssetBundleCacheType::All:
        return "All";
    }
    // Reached only by a value outside the enum, such as 2 cast to the type; FindCompartment then
    // finds no compartment of that name and returns null.
    return {};
}

// Running it again drops the cache's hold on its bundles, while the opened-file count carries on.
void AssetBundleManager::Initialize()
{
    m_CachedBundles.clear();
    for (AssetBundleCacheType type : CACHE_TYPES)
    {
        m_CachedBundles.emplace(std::string(AssetBundleCacheTypeToName(type)), Compartment{});
    }
    m_IsInitialized = true;
}

AssetBundleManager::Compartment* AssetBundleManager::FindCompartment(AssetBundleCacheType type)
{
    auto it = m_CachedBundles.find(std::string(AssetBundleCacheTypeToName(type)));
    return it != m_CachedBundles.end() ? &it->second : nullptr;
}

const AssetBundleManager::Compartment* AssetBundleManager::FindCompartment(AssetBundleCacheType type) const
{
    auto it = m_CachedBundles.find(std::string(AssetBundleCacheTypeToName(type)));
    return it != m_CachedBundles.end() ? &it->second : nullptr;
}

std::shared_ptr<orbis::AssetBundle> AssetBundleManager::OpenFile(const std::string& bundlePath)
{
    // Counted before the outcome is known, so failed opens count too. Failures are not cached:
    // asking twice for a missing file adds 2.
    ++m_OpenedFileCount;
    orbis::AssetBundleOpenResult result = orbis::AssetBundle::LoadFromFile(bundlePath);
    return result.Ok() ? result.Bundle : nullptr;
}

void AssetBundleManager::LoadAssetBundleToCache(const std::string& bundlePath, AssetBundleCacheType bundleCacheType)
{
    Compartment* compartment = FindCompartment(bundleCacheType);
    if (compartment == nullptr)
    {
        orbis::Log::Error("AssetBundleManager: the bundle '" + bundlePath +
                          "' was asked for before Initialize; nothing is opened");
        return;
    }
    if (compartment->contains(bundlePath))
    {
        return;
    }
    if (auto bundle = OpenFile(bundlePath))
    {
        compartment->emplace(bundlePath, std::move(bundle));
    }
}

std::shared_ptr<orbis::AssetBundle> AssetBundleManager::FindAssetBundle(const std::string& bundlePath)
{
    if (!m_IsInitialized)
    {
        orbis::Log::Error("AssetBundleManager: the bundle '" + bundlePath +
                          "' was asked for before Initialize; nothing is opened");
        return nullptr;
    }
    for (AssetBundleCacheType type : CACHE_TYPES)
    {
        const Compartment* compartment = FindCompartment(type);
        auto it = compartment->find(bundlePath);
        if (it != compartment->end())
        {
            return it->second;
        }
    }
    auto bundle = OpenFile(bundlePath);
    if (!bundle)
    {
        orbis::Log::Error("Can not find bundle !");
        return nullptr;
    }
    // The pointer is copied rather than moved because it is also returned.
    FindCompartment(AssetBundleCacheType::All)->emplace(bundlePath, bundle);
    return bundle;
}

// The strings and the callback are taken by value so that the coroutine frame owns them while it
// is suspended across frames.
orbis::Routine AssetBundleManager::GetPrefabAsset_Co(std::string bundlePath, std::string assetName,
                                                     PrefabCallback onGetAssetCompleted)
{
    if (assetName.empty())
    {
        orbis::Log::Error("GetAsset()时，传入的asset参数为空");
        if (onGetAssetCompleted)
        {
            onGetAssetCompleted(nullptr);
        }
        co_return;
    }
    // This local reference keeps the bundle alive while the request is pending, even if the cache
    // is cleared meanwhile.
    std::shared_ptr<orbis::AssetBundle> bundle = FindAssetBundle(bundlePath);
    if (!bundle)
    {
        co_return;
    }
    std::unique_ptr<orbis::AssetBundleRequest> request = bundle->LoadPrefabAsync(assetName);
    while (!request->IsDone())
    {
        co_await orbis::NextFrame();
    }
    std::shared_ptr<const orbis::PrefabAsset> prefab = request->GetPrefab();
    if (!prefab)
    {
        orbis::Log::Error("GetAsset() failed，" + assetName);
    }
    if (onGetAssetCompleted)
    {
        onGetAssetCompleted(std::move(prefab));
    }
}

// The asset name is only checked for being empty; it does not select among the sprites.
orbis::Routine AssetBundleManager::GetSpriteAsset_Co(std::string bundlePath, std::string assetName,
                                                     SpritesCallback onGetAssetCompleted)
{
    if (assetName.empty())
    {
        orbis::Log::Error("GetAsset()时，传入的asset参数为空");
        if (onGetAssetCompleted)
        {
            onGetAssetCompleted({});
        }
        co_return;
    }
    std::shared_ptr<orbis::AssetBundle> bundle = FindAssetBundle(bundlePath);
    // FindAssetBundle has already logged the reason; the callback is not called here.
    if (!bundle)
    {
        co_return;
    }
    std::unique_ptr<orbis::AssetBundleRequest> request = bundle->LoadAllSpritesAsync();
    while (!request->IsDone())
    {
        co_await orbis::NextFrame();
    }
    // Null entries are dropped, so three results with an empty second one arrive as two, and
    // positions may differ from the request's.
    std::vector<std::shared_ptr<orbis::Sprite>> sprites;
    for (auto& sprite : request->GetSprites())
    {
        if (sprite)
        {
            sprites.push_back(std::move(sprite));
        }
    }
    if (onGetAssetCompleted)
    {
        onGetAssetCompleted(std::move(sprites));
    }
}

orbis::Routine AssetBundleManager::RunHosted_Co(orbis::Routine load)
{
    if (load.IsDone())
    {
        co_return;
    }
    // Shared by the hosted routine and the waiting lambda, so it stays valid whichever frame is
    // destroyed first.
    auto done = std::make_shared<bool>(false);
    StartRoutine(TrackHosted(std::move(load), done));
    // Awaiters holding a lambda are named: the compiler destroys a lambda temporary of a co_await
    // expression twice.
    orbis::Until hostedEnd([done] { return *done; });
    co_await hostedEnd;
}

// Cached bundles are kept; only the routines end.
void AssetBundleManager::ResetManager() { StopAllRoutines(); }

void AssetBundleManager::SetBundleFolderPath(const std::string& bundleFolderFullPath)
{
    m_BundleFolderPath = bundleFolderFullPath;
    orbis::Log::Info("SetBundleFolderPath: " + bundleFolderFullPath);
}

// Before Initialize this is false rather than an error, and unlike FindAssetBundle it never opens
// the file.
bool AssetBundleManager::IsCached(AssetBundleCacheType type, const std::string& bundlePath) const
{
    const Compartment* compartment = FindCompartment(type);
    return compartment != nullptr && compartment->contains(bundlePath);
}

std::size_t AssetBundleManager::CachedCount(AssetBundleCacheType type) const
{
    const Compartment* compartment = FindCompartment(type);
    return compartment != nullptr ? compartment->size() : 0;
}

} // namespace vorta
