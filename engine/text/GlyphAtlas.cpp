/*
 * Packs rendered glyphs into shared texture pages and remembers where each one went. Get looks a
 * glyph up by font and code point; on a miss it has the font render it, asks Place for a spot and
 * uploads the pixels there. Place fills pages in shelves, left to right and then downwards, and
 * adds a page when none has room. Spots are not freed one by one: Clear drops everything at once.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/text/Font.h"

namespace orbis
{

namespace
{
// Empty pixels around each glyph so filtering never reaches a neighbour.
constexpr int PADDING = 1;
} // namespace

GlyphAtlas& GlyphAtlas::Instance()
{
    static GlyphAtlas atlas;
    return atlas;
}

// References handed out by Get point at the entries dropped here, so they must not be used
// afterwards.
void GlyphAtlas::Clear()
{
    m_Glyphs.clear();
    m_Pages.clear();
}

bool GlyphAtlas::Place(int width, int height, int& pageIndex, int& x, int& y)
{
    const int w = width + PADDING * 2;
    const int h = height + PADDING * 2;
    if (w > PAGE_SIZE || h > PAGE_SIZE)
    {
        return false;
    }
    for (int i = 0; i < static_cast<int>(m_Pages.size()); ++i)
    {
        Page& page = m_Pages[static_cast<std::size_t>(i)];
        // A full shelf is closed for good and the next starts below its tallest box. Glyphs of
        // 10x12 and 8x20 take boxes of 12x14 and 10x22, so the following shelf starts 22 lower.
        if (page.CursorX + w > PAGE_SIZE)
        {
            // Next shelf.
            page.ShelfY += page.ShelfHeight;
            page.ShelfHeight = 0;
            page.CursorX = 0;
        }
        if (page.ShelfY + h > PAGE_SIZE)
        {
            continue;
        }
        pageIndex = i;
        x = page.CursorX + PADDING;
        y = page.ShelfY + PADDING;
        page.CursorX += w;
        page.ShelfHeight = std::max(page.ShelfHeight, h);
        return true;
    }
    Page page;
    // Transparent white: filtering at glyph edges blends towards white, never towards black.
    page.Picture = Texture::FromImage(Image(PAGE_SIZE, PAGE_SIZE, {255, 255, 255, 0}),
                                      "glyph page " + std::to_string(m_Pages.size()));
    if (!page.Picture)
    {
        return false;
    }
    m_Pages.push_back(std::move(page));
    // Tries again with the new page in the list. Boxes larger than a page were refused at the top,
    // so they cannot add page after page.
    return Place(width, height, pageIndex, x, y);
}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, char32_t codePoint)
{
    const Key key{&font, codePoint};
    if (auto it = m_Glyphs.find(key); it != m_Glyphs.end())
    {
        return it->second;
    }
    AtlasGlyph glyph;
    if (std::optional<GlyphBitmap> bitmap = font.Render(codePoint))
    {
        int pageIndex = 0, x = 0, y = 0;
        if (Place(bitmap->Pixels.Width(), bitmap->Pixels.Height(), pageIndex, x, y))
        {
            Page& page = m_Pages[static_cast<std::size_t>(pageIndex)];
            page.Picture->UpdatePixels(x, y, bitmap->Pixels);
            glyph.Empty = false;
            glyph.Page = page.Picture;
            glyph.X = x;
            glyph.Y = y;
            glyph.Width = bitmap->Pixels.Width();
            glyph.Height = bitmap->Pixels.Height();
            glyph.OffsetX = bitmap->OffsetX;
            glyph.Top = bitmap->Top;
            glyph.Colored = bitmap->Colored;
        }
        else
        {
            Log::Warning("GlyphAtlas: glyph U+" + std::to_string(static_cast<unsigned>(codePoint)) + " of '" +
                         font.Path() + "' at " + std::to_string(font.PixelSize()) + " px is too large for a page");
        }
    }
    // Glyphs without a picture or a place are stored as well, without page data, so they are not
    // rendered or warned about again until Clear.
    return m_Glyphs.emplace(key, glyph).first->second;
}

} // namespace orbis
