#include "engine/assets/AtlasPages.h"

#include <map>
#include <mutex>
#include <vector>

#include "engine/assets/BundleArchive.h"
#include "engine/render/Texture.h"

namespace orbis
{

namespace
{
struct PageCache
{
    // Guards Pages through opening, reading and decoding too, so a load of one page also holds up
    // requests for others.
    std::mutex Mutex;
    std::map<std::string, std::weak_ptr<Texture>> Pages;
};

PageCache& Cache()
{
    static PageCache cache;
    return cache;
}
} // namespace

std::shared_ptr<Texture> AtlasPages::Get(BundleArchive& archive, const std::string& pageBundle, const std::string& entry,
                                         std::string& error)
{
    const std::string& bundlePath = pageBundle.empty() ? archive.GetPath() : pageBundle;
    const std::string key = bundlePath + "|" + entry;
    PageCache& cache = Cache();
    {
        std::lock_guard lock(cache.Mutex);
        if (auto it = cache.Pages.find(key); it != cache.Pages.end())
        {
            if (auto texture = it->second.lock())
            {
                return texture;
            }
        }
    }
    // Decoded without the lock, so that pages of different bundles decode side by side on the asset
    // workers; the sprites of one page are decoded by one job in turn, so they find it in the cache.
    std::shared_ptr<BundleArchive> other;
    BundleArchive* source = &archive;
    if (!pageBundle.empty())
    {
        BundleOpenStatus status = BundleOpenStatus::NotFound;
        other = BundleArchive::Open(pageBundle, status, error);
        if (!other)
        {
            error = "the page bundle '" + pageBundle + "' cannot be opened (" + error + ")";
            return nullptr;
        }
        source = other.get();
    }
    std::optional<std::string> bytes = source->Read(entry, error);
    if (!bytes)
    {
        error = "atlas page '" + entry + "' of '" + bundlePath + "' cannot be read (" + error + ")";
        return nullptr;
    }
    // The bundler bled every picture's border before packing it onto the page.
    auto texture = Texture::LoadMemory(std::vector<std::uint8_t>(bytes->begin(), bytes->end()), bundlePath + "/" + entry,
                                       Texture::Edges::AlreadyBled);
    if (!texture)
    {
        error = "atlas page '" + entry + "' of '" + bundlePath + "' is not a picture";
        return nullptr;
    }
    std::lock_guard lock(cache.Mutex);
    std::erase_if(cache.Pages, [](const auto& page) { return page.second.expired(); });
    // Another job that wanted the same page at the same moment may have decoded it first: one copy is kept.
    if (auto it = cache.Pages.find(key); it != cache.Pages.end())
    {
        if (auto first = it->second.lock())
        {
            return first;
        }
    }
    cache.Pages[key] = texture;
    return texture;
}

} // namespace orbis
