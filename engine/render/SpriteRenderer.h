// Draws a sprite at the object's place: colour, alpha, flips, simple or 9-sliced with a drawn size.
#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace orbis
{

// How a SpriteRenderer lays its sprite out.
enum class SpriteDrawMode
{
    // The sprite's own size.
    Simple,
    // Stretched to Size with the 9-slice border at natural size.
    Sliced,
};

// File fields: "sprite" (a name for SpriteResolver, e.g. "Art/tile_face.png"), "color" ("#RRGGBB[AA]"
// or [r, g, b, a]), "flipX", "flipY", "drawMode" ("Simple" or "Sliced"), "size" ([w, h] in units),
// plus the Renderer fields.
class SpriteRenderer final : public Renderer
{
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    // nullptr draws nothing. In simple mode the size follows the sprite.
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    float GetAlpha() const { return m_Color.a; }
    void SetAlpha(float alpha) { m_Color.a = alpha; }
    bool GetFlipX() const { return m_FlipX; }
    void SetFlipX(bool flip) { m_FlipX = flip; }
    bool GetFlipY() const { return m_FlipY; }
    void SetFlipY(bool flip) { m_FlipY = flip; }
    SpriteDrawMode GetDrawMode() const { return m_DrawMode; }
    void SetDrawMode(SpriteDrawMode mode);
    // Drawn size in local units: the sprite's size in simple mode, the chosen size when sliced.
    Vec2 GetSize() const;
    // Sets the size used in sliced mode.
    void SetSize(Vec2 size) { m_Size = size; }

    bool GetWorldBounds(Rect& bounds) const override;
    void Draw(RenderContext& context) override;
    void ReadFields(FieldReader& fields) override;

private:
    std::shared_ptr<Sprite> m_Sprite;
    Color m_Color = Color::White();
    bool m_FlipX = false;
    bool m_FlipY = false;
    SpriteDrawMode m_DrawMode = SpriteDrawMode::Simple;
    Vec2 m_Size{1.0f, 1.0f};
};

} // namespace orbis
