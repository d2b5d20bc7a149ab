// A UI text: a string laid out in its rectangle with a font family, size, colour and alignment.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace orbis
{

class FontFamily;

// The text is laid out in the rectangle by engine/text (font fallback, line breaking, spacing) with
// glyphs rasterised at the canvas's screen pixels per unit, so it stays crisp at every screen size;
// the layout is kept until a setting, the rectangle's size or the canvas scale changes. With BestFit the
// font size is the largest whole size from BestFitMinSize to BestFitMaxSize for which the text fits the
// rectangle; with BestFitOneLineFirst (and wrapping) a text shrinks to keep to one line while a size from
// the range lets it, and only then wraps. Colour glyphs (emoji) keep their colours and take only the text's
// alpha.
// As a layout element the preferred width is the width of the longest line without wrapping and the
// preferred height is the height of all lines wrapped at the current width.
// Font families are named: "" is the default family (Noto Sans with CJK and emoji fallbacks); other
// names must be registered with RegisterFontFamily first (unknown names are logged once and use the
// default).
// File fields (besides Graphic's): "text", "font", "fontSize", "bold", "alignment" ("UpperLeft" ...
// "LowerRight"), "horizontalOverflow" ("Wrap", "Overflow"), "verticalOverflow" ("Truncate",
// "Overflow"), "bestFit", "bestFitMinSize", "bestFitMaxSize", "bestFitOneLineFirst", "letterSpacing",
// "lineSpacing".
// Game texts with extra fields (a localisation key) derive from it.
class Text : public Graphic, public ILayoutElement
{
public:
    Text();

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);
    const std::string& GetFont() const { return m_FontName; }
    void SetFont(std::string familyName);
    float GetFontSize() const { return m_FontSize; }
    void SetFontSize(float size);
    bool IsBold() const { return m_Bold; }
    void SetBold(bool bold);
    TextAnchor GetAlignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalOverflow GetHorizontalOverflow() const { return m_Horizontal; }
    void SetHorizontalOverflow(HorizontalOverflow overflow);
    VerticalOverflow GetVerticalOverflow() const { return m_Vertical; }
    void SetVerticalOverflow(VerticalOverflow overflow);
    float GetLetterSpacing() const { return m_LetterSpacing; }
    void SetLetterSpacing(float spacing);
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing);
    bool GetBestFit() const { return m_BestFit; }
    void SetBestFit(bool bestFit, float minSize, float maxSize);
    bool GetBestFitOneLineFirst() const { return m_BestFitOneLineFirst; }
    void SetBestFitOneLineFirst(bool oneLineFirst);

    // Width of the longest line without wrapping, and height of the lines wrapped at the rectangle's
    // width, in canvas units.
    float GetPreferredWidth() const;
    float GetPreferredHeight() const;
    // The font size in use (the BestFit result, or the font size).
    float GetFontSizeUsed() const;
    // The layout as it is drawn (in the rectangle's space, origin at its lower-left corner).
    const TextLayoutResult& GetLayout() const;

    void Draw(UiDrawContext& context) const override;

    float GetMinSize(int /*axis*/) const override { return 0.0f; }
    float GetPreferredSize(int axis) const override { return axis == 0 ? GetPreferredWidth() : GetPreferredHeight(); }
    float GetFlexibleSize(int /*axis*/) const override { return -1.0f; }

    void ReadFields(FieldReader& fields) override;

    // Names a font family for the "font" field and SetFont.
    static void RegisterFontFamily(std::string name, std::shared_ptr<FontFamily> family);
    // The family registered under a name; the default family for "" or an unknown name.
    static std::shared_ptr<FontFamily> FindFontFamily(std::string_view name);

private:
    // The settings for the current rectangle and canvas scale, at a font size.
    TextSettings MakeSettings(float fontSize) const;
    float ScreenPixelsPerUnit() const;
    void Invalidate() { ++m_Version; }

    std::string m_Text;
    std::string m_FontName;
    std::shared_ptr<FontFamily> m_Family;
    float m_FontSize = 32.0f;
    bool m_Bold = false;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    HorizontalOverflow m_Horizontal = HorizontalOverflow::Wrap;
    VerticalOverflow m_Vertical = VerticalOverflow::Truncate;
    float m_LetterSpacing = 0.0f;
    float m_LineSpacing = 1.0f;
    bool m_BestFit = false;
    float m_BestFitMinSize = 10.0f;
    float m_BestFitMaxSize = 40.0f;
    bool m_BestFitOneLineFirst = false;

    // Caches, each with what it was made from: the settings version (counts every change), the box
    // and the canvas scale.
    struct CacheKey
    {
        int Version = -1;
        Vec2 Box{};
        float PixelsPerUnit = 0.0f;
        bool operator==(const CacheKey&) const = default;
    };
    CacheKey KeyFor(bool dependsOnHeight) const;
    int m_Version = 0;
    mutable CacheKey m_LayoutKey;
    mutable TextLayoutResult m_Layout;
    mutable CacheKey m_PreferredWidthKey;
    mutable float m_PreferredWidth = 0.0f;
    mutable CacheKey m_PreferredHeightKey;
    mutable float m_PreferredHeight = 0.0f;
};

} // namespace orbis
