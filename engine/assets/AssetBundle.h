// An asset bundle opened from its zip file: look-up by lower-cased name and asynchronous loads.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/BundleArchive.h"
#include "engine/core/Rect.h"

namespace orbis
{

class PrefabAsset;

class AssetBundle;
class AssetBundleRequest;
class Sprite;

// What an entry of a bundle is, from its file name.
enum class BundleAssetKind
{
    // "<name>.prefab.json"
    Prefab,
    // "<name>.png", "<name>.jpg"
    Sprite,
    // "<name>.sprite.json": settings of the sprite of the same name, not an asset of its own
    SpriteSettings,
    // anything else (fonts, texts), read as bytes
    File,
    // ".atlas.json": where the bundle's packed sprites lie on atlas pages, not an asset of its own
    AtlasIndex,
    // ".atlas_<n>.png": an atlas page, drawn from by the sprites the index places on it
    AtlasPage,
};

// One asset of a bundle.
struct BundleAsset
{
    // Lower-cased name without extension ("winpanel" for "WinPanel.prefab.json").
    std::string Name;
    // The archive entry it is read from.
    std::string Entry;
    BundleAssetKind Kind = BundleAssetKind::File;
    // A sprite on an atlas page (Entry is then the page): the bundle file holding the page (empty: this
    // bundle), the sprite's name as its file gave it, and its rectangle in page pixels.
    std::string PageBundle;
    std::string SpriteName;
    std::optional<Rect> PageRegion;
};

// The result of opening a bundle file: the bundle, or why there is none.
struct AssetBundleOpenResult
{
    BundleOpenStatus Status = BundleOpenStatus::NotFound;
    // What went wrong, for a log line (empty when Status is Ok).
    std::string Error;
    std::shared_ptr<AssetBundle> Bundle;
    bool Ok() const { return Status == BundleOpenStatus::Ok; }
};

// A bundle stays open until Unload. Look-ups lower-case the name, so "WinPanel" finds
// "WinPanel.prefab.json"; the loaded assets keep the names their files give them. Loads run on the
// asset worker and are polled once per frame through their request. Main thread only.
class AssetBundle final
{
public:
    // Opens the bundle file at path (synchronously).
    static AssetBundleOpenResult LoadFromFile(const std::string& path);

    explicit AssetBundle(std::shared_ptr<BundleArchive> archive);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // The file the bundle was opened from.
    const std::string& GetPath() const { return m_Path; }
    // True when the bundle has a prefab, sprite or file of that name (any case).
    bool Contains(std::string_view name) const;
    // True when it has an asset of that name and kind.
    bool Contains(std::string_view name, BundleAssetKind kind) const;
    // Every asset in bundle order (sprite settings are not assets of their own).
    const std::vector<BundleAsset>& GetAssets() const { return m_Assets; }
    std::vector<std::string> GetAllAssetNames() const;

    // Starts loading the prefab of that name. The request fails at once (done, with an error) when the
    // bundle has no such prefab or was unloaded.
    std::unique_ptr<AssetBundleRequest> LoadPrefabAsync(std::string_view name) const;
    // Starts loading every sprite of the bundle, in bundle order.
    std::unique_ptr<AssetBundleRequest> LoadAllSpritesAsync() const;
    // Loads one sprite now, on the calling thread (scene files that name a bundle sprite). nullptr
    // with the reason in error when the bundle has no such sprite; a broken picture is also logged.
    std::shared_ptr<Sprite> LoadSprite(std::string_view name, std::string& error) const;
    // A prefab read now on the calling thread (small templates needed at start-up); none with the reason.
    std::shared_ptr<const PrefabAsset> LoadPrefab(std::string_view name, std::string& error) const;
    // The bytes of a file asset (a font), read now; none with the reason in error.
    std::optional<std::string> ReadFile(std::string_view name, std::string& error) const;

    // Lets go of the file: it closes at once, or when the loads still running are done. Assets
    // already loaded stay usable; later loads fail with an error.
    void Unload();
    bool IsLoaded() const { return m_Loaded; }

    // The kind of an archive entry, and its lower-cased asset name.
    static BundleAssetKind KindOf(std::string_view entry);
    static std::string AssetNameOf(std::string_view entry);
    // ASCII lower case (bundle and asset names are ASCII).
    static std::string ToLower(std::string_view text);

private:
    const BundleAsset* Find(std::string_view name, BundleAssetKind kind) const;
    void ReadAtlasIndex(const std::string& entry);

    std::string m_Path;
    std::shared_ptr<BundleArchive> m_Archive;
    std::vector<BundleAsset> m_Assets;
    // Lower-cased sprite name -> its settings entry.
    std::unordered_map<std::string, std::string> m_SpriteSettings;
    bool m_Loaded = true;
};

} // namespace orbis
