/*
 * Loads prefabs and sprites on the asset worker while the main thread polls for the result. The
 * request and its job share one State: the job writes the result and then sets Done, and the
 * getters for results and errors give nothing until they see Done. The job holds its own reference
 * to the State, so a request may be destroyed while its load is running. DecodeSprite does the
 * work for one sprite and also serves callers that load on their own thread.
 */
#include "engine/assets/AssetBundleRequest.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetWorker.h"
#include "engine/assets/AtlasPages.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/assets/SpriteSettings.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace orbis
{

// The result fields are not atomic: they belong to the worker until Done is set. AssetName and
// BundlePath are filled in before the job is posted and stay unchanged, so both threads may read
// them at any time.
struct AssetBundleRequest::State
{
    std::string AssetName;
    std::string BundlePath;
    std::atomic<bool> Done{false};
    std::atomic<bool> Cancelled{false};
    std::atomic<int> Finished{0};
    int Total = 1;
    // Written by the worker before Done is set, read by the main thread after.
    std::string Error;
    std::shared_ptr<const PrefabAsset> Prefab;
    std::vector<std::shared_ptr<Sprite>> Sprites;
};

namespace
{
// "WinPanel" for "ui/WinPanel.prefab.json", "Coin" for "Coin.png": the name the file gives.
std::string DisplayName(const std::string& entry, std::string_view suffix)
{
    // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole entry is
    // kept.
    std::string name = entry.substr(entry.find_last_of('/') + 1);
    // The suffix is cut by its length without being compared, so the caller must pass one the
    // entry is known to end with, in any case.
    if (!suffix.empty() && name.size() >= suffix.size())
    {
        return name.substr(0, name.size() - suffix.size());
    }
    auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
} // namespace

AssetBundleRequest::AssetBundleRequest(std::shared_ptr<State> state) : m_State(std::move(state)) {}

AssetBundleRequest::~AssetBundleRequest()
{
    if (m_State)
    {
        // This asks the job to stop but does not wait for it; a running job ends on its own
        // reference to the State.
        m_State->Cancelled = true;
    }
}

// Gives a request that is done from the start, so the caller polls it like any other and finds the
// reason in GetError.
std::unique_ptr<AssetBundleRequest> AssetBundleRequest::Failed(std::string assetName, std::string error)
{
    auto state = std::make_shared<State>();
    state->AssetName = std::move(assetName);
    state->Error = std::move(error);
    state->Finished = state->Total;
    state->Done.store(true, std::memory_order_release);
    return std::make_unique<AssetBundleRequest>(state);
}

std::unique_ptr<AssetBundleRequest> AssetBundleRequest::StartPrefab(std::shared_ptr<BundleArchive> archive,
                                                                    std::string entry, std::string assetName)
{
    auto state = std::make_shared<State>();
    state->AssetName = std::move(assetName);
    // The path has to be read before the archive is moved into the job below.
    state->BundlePath = archive->GetPath();
    AssetWorker::Instance().Post([state, archive = std::move(archive), entry = std::move(entry)] {
        if (!state->Cancelled)
        {
            std::string error;
            std::optional<std::string> text = archive->Read(entry, error);
            if (!text)
            {
                state->Error = "prefab '" + state->AssetName + "' cannot be read: " + error;
            }
            else
            {
                // Text that FindUnreadable rejects becomes a discarded value, the same as the
                // parser returns for bad syntax, so one test below handles both.
                auto tree = Json::FindUnreadable(*text) ? nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded)
                                                        : nlohmann::ordered_json::parse(*text, nullptr, false);
                if (tree.is_discarded() || !tree.is_object())
                {
                    state->Error = "prefab '" + state->AssetName + "' (" + entry + ") is not a JSON object";
                }
                else
                {
                    state->Prefab = std::make_shared<const PrefabAsset>(DisplayName(entry, ".prefab.json"),
                                                                        state->BundlePath, std::move(tree));
                }
            }
        }
        // Reached after success, failure and cancellation alike, so a poller is not left waiting.
        // Done must be stored last: its release order makes the earlier writes visible to a thread
        // that sees it set.
        state->Finished = state->Total;
        state->Done.store(true, std::memory_order_release);
    });
    return std::make_unique<AssetBundleRequest>(state);
}

std::unique_ptr<AssetBundleRequest> AssetBundleRequest::StartSprites(std::shared_ptr<BundleArchive> archive,
                                                                     std::vector<SpriteEntry> entries)
{
    auto state = std::make_shared<State>();
    state->BundlePath = archive->GetPath();
    // An empty list counts as one step, which keeps Progress from dividing by zero. The size is
    // taken here because the entries are moved into the job next.
    state->Total = std::max(1, static_cast<int>(entries.size()));
    AssetWorker::Instance().Post([state, archive = std::move(archive), entries = std::move(entries)] {
        for (const auto& item : entries)
        {
            // Tested between sprites, so a cancelled load still completes the sprite it is working
            // on.
            if (state->Cancelled)
            {
                break;
            }
            // A sprite that could not be made is skipped but still counted as finished. GetSprites
            // may therefore return fewer sprites than there were entries, with GetError empty.
            if (auto sprite = DecodeSprite(*archive, item))
            {
                state->Sprites.push_back(std::move(sprite));
            }
            state->Finished.fetch_add(1);
        }
        state->Finished = state->Total;
        state->Done.store(true, std::memory_order_release);
    });
    return std::make_unique<AssetBundleRequest>(state);
}

// Fetches the texture, reads the settings, then cuts the sprite. Without a texture the result is
// nullptr; unreadable settings only log a warning and leave the default settings in use.
std::shared_ptr<Sprite> AssetBundleRequest::DecodeSprite(BundleArchive& archive, const SpriteEntry& item)
{
    const std::string& bundle = archive.GetPath();
    const bool packed = item.PageRegion.has_value();
    const std::string name = packed ? item.SpriteName : DisplayName(item.Entry, {});
    std::string error;
    std::shared_ptr<Texture> texture;
    if (packed)
    {
        texture = AtlasPages::Get(archive, item.PageBundle, item.Entry, error);
        if (!texture)
        {
            Log::Error("AssetBundle '" + bundle + "': sprite '" + name + "': " + error + "; left out");
            return nullptr;
        }
    }
    else
    {
        std::optional<std::string> bytes = archive.Read(item.Entry, error);
        if (!bytes)
        {
            Log::Error("AssetBundle '" + bundle + "': sprite '" + name + "' cannot be read (" + error + "); left out");
            return nullptr;
        }
        texture = Texture::LoadMemory(std::vector<std::uint8_t>(bytes->begin(), bytes->end()), name);
        if (!texture)
        {
            Log::Error("AssetBundle '" + bundle + "': sprite '" + name + "' is not a picture; left out");
            return nullptr;
        }
    }
    SpriteSettings settings;
    std::string warning;
    if (!item.SettingsEntry.empty())
    {
        std::optional<std::string> text = archive.Read(item.SettingsEntry, error);
        if (text)
            settings = SpriteSettings::Parse(*text, warning);
        else
            warning = error;
        if (!warning.empty())
            Log::Warning("AssetBundle '" + bundle + "': " + item.SettingsEntry + ": " + warning);
    }
    const Rect area = packed ? *item.PageRegion
                             : Rect{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    // On a page 256 pixels wide, a region with x 200 and width 64 reaches 264 and is refused; one
    // ending exactly at 256 passes. Negative positions were already dropped when the index was
    // read.
    if (packed && (area.XMax() > static_cast<float>(texture->Width()) || area.YMax() > static_cast<float>(texture->Height())))
    {
        Log::Error("AssetBundle '" + bundle + "': sprite '" + name + "' lies outside its atlas page '" + item.Entry +
                   "'; left out");
        return nullptr;
    }
    // The texture is moved away here, so anything that needs its size has to come earlier.
    auto sprite = settings.MakeSprite(std::move(texture), area, name, warning);
    if (!warning.empty())
    {
        Log::Warning("AssetBundle '" + bundle + "': " + item.SettingsEntry + ": " + warning);
    }
    return sprite;
}

// The acquire load pairs with the release store at the end of each job; once it returns true, the
// other State fields may be read.
bool AssetBundleRequest::IsDone() const { return m_State->Done.load(std::memory_order_acquire); }

float AssetBundleRequest::Progress() const
{
    if (IsDone())
    {
        return 1.0f;
    }
    // With 1 of 4 sprites finished this gives 0.25. It can reach 1 just before Done is set, so use
    // IsDone to tell whether results are ready.
    return std::min(1.0f, static_cast<float>(m_State->Finished.load()) / static_cast<float>(m_State->Total));
}

const std::string& AssetBundleRequest::GetAssetName() const { return m_State->AssetName; }

// Empty while the load runs as well as after success, so an empty text means success only once
// IsDone is true.
std::string AssetBundleRequest::GetError() const { return IsDone() ? m_State->Error : std::string(); }

std::shared_ptr<const PrefabAsset> AssetBundleRequest::GetPrefab() const
{
    return IsDone() ? m_State->Prefab : nullptr;
}

std::vector<std::shared_ptr<Sprite>> AssetBundleRequest::GetSprites() const
{
    // The vector is copied on each call, but the sprites in it are shared with the State.
    return IsDone() ? m_State->Sprites : std::vector<std::shared_ptr<Sprite>>{};
}

} // namespace orbis
