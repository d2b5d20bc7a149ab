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
        s.Position = base + offset;
        return s.Position;
    }
    static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t count)
    {
        StringSink& s = Of(rw);
        const size_t bytes = size * count;
        const auto at = static_cast<size_t>(s.Position);
        if (s.Out->size() < at + bytes)
        {
            s.Out->resize(at + bytes);
        }
        std::copy_n(static_cast<const char*>(data), bytes, s.Out->begin() + static_cast<std::ptrdiff_t>(at));
        s.Position += static_cast<Sint64>(bytes);
        return count;
    }
    static int Close(SDL_RWops* rw)
    {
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
    return !in.bad();
}

std::string Lower(const std::string& text) { return AssetBundle::ToLower(text); }

bool EndsWithLower(const std::string& name, std::string_view suffix)
{
    std::string lower = Lower(name);
    return lower.size() > suffix.size() && lower.ends_with(suffix);
}

// Reads "<name>.svg.json"; false with the reason when it is there but broken.
bool ReadSvgSize(const fs::path& sizeFile, int& width, int& height, std::string& error)
{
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
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 16384)
        {
            error = "'" + sizeFile.string() + "': '" + key + "' is not a whole number of pixels (0..16384)";
            return false;
        }
        *out = it->get<int>();
    }
    return true;
}

struct PendingEntry
{
    std::string Name;
    std::string Bytes;
    bool Compress = true;
};
} // namespace

bool BundleBuilder::RasteriseSvg(const std::string& svg, int width, int height, std::string& png, std::string& error)
{
    // Text without an svg element is refused here: SDL_image's SVG reader leaks what it parsed of it.
    if (svg.find("<svg") == std::string::npos)
    {
        error = "the SVG cannot be drawn (it holds no <svg> element)";
        return false;
    }
    SDL_RWops* in = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (in == nullptr)
    {
        error = SDL_GetError();
        return false;
    }
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(IMG_LoadSizedSVG_RW(in, width, height));
    SDL_RWclose(in);
    if (!surface || surface->w <= 0 || surface->h <= 0)
    {
        error = std::string("the SVG cannot be drawn (") + (surface ? "it has no size" : IMG_GetError()) + ")";
        return false;
    }
    png.clear();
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
    if (IMG_SavePNG_RW(surface.get(), out, 1) != 0 || png.empty())
    {
        error = std::string("the PNG cannot be written (") + IMG_GetError() + ")";
        return false;
    }
    return true;
}

BundleBuildResult BundleBuilder::Build(const std::string& sourceFolder, const std::string& output)
{
    BundleBuildResult result;
    std::error_code ec;
    if (!fs::is_directory(sourceFolder, ec))
    {
        result.Error = "no bundle source folder '" + sourceFolder + "'";
        return result;
    }
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(sourceFolder, ec))
    {
        const std::string name = item.path().filename().string();
        if (item.is_regular_file() && !name.starts_with("."))
        {
            files.push_back(item.path());
        }
    }
    std::sort(files.begin(), files.end());

    std::vector<PendingEntry> entries;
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
            return result;
        }
        if (EndsWithLower(name, SVG_EXTENSION))
        {
            int width = 0;
            int height = 0;
            fs::path sizeFile = file;
            sizeFile += ".json";
            std::string error;
            if (!ReadSvgSize(sizeFile, width, height, error))
            {
                result.Error = error;
                return result;
            }
            std::string png;
            if (!RasteriseSvg(bytes, width, height, png, error))
            {
                result.Error = "'" + file.string() + "': " + error;
                return result;
            }
            entries.push_back({file.stem().string() + ".png", std::move(png), false});
            continue;
        }
        const bool alreadyCompressed = AssetBundle::KindOf(name) == BundleAssetKind::Sprite;
        entries.push_back({name, std::move(bytes), !alreadyCompressed});
    }
    std::sort(entries.begin(), entries.end(), [](const PendingEntry& a, const PendingEntry& b) { return a.Name < b.Name; });
    std::map<std::string, std::string> seen;
    for (const auto& entry : entries)
    {
        auto [it, added] = seen.emplace(Lower(entry.Name), entry.Name);
        if (!added)
        {
            result.Error = "'" + it->second + "' and '" + entry.Name + "' in '" + sourceFolder +
                           "' give the same bundle entry (names are looked up in lower case)";
            return result;
        }
    }
    if (entries.empty())
    {
        result.Error = "'" + sourceFolder + "' holds nothing to put into a bundle";
        return result;
    }

    const fs::path target(output);
    if (target.has_parent_path())
    {
        fs::create_directories(target.parent_path(), ec);
        if (ec)
        {
            result.Error = "cannot create '" + target.parent_path().string() + "': " + ec.message();
            return result;
        }
    }
    const std::string temporary = output + ".tmp" + std::to_string(::getpid());
    int code = 0;
    zip* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr)
    {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, code);
        result.Error = "cannot create '" + temporary + "': " + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return result;
    }
    for (const auto& entry : entries)
    {
        // The bytes stay alive in entries until the archive is closed.
        zip_source_t* source = zip_source_buffer(archive, entry.Bytes.data(), entry.Bytes.size(), 0);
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
            return result;
        }
        const auto i = static_cast<zip_uint64_t>(index);
        zip_set_file_compression(archive, i, entry.Compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        zip_file_set_mtime(archive, i, FIXED_ENTRY_TIME, 0);
        result.Entries.push_back(entry.Name);
    }
    if (zip_close(archive) != 0)
    {
        result.Error = "cannot write '" + temporary + "': " + zip_strerror(archive);
        zip_discard(archive);
        fs::remove(temporary, ec);
        result.Entries.clear();
        return result;
    }
    fs::rename(temporary, output, ec);
    if (ec)
    {
        result.Error = "cannot move the bundle into place at '" + output + "': " + ec.message();
        fs::remove(temporary, ec);
        result.Entries.clear();
        return result;
    }
    result.Ok = true;
    return result;
}

} // namespace orbis
