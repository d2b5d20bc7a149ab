/*
 * Holds a UI text's settings, lays its glyphs out in the rectangle and draws them as quads,
 * snapped to whole pixels when the text is not rotated. Setters store a value and call Invalidate.
 * GetLayout, GetPreferredWidth and GetPreferredHeight each keep one cached result with the key it
 * was made for, and measure again only when a fresh key differs. A rebuild first settles the font
 * size with GetFontSizeUsed, then passes a TextSettings from MakeSettings to TextLayout. Font
 * families live in one table shared by all texts and are looked up by name.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <set>

#include "engine/core/FieldReader.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/text/FontFamily.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiFieldHelpers.h"

namespace orbis
{

namespace
{
// The table is built on the first call, so families can be registered from other static
// initialisers whatever order those run in.
std::map<std::string, std::shared_ptr<FontFamily>, std::less<>>& Families()
{
    static std::map<std::string, std::shared_ptr<FontFamily>, std::less<>> families;
    return families;
}

// Rotation or skew this small still counts as axis-aligned for pixel snapping.
constexpr float STRAIGHT = 1e-4f;
} // namespace

Text::Text()
{
    // Texts catch pointers like every graphic; the colour defaults to a dark grey as on new labels.
    m_Color = Color{0.196f, 0.196f, 0.196f, 1.0f};
}

void Text::RegisterFontFamily(std::string name, std::shared_ptr<FontFamily> family)
{
    Families()[std::move(name)] = std::move(family);
}

// An empty name gives nullptr silently. An unknown name, or one registered with a null family,
// also gives nullptr but logs a warning once per name, so many labels with the same missing font
// do not flood the log.
std::shared_ptr<FontFamily> Text::FindFontFamily(std::string_view name)
{
    if (!name.empty())
    {
        auto& families = Families();
        if (auto it = families.find(name); it != families.end() && it->second)
        {
            return it->second;
        }
        static std::set<std::string, std::less<>> warned;
        if (warned.insert(std::string(name)).second)
        {
            Log::Warning("Text: no font family named '" + std::string(name) + "'; the default family is used");
        }
    }
    return nullptr;
}

void Text::SetText(std::string text)
{
    // Setting the same text again keeps the cached layout, so callers may do it every frame.
    if (text != m_Text)
    {
        m_Text = std::move(text);
        Invalidate();
    }
}

void Text::SetFont(std::string familyName)
{
    // The lookup must come before the move, which leaves familyName without its contents.
    m_Family = FindFontFamily(familyName);
    m_FontName = std::move(familyName);
    Invalidate();
}

void Text::SetFontSize(float size)
{
    // Zero or a negative size is ignored and the previous size stays.
    m_FontSize = size > 0.0f ? size : m_FontSize;
    Invalidate();
}

void Text::SetBold(bool bold)
{
    m_Bold = bold;
    Invalidate();
}

void Text::SetAlignment(TextAnchor alignment)
{
    m_Alignment = alignment;
    Invalidate();
}

void Text::SetHorizontalOverflow(HorizontalOverflow overflow)
{
    m_Horizontal = overflow;
    Invalidate();
}

void Text::SetVerticalOverflow(VerticalOverflow overflow)
{
    m_Vertical = overflow;
    Invalidate();
}

void Text::SetLetterSpacing(float spacing)
{
    m_LetterSpacing = spacing;
    Invalidate();
}

void Text::SetLineSpacing(float spacing)
{
    m_LineSpacing = spacing;
    Invalidate();
}

void Text::SetBestFit(bool bestFit, float minSize, float maxSize)
{
    m_BestFit = bestFit;
    // Keeps 1 <= minimum <= maximum. Limits passed the wrong way round collapse onto the smaller
    // one: (20, 10) gives 10 and 10.
    m_BestFitMinSize = std::max(1.0f, std::min(minSize, maxSize));
    m_BestFitMaxSize = std::max(m_BestFitMinSize, maxSize);
    Invalidate();
}

void Text::SetBestFitOneLineFirst(bool oneLineFirst)
{
    m_BestFitOneLineFirst = oneLineFirst;
    Invalidate();
}

// Target pixels covered by one canvas unit. It goes into the cache keys as well as the settings,
// so a change of canvas scale or camera zoom makes the text lay out again.
float Text::ScreenPixelsPerUnit() const
{
    Canvas* canvas = GetCanvas();
    if (canvas == nullptr)
    {
        return 1.0f;
    }
    Canvas* root = canvas->GetRootCanvas();
    if (root->GetEffectiveRenderMode() != Canvas::RenderMode::WorldSpace)
    {
        return root->GetScaleFactor();
    }
    // A world-space canvas: the camera's pixels per world unit times the canvas's own scale.
    Camera* camera = root->GetEventCamera();
    if (camera == nullptr)
    {
        return 1.0f;
    }
    // The orthographic size is half the visible height. With 1080 pixels and size 5 this gives
    // 1080 / 10 = 108 pixels per world unit; a canvas scale of 0.01 then makes 1.08.
    const float cameraPixelsPerUnit =
        static_cast<float>(camera->GetPixelHeight()) / (2.0f * camera->GetOrthographicSize());
    return cameraPixelsPerUnit * std::fabs(root->GetTransform().GetLossyScale().y);
}

// The size is a parameter because GetFontSizeUsed itself calls this while searching; asking for
// the used size here would recurse without end.
TextSettings Text::MakeSettings(float fontSize) const
{
    TextSettings s;
    s.Text = m_Text;
    s.Family = m_Family;
    s.Bold = m_Bold;
    s.FontSize = fontSize;
    s.PixelsPerUnit = ScreenPixelsPerUnit();
    RectTransform* rect = GetRectTransform();
    s.BoxSize = rect != nullptr ? rect->GetSize() : Vec2{};
    s.Alignment = m_Alignment;
    s.Horizontal = m_Horizontal;
    s.Vertical = m_Vertical;
    s.LetterSpacing = m_LetterSpacing;
    s.LineSpacing = m_LineSpacing;
    return s;
}

// With best fit, finds the largest whole size between the limits whose text fits the box, by
// binary search. This relies on a text that fits at one size also fitting at smaller ones.
float Text::GetFontSizeUsed() const
{
    if (!m_BestFit)
    {
        return m_FontSize;
    }
    TextSettings s = MakeSettings(m_BestFitMaxSize);
    // oneLine: the lines as written must fit the width, wrapping or not.
    bool oneLine = m_Horizontal != HorizontalOverflow::Wrap;
    // Captures s and oneLine by reference, so each call leaves its trial size in s, and later
    // changes to oneLine alter the test.
    auto fits = [&s, &oneLine](float size) {
        s.FontSize = size;
        if (TextLayout::PreferredHeight(s) > s.BoxSize.y)
        {
            return false;
        }
        return !oneLine || TextLayout::PreferredWidth(s) <= s.BoxSize.x;
    };
    int low = static_cast<int>(std::ceil(m_BestFitMinSize));
    int high = static_cast<int>(std::floor(m_BestFitMaxSize));
    if (m_BestFitOneLineFirst && !oneLine && high >= low)
    {
        // Shrinking keeps the text on its lines when the smallest size does; otherwise it wraps.
        oneLine = true;
        if (!fits(static_cast<float>(low)))
        {
            oneLine = false;
        }
    }
    // When even the smallest size does not fit, it is used anyway and the overflow settings decide
    // what shows.
    if (high < low || !fits(static_cast<float>(low)))
    {
        return static_cast<float>(low);
    }
    while (low < high)
    {
        // Rounding up guarantees progress: with low 21 and high 22, rounding down would give 21
        // again and loop forever once it fits. For limits 10 to 40 and a largest fit of 22, the
        // sizes tried are 25, 17, 21, 23 and 22.
        const int mid = (low + high + 1) / 2;
        if (fits(static_cast<float>(mid)))
            low = mid;
        else
            high = mid - 1;
    }
    return static_cast<float>(low);
}

Text::CacheKey Text::KeyFor(bool dependsOnHeight) const
{
    RectTransform* rect = GetRectTransform();
    CacheKey key;
    key.Version = m_Version;
    key.Box = rect != nullptr ? rect->GetSize() : Vec2{};
    // Best fit depends on the whole box; otherwise the preferred width needs no box at all and the
    // preferred height only the width.
    if (!m_BestFit && !dependsOnHeight)
    {
        key.Box.y = 0.0f;
    }
    key.PixelsPerUnit = ScreenPixelsPerUnit();
    return key;
}

// The reference points into the cache, so its contents change with the next rebuild.
const TextLayoutResult& Text::GetLayout() const
{
    const CacheKey key = KeyFor(true);
    if (!(key == m_LayoutKey))
    {
        m_Layout = TextLayout::Build(MakeSettings(GetFontSizeUsed()));
        m_LayoutKey = key;
    }
    return m_Layout;
}

float Text::GetPreferredWidth() const
{
    CacheKey key = KeyFor(false);
    if (!m_BestFit)
    {
        // Without best fit the width is measured unwrapped, so leaving the box out of the key
        // spares a new measurement on every resize. With best fit the box stays in, since it
        // decides the font size.
        key.Box.x = 0.0f;
    }
    if (!(key == m_PreferredWidthKey))
    {
        TextSettings s = MakeSettings(GetFontSizeUsed());
        s.Horizontal = HorizontalOverflow::Overflow;
        m_PreferredWidth = TextLayout::PreferredWidth(s);
        m_PreferredWidthKey = key;
    }
    return m_PreferredWidth;
}

float Text::GetPreferredHeight() const
{
    const CacheKey key = KeyFor(false);
    if (!(key == m_PreferredHeightKey))
    {
        TextSettings s = MakeSettings(GetFontSizeUsed());
        // Measures the full height, so truncation to the present box cannot lower the height the
        // text asks for.
        s.Vertical = VerticalOverflow::Overflow;
        m_PreferredHeight = TextLayout::PreferredHeight(s);
        m_PreferredHeightKey = key;
    }
    return m_PreferredHeight;
}

void Text::Draw(UiDrawContext& context) const
{
    RectTransform* rect = GetRectTransform();
    if (m_Text.empty() || m_Color.a <= 0.0f || rect == nullptr)
    {
        return;
    }
    const TextLayoutResult& layout = GetLayout();
    if (layout.Glyphs.empty())
    {
        return;
    }
    const Rect r = rect->GetRect();
    // Glyph quads are in the box's space (origin lower-left); move them to the rectangle, then onto
    // whole target pixels when the text is not rotated, so glyphs are not blurred.
    float offsetX = r.x;
    float offsetY = r.y;
    if (RenderContext* render = context.GetRenderContext())
    {
        const Transform::Affine& view = render->ViewToTarget();
        Transform::Affine local;
        local.tx = r.x;
        local.ty = r.y;
        const Transform::Affine toTarget = view * context.Model() * local;
        if (std::fabs(toTarget.b) < STRAIGHT && std::fabs(toTarget.c) < STRAIGHT)
        {
            // Moves only the box origin to a whole pixel; every glyph gets the same shift, so
            // their spacing is kept. An origin at 10.3 gives dx = -0.3, which at 2 pixels per unit
            // becomes an offset of -0.15.
            const float dx = std::round(toTarget.tx) - toTarget.tx;
            const float dy = std::round(toTarget.ty) - toTarget.ty;
            const Transform::Affine inverse = (view * context.Model()).Inverse();
            // Only the linear part of the inverse is used, because dx and dy are a displacement
            // and not a point.
            offsetX += inverse.a * dx + inverse.c * dy;
            offsetY += inverse.b * dx + inverse.d * dy;
        }
    }
    // Glyphs marked Colored keep their own colours and take only the text's alpha, so they still
    // fade with it.
    const Color colored{1.0f, 1.0f, 1.0f, m_Color.a};
    for (const LaidGlyph& g : layout.Glyphs)
    {
        context.DrawQuad(g.Page, {g.Quad.x + offsetX, g.Quad.y + offsetY}, {g.Quad.XMax() + offsetX, g.Quad.YMax() + offsetY},
                         g.U0, g.V0, g.U1, g.V1, g.Colored ? colored : m_Color);
    }
}

void Text::ReadFields(FieldReader& fields)
{
    Graphic::ReadFields(fields);
    fields.Read("text", m_Text);
    if (fields.Has("font"))
    {
        std::string font;
        fields.Read("font", font);
        SetFont(font);
    }
    // Starts from the current value, so a missing field changes nothing.
    float size = m_FontSize;
    fields.Read("fontSize", size);
    SetFontSize(size);
    fields.Read("bold", m_Bold);
    if (fields.Has("alignment"))
    {
        std::string name;
        fields.Read("alignment", name);
        if (!TextRenderer::ParseAnchor(name, m_Alignment))
        {
            Log::Warning(fields.Context() + ": unknown alignment '" + name + "'; kept as it was");
        }
    }
    ReadEnumField(fields, "horizontalOverflow", m_Horizontal,
                  {{"Wrap", HorizontalOverflow::Wrap}, {"Overflow", HorizontalOverflow::Overflow}});
    ReadEnumField(fields, "verticalOverflow", m_Vertical,
                  {{"Truncate", VerticalOverflow::Truncate}, {"Overflow", VerticalOverflow::Overflow}});
    bool bestFit = m_BestFit;
    float minSize = m_BestFitMinSize;
    float maxSize = m_BestFitMaxSize;
    fields.Read("bestFit", bestFit);
    fields.Read("bestFitMinSize", minSize);
    fields.Read("bestFitMaxSize", maxSize);
    // All three values are read first, so that the limits are checked against each other and not
    // against old ones.
    SetBestFit(bestFit, minSize, maxSize);
    fields.Read("bestFitOneLineFirst", m_BestFitOneLineFirst);
    fields.Read("letterSpacing", m_LetterSpacing);
    fields.Read("lineSpacing", m_LineSpacing);
    // Several fields above are read straight into members without their setters, so the cached
    // results must be invalidated here.
    Invalidate();
}

} // namespace orbis
