// An asynchronous load from an asset bundle, polled once per frame until it is done.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Rect.h"

namespace orbis
{

class BundleArchive;
class PrefabAsset;
class Sprite;

// A running load. Poll IsDone once per frame (a routine: co_await orbis::Until(...) or a NextFrame
// loop); once it is done, read the result or the error. Destroying the request before it is done
// drops work not yet started. Main thread only.
class AssetBundleRequest final
{
public:
    // A sprite entry to decode and the settings entry that goes with it (may be empty). A sprite packed
    // on an atlas page names the page as its entry, the bundle file holding the page (empty: this
    // one), the sprite's own name and its rectangle on the page.
    struct SpriteEntry
    {
        std::string Entry;
        std::string SettingsEntry;
        std::string PageBundle;
        std::string SpriteName;
        std::optional<Rect> PageRegion;
    };

    // Shared between the request and the worker job.
    struct State;

    // Starts decoding a prefab entry on the asset worker.
    static std::unique_ptr<AssetBundleRequest> StartPrefab(std::shared_ptr<BundleArchive> archive, std::string entry,
                                                           std::string assetName);
    // Starts decoding sprite entries, in order, on the asset worker.
    static std::unique_ptr<AssetBundleRequest> StartSprites(std::shared_ptr<BundleArchive> archive,
                                                            std::vector<SpriteEntry> entries);
    // A request that is done at once with an error.
    static std::unique_ptr<AssetBundleRequest> Failed(std::string assetName, std::string error);

    // Reads and decodes one sprite now (any thread); nullptr with a log line when it cannot be read.
    static std::shared_ptr<Sprite> DecodeSprite(BundleArchive& archive, const SpriteEntry& entry);

    explicit AssetBundleRequest(std::shared_ptr<State> state);
    ~AssetBundleRequest();
    AssetBundleRequest(const AssetBundleRequest&) = delete;
    AssetBundleRequest& operator=(const AssetBundleRequest&) = delete;

    // True once the load finished, with a result or an error.
    bool IsDone() const;
    // 0 at the start, 1 when done.
    float Progress() const;
    // The asset asked for (the prefab's name as asked, or empty for all sprites).
    const std::string& GetAssetName() const;
    // Why the load failed (empty when it did not, or is not done).
    std::string GetError() const;
    bool HasError() const { return !GetError().empty(); }
    // The loaded prefab; nullptr before done or on failure.
    std::shared_ptr<const PrefabAsset> GetPrefab() const;
    // The loaded sprites in bundle order; empty before done. A picture that cannot be decoded is
    // logged and left out.
    std::vector<std::shared_ptr<Sprite>> GetSprites() const;

private:
    std::shared_ptr<State> m_State;
};

} // namespace orbis
