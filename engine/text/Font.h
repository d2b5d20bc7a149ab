// One font face opened at one pixel size through SDL2_ttf, with glyph metrics and glyph pictures.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/Image.h"

typedef struct _TTF_Font TTF_Font;

namespace orbis
{

class FontFace;

// Metrics of one glyph in pixels of the font's size.
struct GlyphMetrics
{
    // Pen advance to the next glyph.
    float Advance = 0.0f;
    // Horizontal extent of the ink relative to the pen position.
    float MinX = 0.0f;
    float MaxX = 0.0f;
};

// A glyph picture: white (or coloured, for emoji) RGBA trimmed to its ink, placed relative to the pen
// position on the baseline: its top-left corner is OffsetX to the right of the pen and Top above the
// baseline, in pixels.
struct GlyphBitmap
{
    Image Pixels;
    float OffsetX = 0.0f;
    float Top = 0.0f;
    // True for colour glyphs (emoji): they are drawn untinted.
    bool Colored = false;
};

// A face of a font file at a size in pixels per em. Bitmap-only fonts (the colour emoji font has one
// strike of 109 pixels) are used at their native size and their metrics and pictures are scaled to
// the asked size. Fonts of one file share its open face. Main thread only.
class Font final
{
public:
    // The face at pixelSize; nativeBitmapSize > 0 marks a bitmap font with that strike. nullptr without
    // a face.
    static std::unique_ptr<Font> Create(std::shared_ptr<FontFace> face, int pixelSize, int nativeBitmapSize = 0);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return m_Path; }
    int PixelSize() const { return m_PixelSize; }
    bool IsColorBitmap() const { return m_Scale != 1.0f; }
    bool HasGlyph(char32_t codePoint) const;
    // Pixels from the baseline up to the top of the tallest glyphs, and down (positive) to the lowest.
    float Ascent() const { return m_Ascent; }
    float Descent() const { return m_Descent; }
    // Recommended distance between baselines.
    float LineSkip() const { return m_LineSkip; }
    GlyphMetrics Metrics(char32_t codePoint) const;
    // Kerning between two glyphs of this font, in pixels.
    float Kerning(char32_t previous, char32_t codePoint) const;
    // The glyph's picture; nothing for glyphs without ink (spaces) or on failure.
    std::optional<GlyphBitmap> Render(char32_t codePoint) const;

private:
    Font() = default;
    // The shared face set to this font's size.
    TTF_Font* Ttf() const;

    std::shared_ptr<FontFace> m_Face;
    std::string m_Path;
    int m_PixelSize = 0;
    // The size the face is used at (the strike for bitmap fonts).
    int m_FaceSize = 0;
    float m_Scale = 1.0f;
    float m_Ascent = 0.0f;
    float m_Descent = 0.0f;
    float m_LineSkip = 0.0f;
};

} // namespace orbis
