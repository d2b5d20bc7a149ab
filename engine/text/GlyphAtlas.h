// Caches glyph pictures packed into a few large textures, so text draws as batched quads.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace orbis
{

class Font;

// One cached glyph: where it lies in which page, and how it sits on the pen and baseline.
struct AtlasGlyph
{
    // Nothing to draw (a space, or a glyph that could not be rendered).
    bool Empty = true;
    std::shared_ptr<Texture> Page;
    // Pixel rectangle in the page (top-left origin).
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    // Left edge relative to the pen and top edge above the baseline, in font pixels.
    float OffsetX = 0.0f;
    float Top = 0.0f;
    bool Colored = false;
};

// Pages of PAGE_SIZE x PAGE_SIZE pixels filled shelf by shelf; a new page opens when one is full.
// Glyphs are keyed by font face (its address) and code point; a font is one face at one size, so every
// size has its own pictures and text stays crisp. Main thread only; the fonts must outlive the atlas's
// use of them (the font families keep their faces for the whole run).
class GlyphAtlas final
{
public:
    static constexpr int PAGE_SIZE = 1024;

    static GlyphAtlas& Instance();

    // The glyph of a face, rendered and packed on first use.
    const AtlasGlyph& Get(const Font& font, char32_t codePoint);
    int PageCount() const { return static_cast<int>(m_Pages.size()); }
    // Drops every page and glyph (a test, or to free memory between scenes).
    void Clear();

private:
    struct Page
    {
        std::shared_ptr<orbis::Texture> Picture;
        int ShelfY = 0;
        int ShelfHeight = 0;
        int CursorX = 0;
    };
    struct Key
    {
        const Font* Face;
        char32_t CodePoint;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& k) const
        {
            return std::hash<const void*>()(k.Face) ^ (static_cast<std::size_t>(k.CodePoint) * 0x9E3779B97F4A7C15ull);
        }
    };

    bool Place(int width, int height, int& pageIndex, int& x, int& y);

    std::vector<Page> m_Pages;
    std::unordered_map<Key, AtlasGlyph, KeyHash> m_Glyphs;
};

} // namespace orbis
