/*
 * Turns source folders into zip bundles. CollectEntries reads a folder into memory and draws its
 * SVG files as PNGs, and WriteArchive writes such a list through a temporary file. Build joins
 * those two steps; BuildAtlas puts packing between them, moving small enough pictures onto shared
 * pages and adding a JSON index to each bundle that gave pictures. Sorted names and a fixed time
 * stamp keep file order and clock time out of the result. Helpers return false with a reason,
 * which ends up in the result's Error.
 */
#include "engine/assets/BundleBuilder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>
#include <zip.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AtlasPacker.h"
#include "engine/render/Image.h"

namespace orbis
{

namespace
{
namespace fs = std::filesystem;

// Every entry gets this time stamp (1980-01-01 00:00 UTC, the zip format's first day).
constexpr time_t FIXED_ENTRY_TIME = 315532800;
constexpr std::string_view SVG_EXTENSION = ".svg";
constexpr std::string_view SVG_SIZE_SUFFIX = ".svg.json";

struct SurfaceDeleter
{
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// An SDL stream that appends to a string (for saving PNGs into memory).
struct StringSink
{
    // Borrowed: the string and this sink must both outlive the SDL stream that points at them.
    std::string* Out;
    Sint64 Position = 0;

    static StringSink& Of(SDL_RWops* rw) { return *static_cast<StringSink*>(rw->hidden.unknown.data1); }
    static Sint64 Size(SDL_RWops* rw) { return static_cast<Sint64>(Of(rw).Out->size()); }
    static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence)
    {
        StringSink& s = Of(rw);
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s.Position : static_cast<Sint64>(s.Out->size());
        if (base + offset < 0)
        {
            return -1;
        }
        // A position beyond the end is accepted; the string grows at the next write, with zero
        // bytes filling the gap.
        s.Position = base + offset;
        return s.Position;
    }
    // The stream is for writing, so a read reports that no objects were read.
    static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t count)
    {
        StringSink& s = Of(rw);
        const size_t bytes = size * count;
        const auto at = static_cast<size_t>(s.Position);
        // Writing before the end overwrites in place and grows the string just as far as needed: 4
        // bytes at position 8 of a 10-byte string make it 12 bytes long.
        if (s.Out->size() < at + bytes)
        {
            s.Out->resize(at + bytes);
        }
        std::copy_n(static_cast<const char*>(data), bytes, s.Out->begin() + static_cast<std::ptrdiff_t>(at));
        s.Position += static_cast<Sint64>(bytes);
        // SDL expects the number of objects written here, not the number of bytes.
        return count;
    }
    static int Close(SDL_RWops* rw)
    {
        // Frees the SDL stream structure alone; the sink is a local variable of SurfaceToPng.
        SDL_FreeRW(rw);
        return 0;
    }
};

bool ReadWholeFile(const fs::path& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    // An empty file counts as read: copying nothing sets the fail flag on text, not on in, and out
    // becomes an empty string.
    return !in.bad();
}

std::string Lower(const std::string& text) { return AssetBundle::ToLower(text); }

bool EndsWithLower(const std::string& name, std::string_view suffix)
{
    std::string lower = Lower(name);
    // The name must be longer than the suffix, so a file called just ".svg" does not match.
    return lower.size() > suffix.size() && lower.ends_with(suffix);
}

// Reads "<name>.svg.json"; false with the reason when it is there but broken.
bool ReadSvgSize(const fs::path& sizeFile, int& width, int& height, std::string& error)
{
    // Zero stands for a side with no requested size. It stays when the size file or one of its
    // keys is absent, and is handed on to the SVG loader.
    width = 0;
    height = 0;
    std::error_code ec;
    if (!fs::exists(sizeFile, ec))
    {
        return true;
    }
    std::string text;
    if (!ReadWholeFile(sizeFile, text))
    {
        error = "cannot read '" + sizeFile.string() + "'";
        return false;
    }
    // With exceptions turned off, broken JSON comes back as a discarded value that the next test
    // catches.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
    {
        error = "'" + sizeFile.string() + "' is not a JSON object";
        return false;
    }
    for (auto [key, out] : {std::pair{"width", &width}, std::pair{"height", &height}})
    {
        auto it = doc.find(key);
        if (it == doc.end())
        {
            continue;
        }
        // The type test must come first, because get throws on a value such as a string. A number
        // written as 64.0 is a floating-point value in this library and is refused as well.
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 16384)
        {
            error = "'" + sizeFile.string() + "': '" + key + "' is not a whole number of pixels (0..16384)";
            return false;
        }
        *out = it->get<int>();
    }
    return true;
}

// One file of a future bundle, held in memory. Compress is false for data that is already
// compressed, such as PNG, where deflating again would cost time for little gain.
struct PendingEntry
{
    std::string Name;
    std::string Bytes;
    bool Compress = true;
};
} // namespace

namespace
{
// Writes a surface as PNG bytes; false with the reason in error.
bool SurfaceToPng(SDL_Surface* surface, std::string& png, std::string& error)
{
    png.clear();
    // The sink can live on the stack because the stream is closed before this function returns.
    StringSink sink{&png};
    SDL_RWops* out = SDL_AllocRW();
    if (out == nullptr)
    {
        error = SDL_GetError();
        return false;
    }
    out->type = SDL_RWOPS_UNKNOWN;
    out->hidden.unknown.data1 = &sink;
    out->size = &StringSink::Size;
    out->seek = &StringSink::Seek;
    out->read = &StringSink::Read;
    out->write = &StringSink::Write;
    out->close = &StringSink::Close;
    // The last argument makes SDL_image close the stream, on failure too, which runs
    // StringSink::Close. Freeing it here as well would be a double free.
    if (IMG_SavePNG_RW(surface, out, 1) != 0 || png.empty())
    {
        error = std::string("the PNG cannot be written (") + IMG_GetError() + ")";
        return false;
    }
    return true;
}

bool ImageToPng(const Image& image, std::string& png, std::string& error)
{
    // The surface uses the image's pixels without copying them, so the image must outlive it, and
    // freeing the surface leaves them alone. The const_cast is needed because SDL takes a
    // non-const pointer; saving just reads the pixels.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.Data()), image.Width(), image.Height(), 32, image.Pitch(), SDL_PIXELFORMAT_RGBA32));
    if (!surface)
    {
        error = SDL_GetError();
        return false;
    }
    return SurfaceToPng(surface.get(), png, error);
}
} // namespace

bool BundleBuilder::RasteriseSvg(const std::string& svg, int width, int height, std::string& png, std::string& error)
{
    // Text without an svg element is refused here: SDL_image's SVG reader leaks what it parsed of it.
    if (svg.find("<svg") == std::string::npos)
    {
        error = "the SVG cannot be drawn (it holds no <svg> element)";
        return false;
    }
    // The stream reads straight from svg's memory, so the string must stay unchanged until the
    // stream is closed.
    SDL_RWops* in = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (in == nullptr)
    {
        error = SDL_GetError();
        return false;
    }
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(IMG_LoadSizedSVG_RW(in, width, height));
    // The sized SVG loader does not close the stream itself, so it is closed here before the
    // result is checked, which covers both outcomes.
    SDL_RWclose(in);
    if (!surface || surface->w <= 0 || surface->h <= 0)
    {
        error = std::string("the SVG cannot be drawn (") + (surface ? "it has no size" : IMG_GetError()) + ")";
        return false;
    }
    return SurfaceToPng(surface.get(), png, error);
}

namespace
{
// The entries of a bundle from its source folder, in name order; false with the reason in result.Error.
bool CollectEntries(const std::string& sourceFolder, std::vector<PendingEntry>& entries, BundleBuildResult& result)
{
    entries.clear();
    std::error_code ec;
    if (!fs::is_directory(sourceFolder, ec))
    {
        result.Error = "no bundle source folder '" + sourceFolder + "'";
        return false;
    }
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(sourceFolder, ec))
    {
        const std::string name = item.path().filename().string();
        // Subfolders are not searched, and names starting with a dot are skipped.
        if (item.is_regular_file() && !name.starts_with("."))
        {
            files.push_back(item.path());
        }
    }
    // Directory order is unspecified; sorting also makes the first file reported as faulty the
    // same from run to run.
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files)
    {
        const std::string name = file.filename().string();
        if (EndsWithLower(name, SVG_SIZE_SUFFIX))
        {
            continue; // read with its SVG
        }
        std::string bytes;
        if (!ReadWholeFile(file, bytes))
        {
            result.Error = "cannot read '" + file.string() + "'";
            return false;
        }
        if (EndsWithLower(name, SVG_EXTENSION))
        {
            int width = 0;
            int height = 0;
            // The size file's name is the full SVG name with an ending added: "icon.svg" looks for
            // "icon.svg.json".
            fs::path sizeFile = file;
            sizeFile += ".json";
            std::string error;
            if (!ReadSvgSize(sizeFile, width, height, error))
            {
                result.Error = error;
                return false;
            }
            std::string png;
            if (!BundleBuilder::RasteriseSvg(bytes, width, height, png, error))
            {
                result.Error = "'" + file.string() + "': " + error;
                return false;
            }
            // The entry changes its ending, so "icon.svg" becomes "icon.png". An "icon.png" in the
            // same folder then clashes with it and is caught by the duplicate check below.
            entries.push_back({file.stem().string() + ".png", std::move(png), false});
            continue;
        }
        const bool alreadyCompressed = AssetBundle::KindOf(name) == BundleAssetKind::Sprite;
        entries.push_back({name, std::move(bytes), !alreadyCompressed});
    }
    // A second sort is needed because drawn SVGs changed their names: "a.skin" sorts before
    // "a.svg", but after "a.png".
    std::sort(entries.begin(), entries.end(), [](const PendingEntry& a, const PendingEntry& b) { return a.Name < b.Name; });
    // Maps the lower-case name to the name as written, so the error can show both spellings, such
    // as "Icon.png" and "icon.png".
    std::map<std::string, std::string> seen;
    for (const auto& entry : entries)
    {
        auto [it, added] = seen.emplace(Lower(entry.Name), entry.Name);
        if (!added)
        {
            result.Error = "'" + it->second + "' and '" + entry.Name + "' in '" + sourceFolder +
                           "' give the same bundle entry (names are looked up in lower case)";
            return false;
        }
    }
    // A folder with nothing but SVG size files, dot files or subfolders also ends here.
    if (entries.empty())
    {
        result.Error = "'" + sourceFolder + "' holds nothing to put into a bundle";
        return false;
    }
    return true;
}

// Writes the entries into the bundle file at output; false with the reason in result.Error.
bool WriteArchive(const std::vector<PendingEntry>& entries, const std::string& output, BundleBuildResult& result)
{
    std::error_code ec;
    const fs::path target(output);
    if (target.has_parent_path())
    {
        fs::create_directories(target.parent_path(), ec);
        if (ec)
        {
            result.Error = "cannot create '" + target.parent_path().string() + "': " + ec.message();
            return false;
        }
    }
    // The temporary file sits beside the target, so the final rename stays within one folder and
    // an existing bundle is not touched until the new one is complete. The process id keeps two
    // builders running at once from sharing a temporary file.
    const std::string temporary = output + ".tmp" + std::to_string(::getpid());
    int code = 0;
    zip* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr)
    {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, code);
        result.Error = "cannot create '" + temporary + "': " + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return false;
    }
    for (const auto& entry : entries)
    {
        // The bytes stay alive in entries until the archive is closed.
        zip_source_t* source = zip_source_buffer(archive, entry.Bytes.data(), entry.Bytes.size(), 0);
        // On success the archive takes ownership of the source. On failure it stays with the
        // caller, which is why the error path frees it.
        zip_int64_t index = source != nullptr ? zip_file_add(archive, entry.Name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0)
        {
            if (source != nullptr)
            {
                zip_source_free(source);
            }
            result.Error = "cannot add '" + entry.Name + "': " + zip_strerror(archive);
            zip_discard(archive);
            fs::remove(temporary, ec);
            return false;
        }
        const auto i = static_cast<zip_uint64_t>(index);
        // The final 0 selects the default compression level.
        zip_set_file_compression(archive, i, entry.Compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        zip_file_set_mtime(archive, i, FIXED_ENTRY_TIME, 0);
        result.Entries.push_back(entry.Name);
    }
    // The library reads the buffers and writes the file here, so most write errors show up at this
    // point. A failed close leaves the archive open, and zip_discard must still release it.
    if (zip_close(archive) != 0)
    {
        result.Error = "cannot write '" + temporary + "': " + zip_strerror(archive);
        zip_discard(archive);
        fs::remove(temporary, ec);
        result.Entries.clear();
        return false;
    }
    fs::rename(temporary, output, ec);
    if (ec)
    {
        // The message is built before the removal below, which reuses ec and would overwrite the
        // reason.
        result.Error = "cannot move the bundle into place at '" + output + "': " + ec.message();
        fs::remove(temporary, ec);
        result.Entries.clear();
        return false;
    }
    return true;
}
} // namespace


BundleBuildResult BundleBuilder::Build(const std::string& sourceFolder, const std::string& output)
{
    BundleBuildResult result;
    std::vector<PendingEntry> entries;
    // The second call runs only if the first succeeds, so a source folder with an error leaves the
    // output untouched.
    result.Ok = CollectEntries(sourceFolder, entries, result) && WriteArchive(entries, output, result);
    return result;
}

BundleBuildResult BundleBuilder::BuildPacked(const std::string& sourceFolder, const std::string& output)
{
    // The empty page bundle name makes BuildAtlas store the pages in the bundle itself.
    return BuildAtlas({BundleSource{sourceFolder, output}}, {});
}

BundleBuildResult BundleBuilder::BuildAtlas(const std::vector<BundleSource>& bundles, const std::string& pageBundle)
{
    BundleBuildResult result;
    if (bundles.empty())
    {
        result.Error = "an atlas needs at least one bundle";
        return result;
    }
    const bool shared = !pageBundle.empty();
    if (!shared && bundles.size() != 1)
    {
        result.Error = "pages of several bundles need a page bundle to live in";
        return result;
    }
    const std::string pageBundleName = shared ? fs::path(pageBundle).filename().string() : std::string();
    for (const BundleSource& bundle : bundles)
    {
        // The index records just the page bundle's file name, so both files must share a folder.
        // The paths are compared as written: "out" and "./out" count as different.
        if (shared && fs::path(bundle.Output).parent_path() != fs::path(pageBundle).parent_path())
        {
            result.Error = "'" + bundle.Output + "' is not beside its page bundle '" + pageBundle + "'";
            return result;
        }
    }

    // Every bundle's entries, and the pictures that go onto the pages.
    struct Picture
    {
        // Position in bundles, used later to choose the index that receives this sprite.
        std::size_t Bundle;
        std::string SpriteName;
        Image Pixels;
    };
    std::vector<std::vector<PendingEntry>> contents(bundles.size());
    std::vector<Picture> pictures;
    for (std::size_t b = 0; b < bundles.size(); ++b)
    {
        if (!CollectEntries(bundles[b].Source, contents[b], result))
        {
            return result;
        }
        std::vector<PendingEntry> kept;
        for (PendingEntry& entry : contents[b])
        {
            if (AssetBundle::KindOf(entry.Name) != BundleAssetKind::Sprite)
            {
                kept.push_back(std::move(entry));
                continue;
            }
            std::optional<Image> image = Image::LoadMemory(entry.Bytes.data(), entry.Bytes.size(), entry.Name);
            if (!image)
            {
                result.Error = "'" + bundles[b].Source + "/" + entry.Name + "' is not a picture";
                return result;
            }
            if (!AtlasPacker::Packs(*image))
            {
                // A picture too large for a page stays an ordinary entry with its original bytes.
                kept.push_back(std::move(entry));
                continue;
            }
            // A sprite of its own bleeds its transparent border when decoded; on a page it must already have.
            image->BleedTransparentEdges();
            // The sprite is known by its name without the ending, so "icon.png" is indexed as
            // "icon". Its encoded bytes are dropped with the old entry list, and the decoded
            // pixels go on to the packer.
            pictures.push_back({b, fs::path(entry.Name).stem().string(), std::move(*image)});
        }
        contents[b] = std::move(kept);
    }

    std::vector<AtlasPacker::Input> inputs;
    inputs.reserve(pictures.size());
    for (const Picture& picture : pictures)
    {
        // Points into pictures, which must not grow or shrink from here until Pack returns.
        inputs.push_back({picture.SpriteName, &picture.Pixels});
    }
    AtlasPackResult packed = AtlasPacker::Pack(inputs);

    std::vector<PendingEntry> pageEntries;
    for (std::size_t p = 0; p < packed.Pages.size(); ++p)
    {
        std::string png;
        std::string error;
        if (!ImageToPng(packed.Pages[p], png, error))
        {
            result.Error = "atlas page " + std::to_string(p) + ": " + error;
            return result;
        }
        pageEntries.push_back({AtlasPageEntry(static_cast<int>(p)), std::move(png), false});
    }

    // Each bundle's index: where its sprites lie, and in which bundle the pages are.
    std::vector<nlohmann::ordered_json> indexes(bundles.size(), nlohmann::ordered_json::object());
    for (std::size_t i = 0; i < pictures.size(); ++i)
    {
        // Inputs were added in the order of pictures and Pack keeps that order, so the same index
        // fits both lists.
        const AtlasPlacement& placed = packed.Placements[i];
        nlohmann::ordered_json& index = indexes[pictures[i].Bundle];
        // The region leaves out the repeated frame: a 64 by 32 picture placed first on a page is
        // recorded as 2, 2, 64, 32.
        index["sprites"][pictures[i].SpriteName] = {{"page", AtlasPageEntry(placed.Page)},
                                                   {"region", {placed.X, placed.Y, placed.Width, placed.Height}}};
    }
    for (std::size_t b = 0; b < bundles.size(); ++b)
    {
        // A bundle that put no picture on a page gets no index and keeps its entries as collected.
        if (!indexes[b].contains("sprites"))
        {
            continue;
        }
        if (shared)
        {
            indexes[b]["pages"] = pageBundleName;
        }
        contents[b].push_back({std::string(ATLAS_INDEX_ENTRY), indexes[b].dump(1), true});
        if (!shared)
        {
            // Moving the pages out is fine because, without a page bundle, the check at the start
            // allows exactly one bundle.
            for (PendingEntry& page : pageEntries)
            {
                contents[b].push_back(std::move(page));
            }
        }
        // The index and any pages were added at the end, so name order has to be restored before
        // writing.
        std::sort(contents[b].begin(), contents[b].end(),
                  [](const PendingEntry& x, const PendingEntry& y) { return x.Name < y.Name; });
    }

    // The pages first: a bundle whose index is written never points at pages that are not there.
    if (shared)
    {
        // A result of its own keeps the page bundle's entry names out of the list returned to the
        // caller.
        BundleBuildResult pages;
        if (!WriteArchive(pageEntries, pageBundle, pages))
        {
            result.Error = pages.Error;
            return result;
        }
    }
    for (std::size_t b = 0; b < bundles.size(); ++b)
    {
        // Bundles are replaced one at a time. If one fails, those written before it stay on disk,
        // although the returned entry list is cleared.
        BundleBuildResult one;
        if (!WriteArchive(contents[b], bundles[b].Output, one))
        {
            result.Error = one.Error;
            result.Entries.clear();
            return result;
        }
        result.Entries.insert(result.Entries.end(), one.Entries.begin(), one.Entries.end());
    }
    result.Ok = true;
    return result;
}

std::string BundleBuilder::AtlasPageEntry(int page)
{
    // The index and the page entries both get their names here, so they agree. Page 0 gives the
    // prefix followed by "0.png".
    return std::string(ATLAS_PAGE_PREFIX) + std::to_string(page) + ".png";
}

} // namespace orbis
