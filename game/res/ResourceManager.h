// Knows which bundle holds which kind of asset, and owns the small authored sprite lists of portraits and icons.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/app/SingletonObject.h"
#include "game/res/AssetBundleManager.h"
#include "game/ui/UIDefine.h"

namespace orbis
{
class Sprite;
class UIImage;
class SceneObject;
} // namespace orbis

namespace vorta
{

// Kept for the whole run; placed in the start scene with its sprite lists. Panel templates come from
// "prefab_ui_drama" (story screens) or "prefab_ui_tile" (match screens), character templates from
// "prefab_avatar_doll", sprites from "atlas/<name>" and "background/<name>" under the bundle root; names
// are lower-cased, and names from data holding a path separator or ".." are refused with a log line.
// Scene fields: "TempRoleImage", "TempHeadImage", "TempConsumableImages", "TempRoleNameImages" (lists of
// sprite names, e.g. "atlas/sundry/Icon_Coin"), "TileIconTheme", "IsDisableDailyReward".
class ResourceManager final : public SingletonObject<ResourceManager>
{
public:
    using PrefabCallback = AssetBundleManager::PrefabCallback;
    using SpritesCallback = AssetBundleManager::SpritesCallback;

    // Talker portraits and small heads, consumable icons and role-name plates; looked up by exact sprite name.
    std::vector<std::shared_ptr<orbis::Sprite>> TempRoleImage;
    std::vector<std::shared_ptr<orbis::Sprite>> TempHeadImage;
    std::vector<std::shared_ptr<orbis::Sprite>> TempConsumableImages;
    std::vector<std::shared_ptr<orbis::Sprite>> TempRoleNameImages;
    // 2 selects the second tile picture set of the board, anything else the first.
    int TileIconTheme = 1;
    // Hides the daily-reward button of the story screen.
    bool IsDisableDailyReward = false;

    // Initialises the bundle cache and opens the fonts, character and shared-atlas bundles for good.
    void Initialize();
    bool IsInitialized() const { return m_IsInitialized; }

    // Delivers a panel template (not an instance) of the bundle the type names; never calls back when the
    // bundle is missing. Adds one idle frame after delivery.
    orbis::Routine LoadUIPrefab_Co(std::string assetName, UIDefine::UIType type, PrefabCallback onLoaded);
    // Delivers a character template from "prefab_avatar_doll".
    orbis::Routine LoadDoll_Co(std::string assetName, PrefabCallback onLoaded);
    // Delivers every sprite of the atlas (isAtlas) or background bundle of that name, in bundle order.
    orbis::Routine LoadImage_Co(std::string assetName, bool isAtlas, SpritesCallback onLoaded);
    // Puts a talker's portrait (isHead false) or small head (true) into the image; without a match the
    // image is left as it is and the routine ends after one frame.
    orbis::Routine LaodTalkerImageOrHead(bool isHead, std::string talkerName, orbis::Ref<orbis::UIImage> image);
    // Puts the consumable icon of that name into the image at its native size, scaled 1.5.
    void LaodConsumableImage(const std::string& talkerName, orbis::UIImage& image) const;
    // The first consumable icon of that name, or none.
    std::shared_ptr<orbis::Sprite> LoadSpriteByName(const std::string& talkerName) const;
    // Destroys a scene object; nothing for none.
    void Release(orbis::SceneObject* obj) const;
    // Lets go of a loaded asset.
    template <class T>
    void Release(std::shared_ptr<T>& asset) const
    {
        asset.reset();
    }

    // The bundle file of a panel type ("" for an unknown type), of the characters, of an atlas or background.
    static std::string UIBundlePath(UIDefine::UIType type);
    static std::string DollBundlePath();
    static std::string ImageBundlePath(const std::string& lowerName, bool isAtlas);

    void ReadFields(orbis::FieldReader& fields) override;

private:
    static std::shared_ptr<orbis::Sprite> FindByName(const std::vector<std::shared_ptr<orbis::Sprite>>& list,
                                                     const std::string& name);
    bool m_IsInitialized = false;
};

} // namespace vorta
