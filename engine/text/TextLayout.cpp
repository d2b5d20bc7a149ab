/*
 * Turns a text and its settings into positioned glyph quads, measures texts without drawing them,
 * and draws a finished layout. Prepare does the shared work: it decodes the text, gives each
 * character a face and an advance, and cuts the items into lines. Build, PreferredWidth,
 * PreferredHeight and FittingCharacterCount all start from its result, so their measurements
 * agree. Everything between Prepare and the results is in raster pixels and is multiplied by
 * UnitsPerPixel on the way out. Draw takes only the finished result, so one layout can be drawn
 * repeatedly without being built again.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/log/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/text/Font.h"
#include "engine/text/FontFamily.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Utf8.h"

namespace orbis
{

namespace
{
// Code points that take no room and draw nothing (joiners, variation selectors, zero-width space).
bool IsInvisible(char32_t c)
{
    // The carriage return is listed so that "\r\n" acts as a single line break and the '\r' is not
    // looked up as a glyph.
    return c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == '\r';
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0x00A0; }

// No line may start with these.
bool IsClosingPunctuation(char32_t c)
{
    switch (c)
    {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1B: case 0xFF1A:
    case 0xFF09: case 0x300D: case 0x300F: case 0x3011: case 0x300B: case 0x3009: case 0x3015: case 0x201D:
    case 0x2019: case 0x30FC: case 0x2026: case 0xFF61: case 0xFF63: case 0xFF64: case ',': case '.': case '!':
    case '?': case ';': case ':': case ')': case ']': case '}':
        return true;
    default:
        return false;
    }
}

// No line may end with these.
bool IsOpeningPunctuation(char32_t c)
{
    switch (c)
    {
    case 0xFF08: case 0x300C: case 0x300E: case 0x3010: case 0x300A: case 0x3008: case 0x3014: case 0x201C:
    case 0x2018: case 0xFF62: case '(': case '[': case '{':
        return true;
    default:
        return false;
    }
}

// Numerals, written or in digits, that count the measure word after them.
bool IsNumeral(char32_t c)
{
    // Besides digits, the list ends with words such as 每, 这 and 那, which stand before a measure
    // word in the same way and must not be parted from it.
    static constexpr std::u32string_view NUMERALS = U"0123456789\uFF10\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16\uFF17"
                                                    U"\uFF18\uFF19〇一二两三四五六七八九十百千万几半每这那";
    return NUMERALS.find(c) != std::u32string_view::npos;
}

// The common Chinese measure words: a numeral and its measure word ("一位", "三杯") are one word to the reader.
bool IsMeasureWord(char32_t c)
{
    static constexpr std::u32string_view MEASURES = U"个位只张件条本杯次块颗朵把间家天年份片双点层枚盏封首句口群辆艘座道步声眼下串根支碗盒袋瓶排"
                                                    U"桌场遍趟回页幅棵株匹头尾粒滴顿种样套扇堵面分秒周";
    return MEASURES.find(c) != std::u32string_view::npos;
}

// There is one item per decoded character, in text order, so an index into Items is also a
// character index. Newlines and invisible characters keep Source -1, a null Face and an Advance of
// 0.
struct Item
{
    char32_t CodePoint = 0;
    int CharIndex = 0;
    int Source = -1;
    Font* Face = nullptr;
    // Advance in raster pixels, letter spacing included.
    float Advance = 0.0f;
    bool Space = false;
    bool Newline = false;
    bool Invisible = false;
};

// Width is in raster pixels without trailing spaces, though the range still contains them. A
// newline belongs to no line: it sits at End, and the next line begins one item later.
struct Line
{
    // Items [Begin, End).
    int Begin = 0;
    int End = 0;
    float Width = 0.0f;
};

// Items and Lines stay empty when Primary is null, so callers check that or simply find nothing to
// loop over.
struct Prepared
{
    std::vector<Item> Items;
    std::vector<Line> Lines;
    int CharacterCount = 0;
    Font* Primary = nullptr;
    FontFamily* Family = nullptr;
    // Units per raster pixel.
    float UnitsPerPixel = 1.0f;
    float Ascent = 0.0f;
    float Descent = 0.0f;
    float LineHeight = 0.0f;
};

// previous: the index of the last visible code point before i, or -1.
bool BreakAllowedBefore(const std::vector<Item>& items, int i, int previous)
{
    if (i <= 0 || previous < 0)
    {
        return false;
    }
    const char32_t c = items[static_cast<std::size_t>(i)].CodePoint;
    const char32_t prev = items[static_cast<std::size_t>(previous)].CodePoint;
    // These bans come first and win over the CJK rule at the end: in "好。" the full stop is in a
    // CJK range, yet no break is allowed before it.
    if (items[static_cast<std::size_t>(i)].Invisible || IsClosingPunctuation(c) || IsOpeningPunctuation(prev))
    {
        return false;
    }
    if (prev == 0x200B)
    {
        return true;
    }
    // Both characters of "三杯" are CJK, so without this test the last rule would allow a break
    // between them.
    if (IsNumeral(prev) && IsMeasureWord(c))
    {
        return false;
    }
    const bool cjkHere = TextLayout::IsCjk(c) || TextLayout::IsEmoji(c);
    const bool cjkBefore = TextLayout::IsCjk(prev) || TextLayout::IsEmoji(prev);
    // Between two Latin letters this is false. Breaks after spaces are not decided here; the loop
    // in Prepare records them itself.
    return cjkHere || cjkBefore;
}

// The same, finding the previous visible code point first (for a look back over one line).
bool BreakAllowedBefore(const std::vector<Item>& items, int i)
{
    int previous = i - 1;
    while (previous >= 0 && items[static_cast<std::size_t>(previous)].Invisible)
    {
        --previous;
    }
    return BreakAllowedBefore(items, i, previous);
}

// The characters of items [begin, end) that are neither closing punctuation nor invisible nor spaces.
int WordCharacters(const std::vector<Item>& items, int begin, int end)
{
    int count = 0;
    for (int k = begin; k < end; ++k)
    {
        const Item& item = items[static_cast<std::size_t>(k)];
        count += item.Invisible || item.Space || item.Newline || IsClosingPunctuation(item.CodePoint) ? 0 : 1;
    }
    return count;
}

// A wrapped CJK paragraph whose last line holds a single character (with its punctuation, "还。") takes
// the character before it along, so no line stands alone with one character. The line above keeps at
// least two characters and the moved part must fit.
template <class WidthOf> void PullBackWidows(Prepared& out, float limit, const WidthOf& widthOf)
{
    const auto& items = out.Items;
    const int n = static_cast<int>(items.size());
    constexpr int KEPT_ABOVE = 2;
    for (std::size_t k = 1; k < out.Lines.size(); ++k)
    {
        Line& above = out.Lines[k - 1];
        Line& last = out.Lines[k];
        // Only the last line of a paragraph counts, so a single character in the middle of one is
        // left alone. Lines parted by a newline fail the next test, because the newline leaves a
        // gap of one between End and Begin.
        const bool endsParagraph = last.End >= n || items[static_cast<std::size_t>(last.End)].Newline;
        const bool wrappedAbove = above.End == last.Begin;
        if (!endsParagraph || !wrappedAbove || last.Begin >= last.End ||
            WordCharacters(items, last.Begin, last.End) != 1 ||
            !TextLayout::IsCjk(items[static_cast<std::size_t>(last.Begin)].CodePoint))
        {
            continue;
        }
        // Looks back for the nearest permitted break and tries only that one. With "天气很好" above
        // "啊。", the break before 好 leaves three characters above and gives "天气很" and "好啊。". With
        // "天气" above, only one would remain, so nothing moves.
        for (int at = above.End - 1; at > above.Begin; --at)
        {
            if (!BreakAllowedBefore(items, at))
            {
                continue;
            }
            if (WordCharacters(items, above.Begin, at) >= KEPT_ABOVE && widthOf(at, last.End) <= limit)
            {
                above.End = at;
                last.Begin = at;
                above.Width = widthOf(above.Begin, above.End);
                last.Width = widthOf(last.Begin, last.End);
            }
            break;
        }
    }
}

Prepared Prepare(const TextSettings& settings, bool wrap)
{
    Prepared out;
    std::shared_ptr<FontFamily> family = settings.Family;
    if (!family)
    {
        family = settings.Bold ? FontFamily::DefaultBold() : FontFamily::Default();
    }
    // The raw family and font pointers remain valid after this function returns, because the
    // settings or the static default also hold the family.
    out.Family = family.get();
    const float fontSize = settings.FontSize > 0.0f ? settings.FontSize : 1.0f;
    const float ppu = settings.PixelsPerUnit > 0.0f ? settings.PixelsPerUnit : 1.0f;
    // Glyphs are rasterized at a whole pixel size, and UnitsPerPixel makes up for the rounding. A
    // FontSize of 18 at 1.4 pixels per unit is 25.2, so it is rasterized at 25 and each raster
    // pixel is 18 / 25 = 0.72 units.
    const int rasterSize = std::max(1, static_cast<int>(std::lround(fontSize * ppu)));
    out.UnitsPerPixel = fontSize / static_cast<float>(rasterSize);
    const int primary = family->PrimarySource();
    out.Primary = primary >= 0 ? family->FontAt(primary, rasterSize) : nullptr;
    std::u32string text = Utf8::Decode(settings.Text);
    if (text.size() > TextLayout::MAX_CHARACTERS)
    {
        // Main thread only, so the set needs no lock; one line per text length, not one per frame.
        static std::unordered_set<std::size_t> reported;
        if (reported.insert(text.size()).second)
        {
            Log::Warning("A text of " + std::to_string(text.size()) + " characters is cut to its first " +
                         std::to_string(TextLayout::MAX_CHARACTERS) + " for layout: \"" +
                         Utf8::Encode(text.substr(0, TextLayout::QUOTED_CHARACTERS)) + "...\"");
        }
        text.resize(TextLayout::MAX_CHARACTERS);
    }
    // Set before the early return, so Build can report the count even when no font is available.
    // It counts the text after the cut.
    out.CharacterCount = static_cast<int>(text.size());
    if (out.Primary == nullptr)
    {
        return out;
    }
    out.Ascent = out.Primary->Ascent();
    out.Descent = out.Primary->Descent();
    out.LineHeight = out.Primary->LineSkip() * settings.LineSpacing;
    // The setting is in layout units while advances are in raster pixels, hence the division.
    const float letterSpacing = settings.LetterSpacing / out.UnitsPerPixel;

    // The reserve is required for correctness: previous points into Items, and a reallocation
    // during push_back would leave it dangling. Exactly one item is pushed per character, so this
    // capacity suffices.
    out.Items.reserve(text.size());
    const Item* previous = nullptr;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        Item item;
        item.CodePoint = text[i];
        item.CharIndex = static_cast<int>(i);
        item.Newline = text[i] == '\n';
        item.Invisible = IsInvisible(text[i]);
        item.Space = IsSpace(text[i]);
        if (!item.Newline && !item.Invisible)
        {
            // Tabs and no-break spaces are measured with the glyph of a plain space; a tab is then
            // widened to four of them.
            const char32_t drawn = text[i] == '\t' || text[i] == 0x00A0 ? U' ' : text[i];
            item.Source = family->SourceFor(drawn);
            item.Face = family->FontAt(item.Source, rasterSize);
            if (item.Face != nullptr)
            {
                item.Advance = item.Face->Metrics(drawn).Advance;
                if (text[i] == '\t')
                {
                    item.Advance *= 4.0f;
                }
                if (previous != nullptr && previous->Face == item.Face)
                {
                    item.Advance += item.Face->Kerning(previous->CodePoint, drawn);
                }
                item.Advance += letterSpacing;
            }
        }
        out.Items.push_back(item);
        // Invisible characters are passed over, so two letters with a joiner between them still
        // count as neighbours for kerning.
        previous = item.Invisible ? previous : &out.Items.back();
        if (item.Newline)
        {
            previous = nullptr;
        }
    }

    const float limit = wrap ? settings.BoxSize.x / out.UnitsPerPixel : 0.0f;
    // A box width of zero or less turns wrapping off, leaving newlines as the only line ends.
    const bool wrapping = wrap && settings.Horizontal == HorizontalOverflow::Wrap && limit > 0.0f;
    // Slack for rounding in the summed floats, so a text exactly as wide as its box stays on one
    // line.
    constexpr float EPSILON = 0.01f;
    const int n = static_cast<int>(out.Items.size());
    int start = 0;
    float x = 0.0f;
    int lastBreak = -1;
    // The width from the line's start to lastBreak, so a break never adds the line up again.
    float breakX = 0.0f;
    // The last visible code point so far (for the break rules).
    int previousVisible = -1;
    // Adds up a finished line again instead of using x, since x includes the spaces at the end. A
    // line of nothing but spaces has width 0.
    auto widthOf = [&out](int begin, int end) {
        // Trailing spaces do not count.
        while (end > begin && (out.Items[static_cast<std::size_t>(end - 1)].Space ||
                               out.Items[static_cast<std::size_t>(end - 1)].Invisible))
        {
            --end;
        }
        float w = 0.0f;
        for (int k = begin; k < end; ++k)
        {
            w += out.Items[static_cast<std::size_t>(k)].Advance;
        }
        return w;
    };
    for (int i = 0; i < n; ++i)
    {
        const Item& item = out.Items[static_cast<std::size_t>(i)];
        const int previous = previousVisible;
        if (!item.Invisible)
        {
            previousVisible = i;
        }
        if (item.Newline)
        {
            out.Lines.push_back(Line{start, i, widthOf(start, i)});
            start = i + 1;
            lastBreak = -1;
            x = 0.0f;
            continue;
        }
        if (item.Space)
        {
            // A space never starts a new line itself, even beyond the limit; it hangs at the end.
            // The break goes after it, so the next word opens the following line.
            x += item.Advance;
            lastBreak = i + 1;
            breakX = x;
            continue;
        }
        if (i > start && BreakAllowedBefore(out.Items, i, previous))
        {
            lastBreak = i;
            breakX = x;
        }
        // The test i > start leaves at least one item on every line, so a glyph wider than the box
        // still gets placed and the loop moves on.
        if (wrapping && i > start && !item.Invisible && x + item.Advance > limit + EPSILON)
        {
            const bool atBreak = lastBreak > start;
            // A run without a permitted break, such as a long Latin word, is split right before
            // the current item.
            const int at = atBreak ? lastBreak : i;
            // The next line starts at the break; what lies between the break and here moves with it.
            out.Lines.push_back(Line{start, at, widthOf(start, at)});
            start = at;
            lastBreak = -1;
            // Keeps the width of the part that moved down. With a limit of 100, x at 96, breakX at
            // 70 and an advance of 12, the new line starts with 26 and reaches 38 after this item.
            x = atBreak ? x - breakX : 0.0f;
        }
        x += item.Advance;
    }
    // Runs even when nothing is left, so an empty text has one empty line and a text ending in a
    // newline gets an empty last line.
    out.Lines.push_back(Line{start, n, widthOf(start, n)});
    if (wrapping)
    {
        PullBackWidows(out, limit + EPSILON, widthOf);
    }
    return out;
}

// The first line takes Ascent plus Descent, and only further lines add LineHeight, so line spacing
// does not affect a single line. With 20, 5 and 30, three lines need 25 + 60 = 85 pixels.
float BlockHeight(const Prepared& p, int lines)
{
    return lines <= 0 ? 0.0f : p.Ascent + p.Descent + static_cast<float>(lines - 1) * p.LineHeight;
}

// Counts whole lines only and can return 0. With the numbers above and a box 60 pixels high, two
// lines need 55 and fit under 60.5, while three need 85, so the result is 2.
int VisibleLineCount(const Prepared& p, const TextSettings& settings)
{
    const int total = static_cast<int>(p.Lines.size());
    if (settings.Vertical == VerticalOverflow::Overflow)
    {
        return total;
    }
    // Half a pixel of slack for boxes sized to the text.
    const float limit = settings.BoxSize.y / p.UnitsPerPixel + 0.5f;
    int visible = 0;
    while (visible < total && BlockHeight(p, visible + 1) <= limit)
    {
        ++visible;
    }
    return visible;
}
} // namespace

// CJK punctuation, Hangul and the full-width and half-width forms count as well, so lines may also
// break beside them, subject to the punctuation rules above.
bool TextLayout::IsCjk(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0x3040 && c <= 0x30FF) ||
           (c >= 0x3100 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool TextLayout::IsEmoji(char32_t c)
{
    return (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x1F000 && c <= 0x1F2FF) ||
           (c >= 0x2B00 && c <= 0x2BFF);
}

TextLayoutResult TextLayout::Build(const TextSettings& settings)
{
    TextLayoutResult result;
    Prepared p = Prepare(settings, true);
    result.CharacterCount = p.CharacterCount;
    if (p.Primary == nullptr)
    {
        return result;
    }
    const float k = p.UnitsPerPixel;
    result.TotalLineCount = static_cast<int>(p.Lines.size());
    result.LineHeight = p.LineHeight * k;
    // Uses all lines, while Height further down covers only the visible ones; comparing the two
    // shows whether lines were dropped.
    result.PreferredHeight = BlockHeight(p, result.TotalLineCount) * k;
    const int visible = VisibleLineCount(p, settings);
    const float blockHeight = BlockHeight(p, visible);
    const float boxW = settings.BoxSize.x / k;
    const float boxH = settings.BoxSize.y / k;

    // Heights are measured upwards from the bottom of the box, so upper alignment starts at boxH.
    // For a box of 100 and a block of 55, middle gives 77.5, rounded to 78 below, and lower gives
    // 55.
    float top = boxH;
    switch (settings.Alignment)
    {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        top = (boxH + blockHeight) * 0.5f;
        break;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        top = blockHeight;
        break;
    default:
        break;
    }
    top = std::round(top);
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    for (int li = 0; li < visible; ++li)
    {
        const Line& line = p.Lines[static_cast<std::size_t>(li)];
        // Each line's offset is rounded from the exact product, so errors do not add up. A
        // LineHeight of 30.4 gives offsets of 0, 30 and 61.
        const float baseline = top - p.Ascent - std::round(static_cast<float>(li) * p.LineHeight);
        float x = 0.0f;
        switch (settings.Alignment)
        {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            // The width leaves out trailing spaces, so they do not shift the text. A line wider
            // than the box gets a negative x and sticks out on both sides.
            x = std::round((boxW - line.Width) * 0.5f);
            break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            x = std::round(boxW - line.Width);
            break;
        default:
            break;
        }
        TextLine shown;
        // An empty last line begins past the final item, so it reports the character count instead
        // of reading out of range.
        shown.FirstChar = line.Begin < static_cast<int>(p.Items.size()) ? p.Items[static_cast<std::size_t>(line.Begin)].CharIndex
                                                                        : p.CharacterCount;
        shown.CharCount = line.End - line.Begin;
        shown.Width = line.Width * k;
        shown.Baseline = baseline * k;
        result.Lines.push_back(shown);
        result.Width = std::max(result.Width, shown.Width);
        float pen = x;
        for (int i = line.Begin; i < line.End; ++i)
        {
            const Item& item = p.Items[static_cast<std::size_t>(i)];
            if (item.Face != nullptr && !item.Space && !item.Invisible)
            {
                const AtlasGlyph& glyph = atlas.Get(*item.Face, item.CodePoint);
                if (!glyph.Empty)
                {
                    // Only the drawn position is rounded; pen keeps its fraction. With advances of
                    // 10.4 the next glyphs land at 10, 21 and 31, whereas rounding each advance
                    // would drift to 30.
                    const float gx = std::round(pen + glyph.OffsetX);
                    const float gy = std::round(baseline + glyph.Top);
                    LaidGlyph laid;
                    // The glyph shares ownership of its page, so a finished layout can still be
                    // drawn after the atlas has been cleared.
                    laid.Page = glyph.Page;
                    laid.Quad = {gx * k, (gy - static_cast<float>(glyph.Height)) * k, static_cast<float>(glyph.Width) * k,
                                 static_cast<float>(glyph.Height) * k};
                    const float size = static_cast<float>(GlyphAtlas::PAGE_SIZE);
                    laid.U0 = static_cast<float>(glyph.X) / size;
                    laid.V0 = static_cast<float>(glyph.Y) / size;
                    laid.U1 = static_cast<float>(glyph.X + glyph.Width) / size;
                    laid.V1 = static_cast<float>(glyph.Y + glyph.Height) / size;
                    laid.CharIndex = item.CharIndex;
                    laid.Colored = glyph.Colored;
                    laid.Source = item.Source;
                    result.Glyphs.push_back(std::move(laid));
                }
            }
            // Runs for undrawn items too: spaces and glyphs without a picture still move the pen.
            pen += item.Advance;
        }
    }
    result.Height = blockHeight * k;
    if (visible >= result.TotalLineCount)
    {
        result.VisibleCharacterCount = p.CharacterCount;
    }
    else if (visible > 0)
    {
        const Line& last = p.Lines[static_cast<std::size_t>(visible - 1)];
        // The item at End is the first one not shown, so its index equals the number of characters
        // before the cut. For "ab\ncd" with one visible line, End is the newline at index 2 and
        // the count is 2.
        result.VisibleCharacterCount = last.End < static_cast<int>(p.Items.size())
                                           ? p.Items[static_cast<std::size_t>(last.End)].CharIndex
                                           : p.CharacterCount;
    }
    return result;
}

// Prepares without wrapping, so BoxSize has no influence and the widest line between newlines
// decides. Without a font there are no lines and the result is 0.
float TextLayout::PreferredWidth(const TextSettings& settings)
{
    Prepared p = Prepare(settings, false);
    float width = 0.0f;
    for (const Line& line : p.Lines)
    {
        width = std::max(width, line.Width);
    }
    return width * p.UnitsPerPixel;
}

// Wraps at BoxSize.x but ignores BoxSize.y, so it tells how tall a box of this width must be to
// hold every line.
float TextLayout::PreferredHeight(const TextSettings& settings)
{
    Prepared p = Prepare(settings, true);
    if (p.Primary == nullptr)
    {
        return 0.0f;
    }
    return BlockHeight(p, static_cast<int>(p.Lines.size())) * p.UnitsPerPixel;
}

// Finds the same cut as VisibleCharacterCount in Build, but without touching the glyph atlas, so
// no glyph pictures are rendered. If vertical overflow is allowed, all characters fit.
int TextLayout::FittingCharacterCount(const TextSettings& settings)
{
    Prepared p = Prepare(settings, true);
    if (p.Primary == nullptr)
    {
        return 0;
    }
    const int visible = VisibleLineCount(p, settings);
    if (visible >= static_cast<int>(p.Lines.size()))
    {
        return p.CharacterCount;
    }
    if (visible == 0)
    {
        return 0;
    }
    const Line& last = p.Lines[static_cast<std::size_t>(visible - 1)];
    return last.End < static_cast<int>(p.Items.size()) ? p.Items[static_cast<std::size_t>(last.End)].CharIndex
                                                       : p.CharacterCount;
}

void TextLayout::Draw(RenderContext& context, const TextLayoutResult& layout, const Transform::Affine& model, Color color)
{
    if (layout.Glyphs.empty() || color.a <= 0.0f)
    {
        return;
    }
    Transform::Affine placed = model;
    const Transform::Affine& view = context.ViewToTarget();
    const Transform::Affine toTarget = view * model;
    constexpr float STRAIGHT = 1e-4f;
    // Snapping is done only without rotation or skew, since whole-pixel glyph offsets line up with
    // the target grid only then.
    if (std::fabs(toTarget.b) < STRAIGHT && std::fabs(toTarget.c) < STRAIGHT)
    {
        // Move the box origin onto a whole target pixel (the shift expressed in view space).
        const float dx = std::round(toTarget.tx) - toTarget.tx;
        const float dy = std::round(toTarget.ty) - toTarget.ty;
        // Only the linear part of the inverse is applied, because dx and dy are a shift and not a
        // point. If the view scales by 2 and tx is 10.3, the target is 20.6, dx is 0.4, and adding
        // 0.2 gives 10.5, which lands on 21.
        Transform::Affine inverse = view.Inverse();
        placed.tx += inverse.a * dx + inverse.c * dy;
        placed.ty += inverse.b * dx + inverse.d * dy;
    }
    const Color plain = color;
    // White leaves the emoji's own colours unchanged, while the text's alpha still applies, so
    // they fade together with the letters.
    const Color colored{1.0f, 1.0f, 1.0f, color.a};
    for (const LaidGlyph& g : layout.Glyphs)
    {
        const Vec2 corners[4] = {
            placed.Apply({g.Quad.x, g.Quad.y, 0.0f}).XY(),
            placed.Apply({g.Quad.XMax(), g.Quad.y, 0.0f}).XY(),
            placed.Apply({g.Quad.XMax(), g.Quad.YMax(), 0.0f}).XY(),
            placed.Apply({g.Quad.x, g.Quad.YMax(), 0.0f}).XY(),
        };
        context.DrawQuad(g.Page.get(), corners, g.U0, g.V0, g.U1, g.V1, g.Colored ? colored : plain);
    }
}

} // namespace orbis
