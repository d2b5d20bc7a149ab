/*
 * Holds a picture as tightly packed rows of four bytes a pixel (red, green, blue, alpha) and moves
 * it between files, memory and SDL surfaces. LoadFile and LoadMemory both decode to a surface and
 * go through FromSurface, which converts other pixel formats to this layout. Pixel (x, y) starts
 * at byte (y * width + x) * 4, so the methods that index m_Pixels rely on its size matching the
 * two sides. Failures to load or save are logged and shown in the return value.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/log/Log.h"

namespace orbis
{

// Negative sizes count as zero and give a picture without pixels. The product is formed in size_t
// so that large sides do not overflow int.
Image::Image(int width, int height, Rgba8 fill)
    : m_Width(std::max(0, width)), m_Height(std::max(0, height)),
      m_Pixels(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height) * 4)
{
    for (std::size_t i = 0; i < m_Pixels.size(); i += 4)
    {
        m_Pixels[i] = fill.r;
        m_Pixels[i + 1] = fill.g;
        m_Pixels[i + 2] = fill.b;
        m_Pixels[i + 3] = fill.a;
    }
}

Rgba8 Image::At(int x, int y) const
{
    // Coordinates outside the picture give a default Rgba8 rather than an error, so callers may
    // sample past the edges.
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
    {
        return {};
    }
    const std::uint8_t* p = &m_Pixels[(static_cast<std::size_t>(y) * m_Width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba8 pixel)
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
    {
        return;
    }
    std::uint8_t* p = &m_Pixels[(static_cast<std::size_t>(y) * m_Width + x) * 4];
    p[0] = pixel.r;
    p[1] = pixel.g;
    p[2] = pixel.b;
    p[3] = pixel.a;
}

void Image::Blit(const Image& src, int x, int y)
{
    // The target rectangle is clipped to this picture, and the source start shifts by the same
    // amount. A source 10 pixels wide at x = -3 gives x0 = 0 and x1 = 7 on a wide enough target,
    // read from source column 3. Pixels are replaced, alpha included, not blended.
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(m_Width, x + src.m_Width);
    const int y1 = std::min(m_Height, y + src.m_Height);
    if (x1 <= x0 || y1 <= y0)
    {
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * 4;
    for (int row = y0; row < y1; ++row)
    {
        const std::uint8_t* from = &src.m_Pixels[(static_cast<std::size_t>(row - y) * src.m_Width + (x0 - x)) * 4];
        std::uint8_t* to = &m_Pixels[(static_cast<std::size_t>(row) * m_Width + x0) * 4];
        std::memcpy(to, from, rowBytes);
    }
}

// The caller keeps ownership of surface; only the converted copy is freed here. A null surface or
// a failed conversion gives an empty picture, which the loaders check for.
Image Image::FromSurface(SDL_Surface* surface)
{
    Image image;
    if (surface == nullptr)
    {
        return image;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (converted == nullptr)
    {
        Log::Error(std::string("Image: cannot convert a picture to RGBA: ") + SDL_GetError());
        return image;
    }
    image = Image(converted->w, converted->h);
    SDL_LockSurface(converted);
    // Rows are copied one at a time because an SDL surface may pad its rows, so its pitch can
    // exceed Pitch().
    for (int row = 0; row < converted->h; ++row)
    {
        std::memcpy(&image.m_Pixels[static_cast<std::size_t>(row) * image.Pitch()],
                    static_cast<const std::uint8_t*>(converted->pixels) + static_cast<std::size_t>(row) * converted->pitch,
                    static_cast<std::size_t>(image.Pitch()));
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return image;
}

std::optional<Image> Image::LoadFile(const std::string& path)
{
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr)
    {
        Log::Error("Image: cannot load '" + path + "': " + IMG_GetError());
        return std::nullopt;
    }
    Image image = FromSurface(surface);
    SDL_FreeSurface(surface);
    if (image.Empty())
    {
        Log::Error("Image: '" + path + "' has no pixels");
        return std::nullopt;
    }
    return image;
}

std::optional<Image> Image::LoadMemory(const void* bytes, std::size_t size, const std::string& name)
{
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    // The 1 makes IMG_Load_RW close rw even when decoding fails. The stream reads bytes in place,
    // so they need to last only until this method returns.
    SDL_Surface* surface = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
    if (surface == nullptr)
    {
        Log::Error("Image: cannot decode '" + name + "': " + IMG_GetError());
        return std::nullopt;
    }
    Image image = FromSurface(surface);
    SDL_FreeSurface(surface);
    if (image.Empty())
    {
        Log::Error("Image: '" + name + "' has no pixels");
        return std::nullopt;
    }
    return image;
}

bool Image::SavePng(const std::string& path) const
{
    if (Empty())
    {
        Log::Error("Image: nothing to write to '" + path + "' (empty picture)");
        return false;
    }
    // The surface borrows m_Pixels without copying, so freeing it leaves them alone; the cast is
    // there because SDL takes a non-const pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(m_Pixels.data()), m_Width,
                                                              m_Height, 32, Pitch(), SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
    {
        Log::Error("Image: cannot write '" + path + "': " + SDL_GetError());
        return false;
    }
    const int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0)
    {
        Log::Error("Image: cannot write '" + path + "': " + IMG_GetError());
        return false;
    }
    return true;
}

// Gives fully transparent pixels near visible ones the average colour of their filled neighbours,
// so that filtering across an edge does not mix in an unrelated colour. Alpha stays 0, so the
// added colour does not show by itself.
void Image::BleedTransparentEdges()
{
    // Two passes: enough for bilinear filtering at any scale down to half size.
    constexpr int PASSES = 2;
    if (Empty())
    {
        return;
    }
    std::vector<std::uint8_t> filled(static_cast<std::size_t>(m_Width) * m_Height);
    bool anyTransparent = false;
    for (std::size_t i = 0; i < filled.size(); ++i)
    {
        filled[i] = m_Pixels[i * 4 + 3] != 0 ? 1 : 0;
        anyTransparent = anyTransparent || filled[i] == 0;
    }
    if (!anyTransparent)
    {
        return;
    }
    std::vector<std::size_t> changed;
    for (int pass = 0; pass < PASSES; ++pass)
    {
        changed.clear();
        for (int y = 0; y < m_Height; ++y)
        {
            for (int x = 0; x < m_Width; ++x)
            {
                const std::size_t index = static_cast<std::size_t>(y) * m_Width + x;
                if (filled[index] != 0)
                {
                    continue;
                }
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                {
                    const int ny = y + dy;
                    if (ny < 0 || ny >= m_Height)
                        continue;
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        const int nx = x + dx;
                        if (nx < 0 || nx >= m_Width || (dx == 0 && dy == 0))
                            continue;
                        const std::size_t ni = static_cast<std::size_t>(ny) * m_Width + nx;
                        if (filled[ni] == 1)
                        {
                            r += m_Pixels[ni * 4];
                            g += m_Pixels[ni * 4 + 1];
                            b += m_Pixels[ni * 4 + 2];
                            ++n;
                        }
                    }
                }
                if (n > 0)
                {
                    // Integer mean of up to eight neighbours: reds 200 and 101 give 301 / 2 = 150.
                    m_Pixels[index * 4] = static_cast<std::uint8_t>(r / n);
                    m_Pixels[index * 4 + 1] = static_cast<std::uint8_t>(g / n);
                    m_Pixels[index * 4 + 2] = static_cast<std::uint8_t>(b / n);
                    changed.push_back(index);
                }
            }
        }
        // Nothing was reached, as in a wholly transparent picture, so another pass would find
        // nothing either.
        if (changed.empty())
        {
            break;
        }
        // Newly coloured pixels count as sources only in the next pass.
        for (std::size_t index : changed)
        {
            filled[index] = 1;
        }
    }
}

// Averages the source area under each output pixel, weighting each source pixel by the part
// covered. From 3 wide to 2, sx is 1.5: output 0 takes pixel 0 whole and half of pixel 1, output 1
// takes the other half and pixel 2. When enlarging, an output pixel that falls inside a single
// source pixel just takes its colour.
Image Image::Resized(int width, int height) const
{
    Image out(width, height);
    // Leaves before the divisions below when a side is zero; an empty source still gives a picture
    // of the requested size.
    if (Empty() || out.Empty())
    {
        return out;
    }
    const double sx = static_cast<double>(m_Width) / width;
    const double sy = static_cast<double>(m_Height) / height;
    for (int y = 0; y < height; ++y)
    {
        const double fy0 = y * sy;
        const double fy1 = fy0 + sy;
        for (int x = 0; x < width; ++x)
        {
            const double fx0 = x * sx;
            const double fx1 = fx0 + sx;
            // Premultiplied accumulation keeps transparent pixels from darkening the edges.
            double r = 0, g = 0, b = 0, a = 0, area = 0;
            for (int iy = static_cast<int>(fy0); iy < m_Height && iy < fy1; ++iy)
            {
                const double wy = std::min<double>(iy + 1, fy1) - std::max<double>(iy, fy0);
                for (int ix = static_cast<int>(fx0); ix < m_Width && ix < fx1; ++ix)
                {
                    const double wx = std::min<double>(ix + 1, fx1) - std::max<double>(ix, fx0);
                    const double w = wx * wy;
                    const std::uint8_t* p = &m_Pixels[(static_cast<std::size_t>(iy) * m_Width + ix) * 4];
                    const double pa = p[3] / 255.0;
                    r += p[0] * pa * w;
                    g += p[1] * pa * w;
                    b += p[2] * pa * w;
                    a += pa * w;
                    area += w;
                }
            }
            std::uint8_t* o = &out.m_Pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            // Dividing by a undoes the premultiplying: an opaque red pixel averaged in equal parts
            // with a transparent one keeps red 255 and gets alpha 128. With no coverage the colour
            // stays as constructed, so colours set by BleedTransparentEdges do not survive a
            // resize and the bleeding has to come after it.
            if (a > 1e-9)
            {
                o[0] = static_cast<std::uint8_t>(std::clamp(r / a + 0.5, 0.0, 255.0));
                o[1] = static_cast<std::uint8_t>(std::clamp(g / a + 0.5, 0.0, 255.0));
                o[2] = static_cast<std::uint8_t>(std::clamp(b / a + 0.5, 0.0, 255.0));
            }
            o[3] = static_cast<std::uint8_t>(std::clamp(area > 0 ? a / area * 255.0 + 0.5 : 0.0, 0.0, 255.0));
        }
    }
    return out;
}

void Image::ToGreyscale()
{
    for (std::size_t i = 0; i < m_Pixels.size(); i += 4)
    {
        // The weights add up to 1000 and the 500 rounds to nearest: pure red gives (76245 + 500) /
        // 1000 = 76, and white stays 255. Alpha is left as it is.
        const int lum = (m_Pixels[i] * 299 + m_Pixels[i + 1] * 587 + m_Pixels[i + 2] * 114 + 500) / 1000;
        m_Pixels[i] = m_Pixels[i + 1] = m_Pixels[i + 2] = static_cast<std::uint8_t>(lum);
    }
}

} // namespace orbis
