/*
 * Measures and draws single glyphs through SDL2_ttf, giving results in pixels of the asked size.
 * The face is shared with fonts of other sizes, so each method gets its handle from Ttf(), which
 * first switches the face to m_FaceSize. Values come back at that face size and are multiplied by
 * m_Scale, which is 1 unless a bitmap strike is used at another size.
 */
#include "engine/text/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/text/FontFace.h"

namespace orbis
{

std::unique_ptr<Font> Font::Create(std::shared_ptr<FontFace> face, int pixelSize, int nativeBitmapSize)
{
    if (!face)
    {
        return nullptr;
    }
    if (pixelSize <= 0)
    {
        pixelSize = 1;
    }
    auto font = std::unique_ptr<Font>(new Font());
    font->m_Face = std::move(face);
    font->m_Path = font->m_Face->Path();
    font->m_PixelSize = pixelSize;
    font->m_FaceSize = nativeBitmapSize > 0 ? nativeBitmapSize : pixelSize;
    // A bitmap font stays at its strike and is scaled afterwards: 40 px asked from a strike of 109
    // gives a face size of 109 and a scale of 40/109, about 0.367.
    font->m_Scale = nativeBitmapSize > 0 ? static_cast<float>(pixelSize) / static_cast<float>(nativeBitmapSize) : 1.0f;
    TTF_Font* ttf = font->Ttf();
    font->m_Ascent = static_cast<float>(TTF_FontAscent(ttf)) * font->m_Scale;
    font->m_Descent = static_cast<float>(-TTF_FontDescent(ttf)) * font->m_Scale;
    font->m_LineSkip = static_cast<float>(TTF_FontLineSkip(ttf)) * font->m_Scale;
    return font;
}

Font::~Font() = default;

TTF_Font* Font::Ttf() const { return m_Face->Use(m_FaceSize); }

bool Font::HasGlyph(char32_t codePoint) const { return TTF_GlyphIsProvided32(Ttf(), codePoint) != 0; }

GlyphMetrics Font::Metrics(char32_t codePoint) const
{
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    GlyphMetrics metrics;
    if (TTF_GlyphMetrics32(Ttf(), codePoint, &minx, &maxx, &miny, &maxy, &advance) != 0)
    {
        return metrics;
    }
    metrics.Advance = static_cast<float>(advance) * m_Scale;
    metrics.MinX = static_cast<float>(minx) * m_Scale;
    metrics.MaxX = static_cast<float>(maxx) * m_Scale;
    return metrics;
}

float Font::Kerning(char32_t previous, char32_t codePoint) const
{
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(Ttf(), previous, codePoint)) * m_Scale;
}

std::optional<GlyphBitmap> Font::Render(char32_t codePoint) const
{
    const SDL_Color white{255, 255, 255, 255};
    TTF_Font* ttf = Ttf();
    // Drawn in white, an outline glyph carries its shape in alpha alone, so a visible pixel of
    // another colour marks a colour glyph.
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(ttf, codePoint, white);
    if (surface == nullptr)
    {
        return std::nullopt;
    }
    Image cell = Image::FromSurface(surface);
    SDL_FreeSurface(surface);
    // The cell is one line high with the baseline at the font's ascent; find the ink inside it.
    int x0 = cell.Width(), y0 = cell.Height(), x1 = -1, y1 = -1;
    bool colored = false;
    for (int y = 0; y < cell.Height(); ++y)
    {
        for (int x = 0; x < cell.Width(); ++x)
        {
            const Rgba8 p = cell.At(x, y);
            if (p.a == 0)
            {
                continue;
            }
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
            colored = colored || p.r != 255 || p.g != 255 || p.b != 255;
        }
    }
    // The bounds start inverted (x1 and y1 at -1), so a cell without a visible pixel, such as a
    // space, leaves them inverted.
    if (x1 < x0 || y1 < y0)
    {
        return std::nullopt;
    }
    Image ink(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
    {
        for (int x = x0; x <= x1; ++x)
        {
            ink.Set(x - x0, y - y0, cell.At(x, y));
        }
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(ttf, codePoint, &minx, &maxx, &miny, &maxy, &advance);
    // SDL_ttf starts the cell at the pen, or at the ink when the glyph reaches left of the pen.
    const float cellLeft = static_cast<float>(std::min(0, minx));
    const float ascent = static_cast<float>(TTF_FontAscent(ttf));

    GlyphBitmap glyph;
    glyph.Colored = colored;
    glyph.OffsetX = (cellLeft + static_cast<float>(x0)) * m_Scale;
    // Rows count down from the cell's top: with an ascent of 20 and the first ink row at 5, the
    // ink's top lies 15 px above the baseline before scaling.
    glyph.Top = (ascent - static_cast<float>(y0)) * m_Scale;
    if (m_Scale != 1.0f)
    {
        // At least 1 pixel, so thin ink does not vanish: at scale 0.367 a width of 136 becomes 50,
        // while a width of 1 would round to 0.
        const int w = std::max(1, static_cast<int>(std::lround(ink.Width() * m_Scale)));
        const int h = std::max(1, static_cast<int>(std::lround(ink.Height() * m_Scale)));
        glyph.Pixels = ink.Resized(w, h);
    }
    else
    {
        glyph.Pixels = std::move(ink);
    }
    return glyph;
}

} // namespace orbis
