// tileicons: bakes one tile picture set from colour emoji into an asset bundle.
//   tileicons <set list> <emoji font> <work folder> [<bundle file>]
// The set list has one picture per line: the emoji's code points in hex joined by "+", then the
// picture's sprite name ("1F34E Apple"); blank lines and lines starting with '#' are skipped. Each
// emoji is drawn at the font's bitmap size, trimmed, scaled into a square of ICON_SIZE pixels with a
// transparent margin, written to <work folder>/<name>.png, and the folder is built into the bundle.
// Without a bundle file only the pictures are baked (the build packs them onto the tile atlas with the
// board art) and <work folder>/.baked is written once they all are.

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/BundleBuilder.h"
#include "engine/render/Image.h"

namespace
{

// The colour emoji font's bitmap strike.
constexpr int EMOJI_POINT_SIZE = 109;
// Side of a baked picture, and the empty border kept around the emoji inside it.
constexpr int ICON_SIZE = 100;
constexpr int ICON_MARGIN = 4;
// Written into the work folder once every picture is baked.
constexpr const char* BAKED_STAMP = ".baked";

struct Entry
{
    std::string Text;
    std::string Name;
};

void AppendUtf8(std::string& out, unsigned long cp)
{
    if (cp < 0x80)
    {
        out += static_cast<char>(cp);
    }
    else if (cp < 0x800)
    {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool ReadList(const std::string& path, std::vector<Entry>& entries, std::string& error)
{
    std::ifstream in(path);
    if (!in)
    {
        error = "cannot read the set list " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        ++number;
        if (line.empty() || line[0] == '#')
        {
            continue;
        }
        std::istringstream fields(line);
        std::string codes;
        Entry entry;
        if (!(fields >> codes >> entry.Name))
        {
            error = path + ":" + std::to_string(number) + ": expected code points and a name";
            return false;
        }
        std::istringstream parts(codes);
        std::string part;
        while (std::getline(parts, part, '+'))
        {
            char* end = nullptr;
            const unsigned long cp = std::strtoul(part.c_str(), &end, 16);
            if (part.empty() || *end != '\0' || cp == 0 || cp > 0x10FFFF)
            {
                error = path + ":" + std::to_string(number) + ": '" + part + "' is not a code point";
                return false;
            }
            AppendUtf8(entry.Text, cp);
        }
        entries.push_back(entry);
    }
    if (entries.empty())
    {
        error = path + " lists no pictures";
        return false;
    }
    return true;
}

// The emoji trimmed to its visible pixels and scaled (area average) into the icon square.
orbis::Image Bake(const orbis::Image& glyph)
{
    int x0 = glyph.Width(), y0 = glyph.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < glyph.Height(); ++y)
    {
        for (int x = 0; x < glyph.Width(); ++x)
        {
            if (glyph.At(x, y).a > 8)
            {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    orbis::Image icon(ICON_SIZE, ICON_SIZE);
    if (x1 < x0)
    {
        return icon;
    }
    const int w = x1 - x0 + 1;
    const int h = y1 - y0 + 1;
    const float scale = static_cast<float>(ICON_SIZE - 2 * ICON_MARGIN) / static_cast<float>(std::max(w, h));
    const float outW = static_cast<float>(w) * scale;
    const float outH = static_cast<float>(h) * scale;
    const float left = (static_cast<float>(ICON_SIZE) - outW) / 2.0f;
    const float top = (static_cast<float>(ICON_SIZE) - outH) / 2.0f;
    for (int oy = 0; oy < ICON_SIZE; ++oy)
    {
        for (int ox = 0; ox < ICON_SIZE; ++ox)
        {
            // Source rectangle covered by this output pixel.
            const float sx0 = (static_cast<float>(ox) - left) / scale + static_cast<float>(x0);
            const float sy0 = (static_cast<float>(oy) - top) / scale + static_cast<float>(y0);
            const float sx1 = sx0 + 1.0f / scale;
            const float sy1 = sy0 + 1.0f / scale;
            double r = 0, g = 0, b = 0, a = 0, weight = 0;
            for (int sy = static_cast<int>(std::floor(sy0)); sy < static_cast<int>(std::ceil(sy1)); ++sy)
            {
                for (int sx = static_cast<int>(std::floor(sx0)); sx < static_cast<int>(std::ceil(sx1)); ++sx)
                {
                    const float cover = std::max(0.0f, std::min(sx1, static_cast<float>(sx + 1)) -
                                                           std::max(sx0, static_cast<float>(sx))) *
                                        std::max(0.0f, std::min(sy1, static_cast<float>(sy + 1)) -
                                                           std::max(sy0, static_cast<float>(sy)));
                    weight += cover;
                    if (sx < x0 || sx > x1 || sy < y0 || sy > y1 || cover <= 0.0f)
                    {
                        continue;
                    }
                    const orbis::Rgba8 p = glyph.At(sx, sy);
                    const double pa = p.a / 255.0 * cover;
                    r += p.r * pa;
                    g += p.g * pa;
                    b += p.b * pa;
                    a += pa;
                }
            }
            if (weight <= 0.0 || a <= 0.0)
            {
                continue;
            }
            const auto channel = [](double v)
            { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
            icon.Set(
                ox, oy,
                orbis::Rgba8{channel(r / a), channel(g / a), channel(b / a), channel(a / weight * 255.0)});
        }
    }
    return icon;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5)
    {
        std::fprintf(stderr, "usage: tileicons <set list> <emoji font> <work folder> [<bundle file>]\n");
        return 2;
    }
    const std::string listPath = argv[1];
    const std::string fontPath = argv[2];
    const std::filesystem::path work = argv[3];
    const std::string output = argc == 5 ? argv[4] : std::string();

    std::vector<Entry> entries;
    std::string error;
    if (!ReadList(listPath, entries, error))
    {
        std::fprintf(stderr, "tileicons: %s\n", error.c_str());
        return 1;
    }
    if (TTF_Init() != 0)
    {
        std::fprintf(stderr, "tileicons: SDL_ttf cannot start: %s\n", TTF_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), EMOJI_POINT_SIZE);
    if (font == nullptr)
    {
        std::fprintf(stderr,
                     "tileicons: cannot open the emoji font %s: %s (Debian package fonts-noto-color-emoji)\n",
                     fontPath.c_str(), TTF_GetError());
        TTF_Quit();
        return 1;
    }
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
    std::filesystem::create_directories(work, ec);
    int status = 0;
    for (const Entry& entry : entries)
    {
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(font, entry.Text.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface == nullptr)
        {
            std::fprintf(stderr, "tileicons: '%s' cannot be drawn: %s\n", entry.Name.c_str(), TTF_GetError());
            status = 1;
            break;
        }
        orbis::Image glyph = orbis::Image::FromSurface(surface);
        SDL_FreeSurface(surface);
        orbis::Image icon = Bake(glyph);
        icon.BleedTransparentEdges();
        if (!icon.SavePng((work / (entry.Name + ".png")).string()))
        {
            status = 1;
            break;
        }
    }
    TTF_CloseFont(font);
    TTF_Quit();
    if (status != 0)
    {
        return status;
    }
    if (output.empty())
    {
        // The stamp the build waits for; hidden, so no bundle takes it for a picture.
        std::ofstream stamp(work / BAKED_STAMP);
        if (!stamp)
        {
            std::fprintf(stderr, "tileicons: cannot write %s\n", (work / BAKED_STAMP).string().c_str());
            return 1;
        }
        std::printf("tileicons: %zu pictures baked into %s\n", entries.size(), work.string().c_str());
        return 0;
    }
    const orbis::BundleBuildResult result = orbis::BundleBuilder::Build(work.string(), output);
    if (!result.Ok)
    {
        std::fprintf(stderr, "tileicons: %s\n", result.Error.c_str());
        return 1;
    }
    std::printf("tileicons: %s (%zu pictures)\n", output.c_str(), result.Entries.size());
    return 0;
}
