// Text layout: font fallback per character, line breaking, alignment, spacing and fitting.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/text/FontFamily.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace orbis
{
namespace
{

constexpr float SIZE = 32.0f;

// The code points of each shown line.
std::vector<std::string> LineTexts(const TextSettings& settings, const TextLayoutResult& layout)
{
    const std::u32string text = Utf8::Decode(settings.Text);
    std::vector<std::string> lines;
    for (const TextLine& line : layout.Lines)
    {
        std::u32string part = text.substr(static_cast<std::size_t>(line.FirstChar), static_cast<std::size_t>(line.CharCount));
        // Trailing spaces and the newline belong to the line but are not part of what it shows.
        while (!part.empty() && (part.back() == U' ' || part.back() == U'\n'))
        {
            part.pop_back();
        }
        lines.push_back(Utf8::Encode(part));
    }
    return lines;
}

TextSettings Settings(std::string text, float boxWidth = 0.0f, float boxHeight = 1000.0f)
{
    TextSettings settings;
    settings.Text = std::move(text);
    settings.FontSize = SIZE;
    settings.BoxSize = {boxWidth, boxHeight};
    settings.Horizontal = boxWidth > 0.0f ? HorizontalOverflow::Wrap : HorizontalOverflow::Overflow;
    return settings;
}

float WidthOf(const std::string& text) { return TextLayout::PreferredWidth(Settings(text)); }

TEST(TextFallback, LatinChineseAndEmojiResolveToThreeFonts)
{
    auto family = FontFamily::Default();
    ASSERT_EQ(family->Sources().size(), 3u);
    EXPECT_EQ(family->SourceFor(U'H'), 0);
    EXPECT_EQ(family->SourceFor(U'\u4E2D'), 1);
    EXPECT_EQ(family->SourceFor(U'\U0001F600'), 2);

    TextSettings settings = Settings("Hi \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80");
    TextLayoutResult layout = TextLayout::Build(settings);
    ASSERT_EQ(layout.Glyphs.size(), 5u);
    std::set<int> sources;
    for (const LaidGlyph& g : layout.Glyphs)
    {
        sources.insert(g.Source);
    }
    EXPECT_EQ(sources, (std::set<int>{0, 1, 2}));
    // The emoji is a colour glyph about one em high; the letters are plain.
    const LaidGlyph& emoji = layout.Glyphs.back();
    EXPECT_TRUE(emoji.Colored);
    EXPECT_NEAR(emoji.Quad.height, SIZE, SIZE * 0.35f);
    EXPECT_FALSE(layout.Glyphs.front().Colored);
    // Every glyph sits on the one line: tops within an em of each other.
    for (const LaidGlyph& g : layout.Glyphs)
    {
        EXPECT_NEAR(g.Quad.YMax(), layout.Glyphs.front().Quad.YMax(), SIZE) << g.CharIndex;
    }
}

TEST(TextFallback, InChineseTextTheSharedPunctuationComesFromTheChineseFace)
{
    auto family = FontFamily::Default();
    struct ResetAfter
    {
        ~ResetAfter() { FontFamily::SetCjkPunctuation(false); }
    } reset;
    for (char32_t mark : {U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2026', U'\u2014', U'\u00B7'})
    {
        FontFamily::SetCjkPunctuation(false);
        EXPECT_EQ(family->SourceFor(mark), 0) << static_cast<int>(mark) << " in Latin text";
        FontFamily::SetCjkPunctuation(true);
        EXPECT_EQ(family->SourceFor(mark), 1) << static_cast<int>(mark) << " in Chinese text";
    }
    // Letters, digits and Chinese keep their faces; so do marks only one design has.
    EXPECT_EQ(family->SourceFor(U'H'), 0);
    EXPECT_EQ(family->SourceFor(U'7'), 0);
    EXPECT_EQ(family->SourceFor(U'!'), 0);
    EXPECT_EQ(family->SourceFor(U'\u4E2D'), 1);
    EXPECT_EQ(family->SourceFor(U'\uFF0C'), 1);
}

TEST(TextFallback, MissingFontFileIsLoggedAndTheNextFontDraws)
{
    LogCapture log;
    FontFamily family("Broken", {FontSource{"/nonexistent/NoSuchFont.ttf", 0, 0, "fonts-nothing"},
                                 FontSource{FontFamily::NOTO_SANS_REGULAR, 0, 0, "fonts-noto-core"}});
    EXPECT_EQ(family.SourceFor(U'A'), 1);
    EXPECT_TRUE(log.Contains("'/nonexistent/NoSuchFont.ttf' of 'Broken' is missing (Debian package fonts-nothing)"));
    // A code point no font has is drawn by the first usable font (its missing-glyph box).
    EXPECT_EQ(family.SourceFor(U'\U0010FFFD'), 1);
}

TEST(TextMeasure, PreferredWidthAddsAdvancesAndLetterSpacing)
{
    const float a = WidthOf("a");
    const float b = WidthOf("b");
    EXPECT_GT(a, 0.0f);
    EXPECT_NEAR(WidthOf("ab"), a + b, 1.0f);
    TextSettings spaced = Settings("abc");
    spaced.LetterSpacing = 5.0f;
    // The spacing follows every character, the last one too.
    EXPECT_NEAR(TextLayout::PreferredWidth(spaced), WidthOf("abc") + 15.0f, 0.5f);
    // Trailing spaces do not widen a line; "\n" splits it.
    EXPECT_NEAR(WidthOf("ab   "), WidthOf("ab"), 0.01f);
    EXPECT_NEAR(WidthOf("ab\na"), WidthOf("ab"), 0.01f);
}

TEST(TextMeasure, PreferredHeightCountsLinesAndLineSpacing)
{
    TextSettings one = Settings("A");
    TextSettings three = Settings("A\nB\nC");
    const float h1 = TextLayout::PreferredHeight(one);
    const float h3 = TextLayout::PreferredHeight(three);
    const TextLayoutResult layout = TextLayout::Build(three);
    EXPECT_NEAR(h3 - h1, 2.0f * layout.LineHeight, 0.01f);
    // Noto Sans: a line is about 1.36 em.
    EXPECT_NEAR(layout.LineHeight, SIZE * 1.36f, SIZE * 0.1f);
    three.LineSpacing = 2.0f;
    EXPECT_NEAR(TextLayout::PreferredHeight(three) - h1, 4.0f * layout.LineHeight, 1.0f);
    // Wrapping to a narrow box makes more lines.
    TextSettings wrapped = Settings("one two three four", WidthOf("one two") + 1.0f);
    EXPECT_NEAR(TextLayout::PreferredHeight(wrapped), h1 + 2.0f * layout.LineHeight, 1.0f);
}

struct WrapCase
{
    const char* What;
    std::string Text;
    // Box width as a text whose width it matches (plus one unit).
    std::string FitsWidthOf;
    std::vector<std::string> Lines;
};

TEST(TextWrap, BreaksLatinAtSpacesCjkAnywhereAndAtNewlines)
{
    const std::string zhong = "\xE4\xB8\xAD"; // 中
    const std::string wen = "\xE6\x96\x87";   // 文
    const std::string stop = "\xE3\x80\x82";  // 。
    const std::vector<WrapCase> cases = {
        {"Latin breaks at the last space that fits", "one two three", "one two", {"one two", "three"}},
        {"a word never splits while a space can break", "aaa bbbbbb", "aaa bbb", {"aaa", "bbbbbb"}},
        {"a word wider than the box splits where it overflows", "abcdefgh", "abcd", {"abcd", "efgh"}},
        {"CJK breaks between any two characters", zhong + wen + zhong + wen + zhong + wen, zhong + wen + zhong,
         {zhong + wen + zhong, wen + zhong + wen}},
        {"a closing mark never starts a line", zhong + wen + stop + zhong, zhong + wen,
         {zhong, wen + stop, zhong}},
        {"newlines always break, empty lines stay", "ab\n\ncd", "abcdef", {"ab", "", "cd"}},
        {"Latin after CJK may break at the script change", zhong + wen + "abc", zhong + wen + "a",
         {zhong + wen, "abc"}},
    };
    for (const WrapCase& c : cases)
    {
        TextSettings settings = Settings(c.Text, WidthOf(c.FitsWidthOf) + 1.0f);
        TextLayoutResult layout = TextLayout::Build(settings);
        EXPECT_EQ(LineTexts(settings, layout), c.Lines) << c.What;
        for (const TextLine& line : layout.Lines)
        {
            EXPECT_LE(line.Width, settings.BoxSize.x + 0.01f) << c.What;
        }
    }
}

struct KinsokuCase
{
    const char* What;
    std::string Text;
    std::string FitsWidthOf;
    std::vector<std::string> Lines;
};

void PrintTo(const KinsokuCase& c, std::ostream* os) { *os << c.What; }

class ChineseLineBreaking : public ::testing::TestWithParam<KinsokuCase>
{
};

TEST_P(ChineseLineBreaking, PunctuationStaysWithItsTextAndNoCharacterStandsAlone)
{
    const KinsokuCase& c = GetParam();
    TextSettings settings = Settings(c.Text, WidthOf(c.FitsWidthOf) + 1.0f);
    TextLayoutResult layout = TextLayout::Build(settings);
    EXPECT_EQ(LineTexts(settings, layout), c.Lines);
    for (const TextLine& line : layout.Lines)
    {
        EXPECT_LE(line.Width, settings.BoxSize.x + 0.01f);
    }
}

// Four characters fit a line in every case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChineseLineBreaking,
    ::testing::Values(
        // The exit confirmation's line: "还。" would stand alone; "返还。" goes down together.
        KinsokuCase{"WidowTakesTheCharacterBefore", "不会返还。", "不会返还", {"不会", "返还。"}},
        KinsokuCase{"FullStopNeverStartsALine", "一二三四。", "一二三四", {"一二", "三四。"}},
        KinsokuCase{"CommaNeverStartsALine", "一二三四，五六七八", "一二三四", {"一二三", "四，五六", "七八"}},
        KinsokuCase{"ClosingQuoteNeverStartsALine", "一二三四」", "一二三四", {"一二", "三四」"}},
        KinsokuCase{"OpeningQuoteNeverEndsALine", "一二三「四五六", "一二三「", {"一二三", "「四五六"}},
        KinsokuCase{"BookTitleMarksStayWithTheTitle", "一二三《四》", "一二三《", {"一二三", "《四》"}},
        KinsokuCase{"HalfWidthFullStopNeverStartsALine", "一二三四\uFF61", "一二三四", {"一二", "三四\uFF61"}},
        KinsokuCase{"HalfWidthCornerBracketsStayWithTheirText", "一二三\uFF62四\uFF63", "一二三\uFF62",
                    {"一二三", "\uFF62四\uFF63"}},
        KinsokuCase{"TwoCharactersOnTheLastLineStay", "一二三四五六", "一二三四", {"一二三四", "五六"}},
        // A bubble's "头 / 奖": one character alone on the last line takes one from the line before.
        KinsokuCase{"ALoneLastCharacterTakesOneFromTheLineBefore", "一二三四五", "一二三四", {"一二三", "四五"}},
        KinsokuCase{"ALoneLastCharacterAfterTwoFullLines", "一二三四五六七八九", "一二三四", {"一二三四", "五六七", "八九"}}),
    [](const ::testing::TestParamInfo<KinsokuCase>& info) { return std::string(info.param.What); });

TEST(TextWrap, OverflowKeepsOneLinePerParagraph)
{
    TextSettings settings = Settings("one two three", WidthOf("one") + 1.0f);
    settings.Horizontal = HorizontalOverflow::Overflow;
    EXPECT_EQ(LineTexts(settings, TextLayout::Build(settings)), (std::vector<std::string>{"one two three"}));
}

TEST(TextAlign, HorizontalAndVerticalPlacementInTheBox)
{
    const float boxW = 400.0f, boxH = 300.0f;
    struct Case
    {
        TextAnchor Anchor;
        float ExpectedLeft;  // as a fraction of the free width
        float ExpectedTop;   // as a fraction of the free height, from the top
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0.0f, 0.0f},    {TextAnchor::UpperCenter, 0.5f, 0.0f}, {TextAnchor::UpperRight, 1.0f, 0.0f},
        {TextAnchor::MiddleLeft, 0.0f, 0.5f},   {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::LowerRight, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        TextSettings settings = Settings("Hello", boxW, boxH);
        settings.Alignment = c.Anchor;
        TextLayoutResult layout = TextLayout::Build(settings);
        ASSERT_EQ(layout.Lines.size(), 1u);
        const float freeW = boxW - layout.Width;
        const float freeH = boxH - layout.Height;
        // The first glyph starts where the line's pen starts (H has almost no side bearing).
        const float left = layout.Glyphs.front().Quad.x;
        EXPECT_NEAR(left, c.ExpectedLeft * freeW, SIZE * 0.15f) << static_cast<int>(c.Anchor);
        // Distance from the box top to the block top.
        const float glyphTop = layout.Glyphs.front().Quad.YMax();
        const float ascentGap = (boxH - glyphTop) - c.ExpectedTop * freeH;
        EXPECT_GE(ascentGap, 0.0f) << static_cast<int>(c.Anchor);
        EXPECT_LT(ascentGap, SIZE * 0.5f) << static_cast<int>(c.Anchor);
    }
}

TEST(TextFit, TruncationShowsWholeLinesAndCountsTheirCharacters)
{
    // Lines of "aaa " each; the box holds exactly two of them.
    TextSettings settings = Settings("aaa aaa aaa aaa", WidthOf("aaa") + 1.0f);
    const TextLayoutResult all = TextLayout::Build(settings);
    ASSERT_EQ(all.TotalLineCount, 4);
    settings.BoxSize.y = all.PreferredHeight - 3.0f * all.LineHeight + all.LineHeight + 0.1f;
    const TextLayoutResult two = TextLayout::Build(settings);
    EXPECT_EQ(two.Lines.size(), 2u);
    EXPECT_EQ(two.TotalLineCount, 4);
    // "aaa aaa " are the characters shown.
    EXPECT_EQ(two.VisibleCharacterCount, 8);
    EXPECT_EQ(TextLayout::FittingCharacterCount(settings), 8);
    for (const LaidGlyph& g : two.Glyphs)
    {
        EXPECT_LT(g.CharIndex, 8);
        EXPECT_GE(g.Quad.y, -SIZE * 0.3f);
    }
    // A box lower than one line shows nothing; with Overflow everything shows.
    settings.BoxSize.y = 10.0f;
    EXPECT_EQ(TextLayout::FittingCharacterCount(settings), 0);
    settings.Vertical = VerticalOverflow::Overflow;
    EXPECT_EQ(TextLayout::FittingCharacterCount(settings), 15);
}

TEST(TextRaster, GlyphsFollowPixelsPerUnitAndLandOnWholePixels)
{
    TextSettings settings = Settings("Ag");
    settings.FontSize = 0.32f;
    settings.PixelsPerUnit = 100.0f;
    const TextLayoutResult small = TextLayout::Build(settings);
    settings.FontSize = SIZE;
    settings.PixelsPerUnit = 1.0f;
    const TextLayoutResult big = TextLayout::Build(settings);
    ASSERT_EQ(small.Glyphs.size(), big.Glyphs.size());
    for (std::size_t i = 0; i < small.Glyphs.size(); ++i)
    {
        // Same raster, scaled: 0.32 units at 100 pixels per unit is the 32-pixel font.
        EXPECT_NEAR(small.Glyphs[i].Quad.width * 100.0f, big.Glyphs[i].Quad.width, 0.01f);
        EXPECT_NEAR(small.Glyphs[i].Quad.x * 100.0f, big.Glyphs[i].Quad.x, 0.01f);
        EXPECT_FLOAT_EQ(big.Glyphs[i].Quad.x, std::round(big.Glyphs[i].Quad.x));
        EXPECT_FLOAT_EQ(big.Glyphs[i].Quad.y, std::round(big.Glyphs[i].Quad.y));
    }
}

TEST(TextRaster, ManySizesShareOneFacePerFont)
{
    // Best-fit text tries many sizes; each must not open its own copy of the (large) CJK face.
    auto family = std::make_shared<FontFamily>(
        "Shared", std::vector<FontSource>{{FontFamily::NOTO_SANS_REGULAR, 0, 0, ""},
                                          {FontFamily::NOTO_CJK_REGULAR, FontFamily::NOTO_CJK_SC_FACE, 0, ""}});
    TextSettings settings = Settings("Abc \xE4\xB8\xAD\xE6\x96\x87");
    settings.Family = family;
    float previous = 0.0f;
    for (int size = 10; size < 50; ++size)
    {
        settings.FontSize = static_cast<float>(size);
        const float width = TextLayout::PreferredWidth(settings);
        EXPECT_GT(width, previous) << size;
        previous = width;
    }
    EXPECT_EQ(family->OpenFaceCount(), 2);
}

TEST(TextUtf8, MalformedBytesBecomeReplacementCharacters)
{
    EXPECT_EQ(Utf8::Decode("a\xFF" "b"), (std::u32string{U'a', Utf8::REPLACEMENT, U'b'}));
    EXPECT_EQ(Utf8::Decode("\xE4\xB8"), (std::u32string{Utf8::REPLACEMENT, Utf8::REPLACEMENT}));
    EXPECT_EQ(Utf8::Decode("\xC0\xAF"), (std::u32string{Utf8::REPLACEMENT, Utf8::REPLACEMENT}));
    EXPECT_EQ(Utf8::Encode(Utf8::Decode("x\xF0\x9F\x98\x80\xE4\xB8\xAD")), "x\xF0\x9F\x98\x80\xE4\xB8\xAD");
}

// A text far longer than any screen shows (a broken or hostile text table) is cut for layout with one
// warning, and what is laid out still wraps like the same text would.
TEST(TextWrap, ATextLongerThanAnyScreenIsCutWithOneWarning)
{
    std::string text;
    while (text.size() < 200000)
    {
        text += "word ";
    }
    TextSettings settings = Settings(text, 400.0f, 100000.0f);
    LogCapture log;
    const TextLayoutResult layout = TextLayout::Build(settings);
    EXPECT_EQ(layout.CharacterCount, static_cast<int>(TextLayout::MAX_CHARACTERS));
    EXPECT_EQ(log.Count("A text of 200000 characters is cut to its first 8192 for layout"), 1);
    ASSERT_GT(layout.Lines.size(), 1u);
    const TextSettings start = Settings(text.substr(0, 500), 400.0f);
    EXPECT_EQ(LineTexts(settings, layout)[0], LineTexts(start, TextLayout::Build(start))[0]);
    // Laid out again (the next frame): no second line in the log.
    TextLayout::Build(settings);
    EXPECT_EQ(log.Count("is cut to its first"), 1);
}

} // namespace
} // namespace orbis
