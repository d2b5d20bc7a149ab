/*
 * Maps asset requests to bundle files and passes them to the bundle manager, and serves portraits
 * and icons from sprite lists filled by the scene fields. Initialize has to run first, as it sets
 * up the bundle manager and caches the shared bundles. The loading routines share one path: check
 * the name, build the bundle path, lower-case the name, await the manager, then wait one more
 * frame. A refused name or an absent manager ends them early, without calling back. The sprite
 * list lookups involve no bundle request.
 */
#include "game/res/ResourceManager.h"

#include "engine/assets/AssetBundle.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteResolver.h"
#include "engine/ui/UIImage.h"
#include "game/app/Constants.h"
#include "game/res/DataName.h"

namespace vorta
{

namespace
{
// The scale a consumable icon is shown at after its native-size resize.
constexpr float CONSUMABLE_ICON_SCALE = 1.5f;

// An absent field leaves the list as it was, while a present one replaces it, even with an empty
// list.
void ReadSpriteList(orbis::FieldReader& fields, const char* name, std::vector<std::shared_ptr<orbis::Sprite>>& out)
{
    if (!fields.Has(name))
    {
        return;
    }
    std::vector<std::string> names;
    fields.Read(name, names);
    out.clear();
    for (const std::string& spriteName : names)
    {
        // A missing sprite is logged by the resolver and left out of the list.
        if (auto sprite = orbis::SpriteResolver::Resolve(spriteName))
        {
            out.push_back(std::move(sprite));
        }
    }
}
} // namespace

void ResourceManager::ReadFields(orbis::FieldReader& fields)
{
    ReadSpriteList(fields, "TempRoleImage", TempRoleImage);
    ReadSpriteList(fields, "TempHeadImage", TempHeadImage);
    ReadSpriteList(fields, "TempConsumableImages", TempConsumableImages);
    ReadSpriteList(fields, "TempRoleNameImages", TempRoleNameImages);
    fields.Read("TileIconTheme", TileIconTheme);
    fields.Read("IsDisableDailyReward", IsDisableDailyReward);
}

std::string ResourceManager::UIBundlePath(UIDefine::UIType type)
{
    switch (type)
    {
    case UIDefine::UIType::TileGame:
        return Constants::AssetsBundlePath() + "/" + Constants::BundleName_UI_Tile;
    case UIDefine::UIType::CheerGame:
        return Constants::AssetsBundlePath() + "/" + Constants::BundleName_UI_Drama;
    }
    // Reached for a value outside the listed types, such as one cast from a number.
    return {};
}

std::string ResourceManager::DollBundlePath()
{
    return Constants::AssetsBundlePath() + "/" + Constants::BundleName_Avatar_Doll;
}

// The name is used exactly as given, so the caller must lower-case it beforehand, as LoadImage_Co
// does.
std::string ResourceManager::ImageBundlePath(const std::string& lowerName, bool isAtlas)
{
    return Constants::AssetsBundlePath() + "/" +
           (isAtlas ? Constants::BundleFolder_Atlas : Constants::BundleFolder_Background) + "/" + lowerName;
}

void ResourceManager::Initialize()
{
    // Without the bundle manager nothing is loaded and IsInitialized stays false, so a later call
    // can still do the work.
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    if (bundles == nullptr)
    {
        return;
    }
    // The manager has to be set up before the first bundle is requested from it.
    bundles->Initialize();
    const std::string root = Constants::AssetsBundlePath();
    bundles->LoadAssetBundleToCache(root + "/" + Constants::BundleName_Font, AssetBundleCacheType::Perm);
    bundles->LoadAssetBundleToCache(root + "/" + Constants::BundleName_Avatar_Doll, AssetBundleCacheType::Perm);
    bundles->LoadAssetBundleToCache(root + "/" + Constants::BundleFolder_Atlas + "/" + Constants::Atlas_Sundry,
                                    AssetBundleCacheType::Perm);
    // The flag records that the load calls were made; their outcome is not examined here.
    m_IsInitialized = true;
}

// Name and callback are taken by value because the routine suspends: references to a caller's
// temporaries could dangle by the time it resumes.
orbis::Routine ResourceManager::LoadUIPrefab_Co(std::string assetName, UIDefine::UIType type, PrefabCallback onLoaded)
{
    if (!DataName::Check(assetName, "panel template"))
    {
        co_return;
    }
    const std::string path = UIBundlePath(type);
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    if (bundles == nullptr)
    {
        co_return;
    }
    // The callback is moved on, so it must not be used in this routine afterwards.
    co_await bundles->RunHosted_Co(
        bundles->GetPrefabAsset_Co(path, orbis::AssetBundle::ToLower(assetName), std::move(onLoaded)));
    co_await orbis::NextFrame();
}

orbis::Routine ResourceManager::LoadDoll_Co(std::string assetName, PrefabCallback onLoaded)
{
    // A refused name returns before the idle frame too, so a caller waiting for the template must
    // not count on onLoaded.
    if (!DataName::Check(assetName, "character template"))
    {
        co_return;
    }
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    if (bundles == nullptr)
    {
        co_return;
    }
    co_await bundles->RunHosted_Co(
        bundles->GetPrefabAsset_Co(DollBundlePath(), orbis::AssetBundle::ToLower(assetName), std::move(onLoaded)));
    co_await orbis::NextFrame();
}

orbis::Routine ResourceManager::LoadImage_Co(std::string assetName, bool isAtlas, SpritesCallback onLoaded)
{
    // The kind goes into the log line, which tells a bad atlas name from a bad background name.
    if (!DataName::Check(assetName, isAtlas ? "atlas" : "background"))
    {
        co_return;
    }
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    if (bundles == nullptr)
    {
        co_return;
    }
    // The same lower-cased name serves twice, as the bundle's file name and as the name passed to
    // the sprite request.
    const std::string lower = orbis::AssetBundle::ToLower(assetName);
    co_await bundles->RunHosted_Co(bundles->GetSpriteAsset_Co(ImageBundlePath(lower, isAtlas), lower, std::move(onLoaded)));
    co_await orbis::NextFrame();
}

// Null entries are skipped and the comparison is exact, including case. With duplicate names the
// first in the list wins.
std::shared_ptr<orbis::Sprite> ResourceManager::FindByName(const std::vector<std::shared_ptr<orbis::Sprite>>& list,
                                                           const std::string& name)
{
    for (const auto& sprite : list)
    {
        if (sprite && sprite->GetName() == name)
        {
            return sprite;
        }
    }
    return nullptr;
}

// The image is held as a Ref since it may be destroyed before the routine gets to it. A match ends
// the routine without waiting a frame, even if the image is gone.
orbis::Routine ResourceManager::LaodTalkerImageOrHead(bool isHead, std::string talkerName,
                                                      orbis::Ref<orbis::UIImage> image)
{
    if (auto sprite = FindByName(isHead ? TempHeadImage : TempRoleImage, talkerName))
    {
        if (auto* target = image.Get())
        {
            target->SetSprite(std::move(sprite));
        }
        co_return;
    }
    co_await orbis::NextFrame();
}

void ResourceManager::LaodConsumableImage(const std::string& talkerName, orbis::UIImage& image) const
{
    auto sprite = FindByName(TempConsumableImages, talkerName);
    if (!sprite)
    {
        return;
    }
    image.SetSprite(std::move(sprite));
    // The sprite must be set first, because the native size is taken from it.
    image.SetNativeSize();
    // The scale is assigned, not multiplied, so repeated calls stay at 1.5. An icon 64 units wide
    // appears 96 wide under an unscaled parent.
    image.GetTransform().SetLocalScale(orbis::Vec3{CONSUMABLE_ICON_SCALE, CONSUMABLE_ICON_SCALE, CONSUMABLE_ICON_SCALE});
}

// The returned pointer shares ownership with the list, so the sprite outlives a later change to
// the list while the caller holds it.
std::shared_ptr<orbis::Sprite> ResourceManager::LoadSpriteByName(const std::string& talkerName) const
{
    return FindByName(TempConsumableImages, talkerName);
}

void ResourceManager::Release(orbis::SceneObject* obj) const
{
    // Destroy takes a reference, so null has to be filtered out before the dereference.
    if (obj != nullptr)
    {
        orbis::Destroy(*obj);
    }
}

} // namespace vorta
