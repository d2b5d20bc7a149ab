/*
 * Turns an archive's entry names into a list of named, typed assets and serves look-ups and loads
 * from that list. The constructor classifies the entries once, by file name alone, and adds the
 * sprites an atlas index places on pages; after that the list does not change. Loads by name
 * lower-case the name, find the asset by name and kind, and then read the entry on the calling
 * thread or hand the shared archive to an AssetBundleRequest. After Unload the loads fail with an
 * error, while the look-ups still answer from the list.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"

namespace orbis
{

namespace
{
constexpr std::string_view PREFAB_SUFFIX = ".prefab.json";
constexpr std::string_view SPRITE_SETTINGS_SUFFIX = ".sprite.json";
constexpr std::string_view PICTURE_EXTENSIONS[] = {".png", ".jpg", ".jpeg"};

// "ui/WinPanel.prefab.json" gives "WinPanel.prefab.json". The result is a view into the entry's
// text and must not outlive it.
std::string_view FileName(std::string_view entry)
{
    auto slash = entry.find_last_of('/');
    return slash == std::string_view::npos ? entry : entry.substr(slash + 1);
}

// The size must be strictly larger, so a file named just ".png" counts as a plain File and not as
// a sprite with an empty name.
bool EndsWith(const std::string& lower, std::string_view suffix)
{
    return lower.size() > suffix.size() && lower.ends_with(suffix);
}
} // namespace

// Only A to Z change; other bytes pass through, so the result does not depend on the locale and
// the length stays the same.
std::string AssetBundle::ToLower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

// The order of the tests matters: an atlas page such as ".atlas_0.png" also ends in a picture
// extension and would be taken for a sprite if the pictures were tested first.
BundleAssetKind AssetBundle::KindOf(std::string_view entry)
{
    const std::string lower = ToLower(FileName(entry));
    if (lower == ATLAS_INDEX_ENTRY)
    {
        return BundleAssetKind::AtlasIndex;
    }
    if (lower.starts_with(ATLAS_PAGE_PREFIX))
    {
        return BundleAssetKind::AtlasPage;
    }
    if (EndsWith(lower, PREFAB_SUFFIX))
    {
        return BundleAssetKind::Prefab;
    }
    if (EndsWith(lower, SPRITE_SETTINGS_SUFFIX))
    {
        return BundleAssetKind::SpriteSettings;
    }
    for (auto extension : PICTURE_EXTENSIONS)
    {
        if (EndsWith(lower, extension))
        {
            return BundleAssetKind::Sprite;
        }
    }
    return BundleAssetKind::File;
}

// "ui/Coin.png" and "Coin.sprite.json" both give "coin", which is how settings are matched to
// their sprite. Cutting by suffix length is valid because KindOf has already matched that suffix.
std::string AssetBundle::AssetNameOf(std::string_view entry)
{
    const std::string lower = ToLower(FileName(entry));
    switch (KindOf(entry))
    {
    case BundleAssetKind::Prefab:
        return lower.substr(0, lower.size() - PREFAB_SUFFIX.size());
    case BundleAssetKind::SpriteSettings:
        return lower.substr(0, lower.size() - SPRITE_SETTINGS_SUFFIX.size());
    case BundleAssetKind::Sprite:
    case BundleAssetKind::File:
    case BundleAssetKind::AtlasIndex:
    case BundleAssetKind::AtlasPage:
        break;
    }
    // A dot in first place does not start an extension, so ".notes" keeps its whole name and does
    // not become empty.
    auto dot = lower.find_last_of('.');
    return (dot == std::string::npos || dot == 0) ? lower : lower.substr(0, dot);
}

AssetBundleOpenResult AssetBundle::LoadFromFile(const std::string& path)
{
    AssetBundleOpenResult result;
    // Open fills in the status and the error text, so a failed result carries both together with a
    // null Bundle.
    std::shared_ptr<BundleArchive> archive = BundleArchive::Open(path, result.Status, result.Error);
    if (!archive)
    {
        if (result.Status == BundleOpenStatus::Corrupt)
        {
            // A missing bundle is for the caller to report; a damaged one is a broken build or install.
            Log::Warning("AssetBundle: '" + path + "' is a corrupt archive (" + result.Error + ")");
        }
        return result;
    }
    result.Bundle = std::make_shared<AssetBundle>(std::move(archive));
    return result;
}

// Members are initialised in the order the header declares them, so m_Path copies the path before
// the archive is moved out of the parameter. Swapping the two fields would read through a
// moved-from pointer.
AssetBundle::AssetBundle(std::shared_ptr<BundleArchive> archive) : m_Path(archive->GetPath()), m_Archive(std::move(archive))
{
    bool hasAtlas = false;
    for (const std::string& entry : m_Archive->GetEntries())
    {
        BundleAssetKind kind = KindOf(entry);
        std::string name = AssetNameOf(entry);
        if (kind == BundleAssetKind::SpriteSettings)
        {
            // The first settings entry of a name is kept. Settings may stand before or after their
            // sprite in the archive, since the two are matched only when a sprite is loaded.
            m_SpriteSettings.emplace(std::move(name), entry);
            continue;
        }
        if (kind == BundleAssetKind::AtlasPage)
        {
            continue;
        }
        if (kind == BundleAssetKind::AtlasIndex)
        {
            // Packed sprites join the list where the index stands among the entries: a picture
            // before it wins over a packed sprite of the same name, and a packed sprite wins over
            // a picture after it.
            ReadAtlasIndex(entry);
            hasAtlas = true;
            continue;
        }
        // Names carry neither folder nor extension, so "a/Coin.png" and "b/coin.jpg" collide and
        // the first is kept. A prefab and a sprite may share a name, because the kind is compared
        // too.
        if (Find(name, kind) != nullptr)
        {
            Log::Warning("AssetBundle '" + GetPath() + "': '" + entry + "' has the same name as an earlier entry; ignored");
            continue;
        }
        m_Assets.push_back(BundleAsset{std::move(name), entry, kind, {}, {}, {}});
    }
    if (hasAtlas)
    {
        // Packed sprites take the place their picture file had in the bundle's name order.
        const auto fileName = [](const BundleAsset& asset) {
            return asset.PageRegion ? asset.SpriteName + ".png" : std::string(FileName(asset.Entry));
        };
        // The comparison is by bytes and respects case, so "Zebra.png" comes before "apple.png";
        // equal file names keep their relative order. A bundle without an atlas index keeps the
        // archive's own order.
        std::stable_sort(m_Assets.begin(), m_Assets.end(),
                         [&fileName](const BundleAsset& a, const BundleAsset& b) { return fileName(a) < fileName(b); });
    }
}

AssetBundle::~AssetBundle() = default;

// A fault in the index as a whole is logged and adds no sprites; a fault in one sprite skips just
// that one. The bundle opens in either case.
void AssetBundle::ReadAtlasIndex(const std::string& entry)
{
    const std::string where = "AssetBundle '" + GetPath() + "': " + entry;
    std::string error;
    std::optional<std::string> text = m_Archive->Read(entry, error);
    if (!text)
    {
        Log::Error(where + " cannot be read (" + error + "); the packed sprites are left out");
        return;
    }
    // With exceptions turned off, bad text comes back as a discarded value. The object and
    // contains tests must come before index["sprites"], because operator[] on a non-const value
    // inserts a missing key and throws on a value that cannot hold keys.
    nlohmann::json index = nlohmann::json::parse(*text, nullptr, false);
    if (index.is_discarded() || !index.is_object() || !index.contains("sprites") || !index["sprites"].is_object())
    {
        Log::Error(where + " is not an atlas index ({\"sprites\": {...}}); the packed sprites are left out");
        return;
    }
    std::string pageBundle;
    if (auto pages = index.find("pages"); pages != index.end())
    {
        // A value that is not a string becomes an empty name, which the next test refuses.
        const std::string file = pages->is_string() ? pages->get<std::string>() : std::string();
        // The page bundle is a file beside this one, never a path elsewhere.
        if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos || file == "..")
        {
            Log::Error(where + ": 'pages' must name a bundle file beside this one; the packed sprites are left out");
            return;
        }
        // For a bundle data/ui.zip whose index says "art.zip", the page bundle is art.zip in the
        // folder data, whatever the working directory holds under that name.
        const std::filesystem::path folder = std::filesystem::path(GetPath()).parent_path();
        pageBundle = (folder / file).string();
    }
    for (const auto& [spriteName, place] : index["sprites"].items())
    {
        // The page only has to be named like an atlas page. Whether that entry exists is not
        // tested here; the page is fetched when the sprite is decoded.
        const bool pageOk = place.is_object() && place.contains("page") && place["page"].is_string() &&
                            KindOf(place["page"].get<std::string>()) == BundleAssetKind::AtlasPage;
        const bool regionOk = place.is_object() && place.contains("region") && place["region"].is_array() &&
                              place["region"].size() == 4 &&
                              std::all_of(place["region"].begin(), place["region"].end(),
                                          [](const nlohmann::json& v) { return v.is_number() && v.get<double>() >= 0; });
        // The size is read only after regionOk has established four non-negative numbers. [0, 0,
        // 64, 32] passes, while [0, 0, 64, 0] is left out. Whether the region fits its page is
        // tested in DecodeSprite, where the page's size is known.
        if (!pageOk || !regionOk || place["region"][2].get<double>() <= 0 || place["region"][3].get<double>() <= 0)
        {
            Log::Error(where + ": sprite '" + spriteName +
                       "' needs a \"page\" and a \"region\" of 4 numbers with a positive size; left out");
            continue;
        }
        // The key is used whole, with no folder or extension removed: "Coin" is found as "coin",
        // but "Coin.png" would be found only as "coin.png".
        std::string name = ToLower(spriteName);
        if (Find(name, BundleAssetKind::Sprite) != nullptr)
        {
            Log::Warning(where + ": sprite '" + spriteName + "' has the same name as an earlier entry; ignored");
            continue;
        }
        const auto& r = place["region"];
        BundleAsset asset{std::move(name), place["page"].get<std::string>(), BundleAssetKind::Sprite, pageBundle, spriteName,
                          Rect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()}};
        m_Assets.push_back(std::move(asset));
    }
}

// Compares exactly, so callers pass a name that is already lower-cased. The pointer refers into
// m_Assets, which grows only during construction.
const BundleAsset* AssetBundle::Find(std::string_view name, BundleAssetKind kind) const
{
    for (const auto& asset : m_Assets)
    {
        if (asset.Kind == kind && asset.Name == name)
        {
            return &asset;
        }
    }
    return nullptr;
}

bool AssetBundle::Contains(std::string_view name) const
{
    const std::string lower = ToLower(name);
    return std::any_of(m_Assets.begin(), m_Assets.end(), [&lower](const BundleAsset& a) { return a.Name == lower; });
}

bool AssetBundle::Contains(std::string_view name, BundleAssetKind kind) const
{
    return Find(ToLower(name), kind) != nullptr;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const
{
    std::vector<std::string> names;
    names.reserve(m_Assets.size());
    for (const auto& asset : m_Assets)
    {
        names.push_back(asset.Name);
    }
    return names;
}

std::unique_ptr<AssetBundleRequest> AssetBundle::LoadPrefabAsync(std::string_view name) const
{
    if (!m_Loaded)
    {
        return AssetBundleRequest::Failed(std::string(name), "bundle '" + GetPath() + "' was unloaded");
    }
    const BundleAsset* asset = Find(ToLower(name), BundleAssetKind::Prefab);
    if (asset == nullptr)
    {
        return AssetBundleRequest::Failed(std::string(name),
                                          "bundle '" + GetPath() + "' has no prefab '" + std::string(name) + "'");
    }
    // The request gets its own reference to the archive and a copy of the entry name, so it can
    // finish after this bundle is unloaded or destroyed.
    return AssetBundleRequest::StartPrefab(m_Archive, asset->Entry, std::string(name));
}

std::shared_ptr<const PrefabAsset> AssetBundle::LoadPrefab(std::string_view name, std::string& error) const
{
    if (!m_Loaded)
    {
        error = "bundle '" + GetPath() + "' was unloaded";
        return nullptr;
    }
    const BundleAsset* asset = Find(ToLower(name), BundleAssetKind::Prefab);
    if (asset == nullptr)
    {
        error = "bundle '" + GetPath() + "' has no prefab '" + std::string(name) + "'";
        return nullptr;
    }
    std::optional<std::string> text = m_Archive->Read(asset->Entry, error);
    if (!text)
    {
        return nullptr;
    }
    // Runs on the raw text before parsing because it can say what is wrong, whereas a discarded
    // parse result carries no reason.
    if (auto fault = Json::FindUnreadable(*text))
    {
        error = "prefab '" + std::string(name) + "' (" + asset->Entry + ") is not readable: " + *fault;
        return nullptr;
    }
    // ordered_json keeps object members in the order of the text; plain json would sort them by
    // key.
    auto tree = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (tree.is_discarded() || !tree.is_object())
    {
        error = "prefab '" + std::string(name) + "' (" + asset->Entry + ") is not a JSON object";
        return nullptr;
    }
    return std::make_shared<const PrefabAsset>(std::string(name), GetPath(), std::move(tree));
}

std::unique_ptr<AssetBundleRequest> AssetBundle::LoadAllSpritesAsync() const
{
    if (!m_Loaded)
    {
        return AssetBundleRequest::Failed({}, "bundle '" + GetPath() + "' was unloaded");
    }
    std::vector<AssetBundleRequest::SpriteEntry> entries;
    for (const auto& asset : m_Assets)
    {
        if (asset.Kind != BundleAssetKind::Sprite)
        {
            continue;
        }
        auto settings = m_SpriteSettings.find(asset.Name);
        // An empty settings string tells DecodeSprite there are none. The match is by asset name,
        // so settings apply to packed sprites as well as to separate pictures.
        entries.push_back({asset.Entry, settings != m_SpriteSettings.end() ? settings->second : std::string(),
                           asset.PageBundle, asset.SpriteName, asset.PageRegion});
    }
    return AssetBundleRequest::StartSprites(m_Archive, std::move(entries));
}

std::shared_ptr<Sprite> AssetBundle::LoadSprite(std::string_view name, std::string& error) const
{
    if (!m_Loaded)
    {
        error = "bundle '" + GetPath() + "' was unloaded";
        return nullptr;
    }
    const std::string lower = ToLower(name);
    const BundleAsset* asset = Find(lower, BundleAssetKind::Sprite);
    if (asset == nullptr)
    {
        error = "bundle '" + GetPath() + "' has no sprite '" + std::string(name) + "'";
        return nullptr;
    }
    auto settings = m_SpriteSettings.find(lower);
    AssetBundleRequest::SpriteEntry entry{asset->Entry, settings != m_SpriteSettings.end() ? settings->second : std::string(),
                                          asset->PageBundle, asset->SpriteName, asset->PageRegion};
    // This is the decoder the worker uses for whole bundles. It logs the details of a failure
    // itself, so the error here names just the sprite and the bundle.
    auto sprite = AssetBundleRequest::DecodeSprite(*m_Archive, entry);
    if (!sprite)
    {
        error = "sprite '" + std::string(name) + "' of bundle '" + GetPath() + "' cannot be decoded";
    }
    return sprite;
}

std::optional<std::string> AssetBundle::ReadFile(std::string_view name, std::string& error) const
{
    if (!m_Loaded)
    {
        error = "bundle '" + GetPath() + "' was unloaded";
        return std::nullopt;
    }
    // Only the kind File is searched, so the bytes of a prefab or a picture cannot be fetched this
    // way even when the name matches.
    const BundleAsset* asset = Find(ToLower(name), BundleAssetKind::File);
    if (asset == nullptr)
    {
        error = "bundle '" + GetPath() + "' has no file '" + std::string(name) + "'";
        return std::nullopt;
    }
    return m_Archive->Read(asset->Entry, error);
}

void AssetBundle::Unload()
{
    // Loads already running hold the archive; it closes when the last of them is done.
    m_Loaded = false;
    // m_Archive is null from here on, so each load has to test m_Loaded before touching it. m_Path
    // is a separate copy, which lets the error messages still name the bundle.
    m_Archive.reset();
}

} // namespace orbis
