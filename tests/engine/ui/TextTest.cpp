/*
 * Checks how a Text component measures its content, breaks it into lines and chooses its font
 * size. Expected values come mostly from a second measurement or from loose bounds, so few checks
 * depend on the exact glyph widths of a font. A test places texts on a canvas and reads preferred
 * sizes, the laid out lines or the font size used. Where a layout component sets the rectangle, a
 * forced rebuild has to come before the sizes are read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace orbis;
using namespace orbis::testing_support;

namespace
{

// 62 characters. The tests need it to be wider than 600 units at size 40 and too large for a 400 x
// 100 box at size 60.
const std::string LONG_TEXT = "The daily reward is ready: come back tomorrow for the next one";

// Each test gets a new fixture and so a new UiWorld, whose destructor resets the screen; a test
// may resize it without affecting the next one. At the default 1440 x 2560 the canvas scale is 1.
struct TextSizes : ::testing::Test
{
    UiWorld World;
    Canvas* Root = nullptr;
    void SetUp() override { Root = &World.MakeCanvas(); }

    // The size is the box the text wraps in. Nothing here fits the box to the text, so it stays as
    // given until a test changes it.
    Text& MakeText(const std::string& name, const std::string& content, Vec2 size, float fontSize = 40.0f)
    {
        RectTransform& rect = MakeRect(name, Root->GetRectTransform(), size);
        auto& text = rect.GetSceneObject().AddComponent<Text>();
        text.SetText(content);
        text.SetFontSize(fontSize);
        return text;
    }
};

TEST_F(TextSizes, PreferredWidthIsTheUnwrappedLineAndHeightFollowsTheWidth)
{
    Text& text = MakeText("Label", LONG_TEXT, {300, 50});
    const float width = text.GetPreferredWidth();
    // Lays out the same string without the component. Fields not set here keep their defaults, so
    // the comparison also relies on the component's own defaults agreeing with them.
    TextSettings unwrapped;
    unwrapped.Text = LONG_TEXT;
    unwrapped.FontSize = 40.0f;
    unwrapped.Horizontal = HorizontalOverflow::Overflow;
    EXPECT_NEAR(width, TextLayout::PreferredWidth(unwrapped), 0.5f);
    EXPECT_GT(width, 600.0f);

    const float narrow = text.GetPreferredHeight();
    // The extra unit keeps rounding from pushing the last word onto a second line.
    text.GetRectTransform()->SetSizeDelta({width + 1.0f, 50});
    const float single = text.GetPreferredHeight();
    // Wrapped into 300 units the text takes several lines; at its own width one.
    EXPECT_GT(narrow, single * 2.5f);
    EXPECT_GT(single, 40.0f);
    // With one line taller than 40, two lines would pass 80, so this bound also shows that the
    // text no longer wraps.
    EXPECT_LT(single, 80.0f);
}

TEST_F(TextSizes, LongerTextsAndLargerFontsArePreferredWider)
{
    Text& a = MakeText("A", "Play", {100, 50});
    Text& b = MakeText("B", "Play again", {100, 50});
    Text& c = MakeText("C", "Play", {100, 50}, 80.0f);
    EXPECT_GT(b.GetPreferredWidth(), a.GetPreferredWidth());
    // Size 80 against the default 40 should double the width; the tolerance is a tenth of the
    // smaller text's width.
    EXPECT_NEAR(c.GetPreferredWidth(), 2.0f * a.GetPreferredWidth(), 0.1f * a.GetPreferredWidth());
    EXPECT_EQ(MakeText("Empty", "", {100, 50}).GetPreferredWidth(), 0.0f);
}

TEST_F(TextSizes, PreferredSizeInCanvasUnitsHardlyDependsOnTheScreen)
{
    const float atReference = MakeText("Label", "Coins 1200", {100, 50}).GetPreferredWidth();
    Screen::SetSize(720, 1280);
    // Applies the new scale, 720 / 1440 = 0.5, before the second text is measured.
    UiModule::UpdateCanvases();
    const float atHalf = MakeText("Label2", "Coins 1200", {100, 50}).GetPreferredWidth();
    // Glyphs are rasterised at half the pixels; hinting may move the width a little.
    EXPECT_NEAR(atHalf, atReference, 0.05f * atReference);
}

TEST_F(TextSizes, ContentSizeFitterSizesABubbleToItsText)
{
    Text& text = MakeText("Bubble", "Store is not open yet", {10, 10});
    // Without this the text could wrap at the starting width of 10, and the single line expected
    // below would not hold.
    text.SetHorizontalOverflow(HorizontalOverflow::Overflow);
    auto& fitter = text.GetSceneObject().AddComponent<ContentSizeFitter>();
    fitter.HorizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter.VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*text.GetRectTransform());
    EXPECT_NEAR(text.GetRectTransform()->GetSize().x, text.GetPreferredWidth(), 0.01f);
    EXPECT_NEAR(text.GetRectTransform()->GetSize().y, text.GetPreferredHeight(), 0.01f);
    EXPECT_GT(text.GetRectTransform()->GetSize().x, 200.0f);
    // The whole text fits on the line it was given.
    EXPECT_EQ(text.GetLayout().Lines.size(), 1u);
}

TEST_F(TextSizes, RowOfTextsPlacesEachAfterThePreviousOnesWidth)
{
    // The pivot {0, 1} puts the row's origin at its top left corner, so the children's local x
    // counts from the left edge.
    RectTransform& row = MakeRect("Row", Root->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {}, {1000, 60});
    auto& group = row.GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    // Keeps the children at their preferred widths instead of sharing out the rest of the 1000
    // units.
    group.ChildForceExpandWidth = false;
    group.Spacing = 20;
    RectTransform& first = MakeRect("First", &row, {10, 10});
    auto& a = first.GetSceneObject().AddComponent<Text>();
    a.SetText("Level");
    RectTransform& second = MakeRect("Second", &row, {10, 10});
    second.GetSceneObject().AddComponent<Text>().SetText("12");
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_NEAR(first.GetSize().x, a.GetPreferredWidth(), 0.01f);
    // The local position is that of the pivot, and the rectangle's x is its left edge relative to
    // the pivot. With a centred pivot and a width of 30, that x is -15.
    const float secondLeft = second.GetLocalPosition().x + second.GetRect().x;
    EXPECT_NEAR(secondLeft, a.GetPreferredWidth() + 20.0f, 0.01f);
}

TEST_F(TextSizes, BestFitShrinksTheFontUntilTheTextFits)
{
    Text& text = MakeText("Fit", LONG_TEXT, {400, 100});
    text.SetBestFit(true, 10.0f, 60.0f);
    const float used = text.GetFontSizeUsed();
    EXPECT_LT(used, 60.0f);
    EXPECT_GE(used, 10.0f);
    EXPECT_LE(text.GetPreferredHeight(), 100.0f);
    // One size larger would not fit.
    Text& bigger = MakeText("Bigger", LONG_TEXT, {400, 100}, used + 1.0f);
    EXPECT_GT(bigger.GetPreferredHeight(), 100.0f);

    Text& shortText = MakeText("Short", "OK", {400, 100});
    shortText.SetBestFit(true, 10.0f, 60.0f);
    // A text with room to spare stops exactly at the upper limit.
    EXPECT_EQ(shortText.GetFontSizeUsed(), 60.0f);
}

TEST_F(TextSizes, OneLineFirstShrinksBeforeItWrapsAndWrapsOnlyBelowTheSmallestSize)
{
    // Fits one line of 400 at some size between 10 and 60, but wraps at 60.
    const std::string label = "Something new: peach and thyme";
    Text& plain = MakeText("Plain", label, {400, 200});
    plain.SetBestFit(true, 10.0f, 60.0f);
    Text& first = MakeText("First", label, {400, 200});
    first.SetBestFit(true, 10.0f, 60.0f);
    first.SetBestFitOneLineFirst(true);
    EXPECT_GT(plain.GetLayout().Lines.size(), 1u) << "plain best fit wraps at a larger size";
    EXPECT_EQ(first.GetLayout().Lines.size(), 1u);
    EXPECT_LT(first.GetFontSizeUsed(), plain.GetFontSizeUsed());
    EXPECT_LE(first.GetLayout().Lines[0].Width, 400.0f + 0.01f);

    // Too long for one line even at the smallest size: it wraps, at the largest size that fits.
    Text& wrapped = MakeText("Wrapped", LONG_TEXT, {400, 100});
    // At 20 or more, one line would leave each of the 62 characters less than 6.5 of the 400
    // units.
    wrapped.SetBestFit(true, 20.0f, 60.0f);
    wrapped.SetBestFitOneLineFirst(true);
    Text& reference = MakeText("Reference", LONG_TEXT, {400, 100});
    reference.SetBestFit(true, 20.0f, 60.0f);
    EXPECT_GT(wrapped.GetLayout().Lines.size(), 1u);
    // Once one line is impossible, the result must equal that of plain best fit, not the smallest
    // size.
    EXPECT_EQ(wrapped.GetFontSizeUsed(), reference.GetFontSizeUsed());
}

TEST_F(TextSizes, LayoutFollowsChangesOfTextAndSize)
{
    Text& text = MakeText("Label", "One", {400, 100});
    // Reading the layout before each change shows that a result already handed out is not returned
    // again afterwards.
    EXPECT_EQ(text.GetLayout().CharacterCount, 3);
    text.SetText("Three");
    EXPECT_EQ(text.GetLayout().CharacterCount, 5);
    text.SetText(LONG_TEXT);
    const std::size_t wide = text.GetLayout().Lines.size();
    // Only the width can add lines here, since a height of 1000 leaves ample room.
    text.GetRectTransform()->SetSizeDelta({150, 1000});
    EXPECT_GT(text.GetLayout().Lines.size(), wide);
}

} // namespace
