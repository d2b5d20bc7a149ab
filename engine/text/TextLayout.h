// Lays text out in a box: font fallback per character, line breaking, alignment, spacing, and drawing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"

namespace orbis
{

class FontFamily;
class RenderContext;
class Texture;

// Where the text block sits in its box.
enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Whether lines wrap at the box's width or run past it.
enum class HorizontalOverflow
{
    Wrap,
    Overflow,
};

// Whether lines that do not fit the box's height are dropped or shown anyway.
enum class VerticalOverflow
{
    Truncate,
    Overflow,
};

// Everything that decides a layout. Sizes are in layout units (whatever the caller draws in: world
// units, canvas units); PixelsPerUnit says how many screen pixels one unit covers, so glyphs are
// rasterised at FontSize * PixelsPerUnit pixels and stay crisp.
struct TextSettings
{
    // UTF-8; "\n" starts a new line ("\r" is ignored).
    std::string Text;
    // The fallback chain; nullptr uses the default family (Noto Sans, CJK, emoji).
    std::shared_ptr<FontFamily> Family;
    bool Bold = false;
    // Em size in units.
    float FontSize = 32.0f;
    float PixelsPerUnit = 1.0f;
    // The box the text is laid out in (width, height in units); its lower-left corner is the origin.
    Vec2 BoxSize{0.0f, 0.0f};
    TextAnchor Alignment = TextAnchor::UpperLeft;
    HorizontalOverflow Horizontal = HorizontalOverflow::Wrap;
    VerticalOverflow Vertical = VerticalOverflow::Truncate;
    // Extra space after every character, in units.
    float LetterSpacing = 0.0f;
    // Multiplies the distance between baselines.
    float LineSpacing = 1.0f;
};

// One glyph of a layout: a quad in the box's space (units, y up) and its texture region.
struct LaidGlyph
{
    std::shared_ptr<Texture> Page;
    Rect Quad;
    float U0 = 0.0f;
    float V0 = 0.0f;
    float U1 = 0.0f;
    float V1 = 0.0f;
    // Index of the code point in the text.
    int CharIndex = 0;
    // Colour glyphs (emoji) ignore the text colour except its alpha.
    bool Colored = false;
    // Index into the family's sources of the font that draws it (0 Latin, 1 CJK, 2 emoji by default).
    int Source = 0;
};

// One line: the code points it holds and its extent.
struct TextLine
{
    int FirstChar = 0;
    int CharCount = 0;
    // Width in units, trailing spaces not counted.
    float Width = 0.0f;
    // Baseline height above the box's lower edge, in units.
    float Baseline = 0.0f;
};

// A laid-out text, ready to draw any number of times.
struct TextLayoutResult
{
    std::vector<LaidGlyph> Glyphs;
    // The lines shown (after truncation).
    std::vector<TextLine> Lines;
    // Number of lines before truncation.
    int TotalLineCount = 0;
    // Code points in the text, and how many of them (from the start) the shown lines hold.
    int CharacterCount = 0;
    int VisibleCharacterCount = 0;
    // Widest shown line and the height of the shown block, in units.
    float Width = 0.0f;
    float Height = 0.0f;
    // Height of every line, truncated or not.
    float PreferredHeight = 0.0f;
    // The distance between baselines, in units.
    float LineHeight = 0.0f;
};

// Text layout on the glyph atlas. Lines break at spaces in Latin text, between any two CJK characters
// (and around emoji; not before closing or after opening CJK punctuation, nor between a numeral and the
// measure word it counts, "一 / 位"), and at "\n"; a word wider
// than the box is split where it overflows. Lines are as high as the first font of the family says;
// glyphs of fallback fonts share the baseline. Main thread only.
class TextLayout final
{
public:
    // Texts are laid out up to this many code points (more than any screen shows); the rest is cut, with
    // one warning per text length that quotes the text's first QUOTED_CHARACTERS.
    static constexpr std::size_t MAX_CHARACTERS = 8192;
    static constexpr std::size_t QUOTED_CHARACTERS = 40;

    static TextLayoutResult Build(const TextSettings& settings);
    // Width of the longest line without wrapping, in units.
    static float PreferredWidth(const TextSettings& settings);
    // Height of all lines when wrapped to the box's width (or not wrapped, with Overflow), in units.
    static float PreferredHeight(const TextSettings& settings);
    // How many code points, from the start, fit the box.
    static int FittingCharacterCount(const TextSettings& settings);
    // Draws a layout; model maps the box's space to the pass's view space. When the mapping is not
    // rotated, the block is moved to whole target pixels so glyphs are not blurred.
    static void Draw(RenderContext& context, const TextLayoutResult& layout, const Transform::Affine& model, Color color);
    // True for code points of the CJK scripts, which break anywhere.
    static bool IsCjk(char32_t codePoint);
    // True for pictographic code points (emoji).
    static bool IsEmoji(char32_t codePoint);
};

} // namespace orbis
