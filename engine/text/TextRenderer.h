// Draws a text in the world (not on a canvas): a box centred on the object, sorted like sprites.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

namespace orbis
{

// The text box is BoxSize centred on the object's position; the layout is rebuilt when a setting
// changes or the on-screen scale does (so glyphs are rasterised at the size they are seen).
// File fields: "text", "fontSize" (units), "color", "bold", "alignment" ("UpperLeft" ... "LowerRight"),
// "size" ([w, h] box), "wrap" (bool), "truncate" (bool), "letterSpacing", "lineSpacing", plus the
// Renderer fields.
class TextRenderer final : public Renderer
{
public:
    const std::string& GetText() const { return m_Settings.Text; }
    void SetText(std::string text);
    float GetFontSize() const { return m_Settings.FontSize; }
    void SetFontSize(float size);
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    void SetBold(bool bold);
    void SetAlignment(TextAnchor alignment);
    Vec2 GetBoxSize() const { return m_Settings.BoxSize; }
    void SetBoxSize(Vec2 size);
    void SetWrap(bool wrap);
    void SetTruncate(bool truncate);
    void SetLetterSpacing(float spacing);
    void SetLineSpacing(float spacing);
    // The settings in use (PixelsPerUnit is the scale last drawn at).
    const TextSettings& GetSettings() const { return m_Settings; }
    // The layout for a given on-screen scale (pixels per unit of the object's local space).
    const TextLayoutResult& GetLayout(float pixelsPerUnit);

    bool GetWorldBounds(Rect& bounds) const override;
    void Draw(RenderContext& context) override;
    void ReadFields(FieldReader& fields) override;

    // Reads an alignment name ("MiddleCenter"); false when unknown.
    static bool ParseAnchor(const std::string& name, TextAnchor& out);

private:
    TextSettings m_Settings;
    Color m_Color = Color::White();
    TextLayoutResult m_Layout;
    bool m_Dirty = true;
};

} // namespace orbis
