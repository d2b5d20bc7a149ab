// Base of the UI components that draw: colour, grey look, raycast target and the geometry they give.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace orbis
{

class Canvas;
class RectTransform;
class UiDrawContext;

// A graphic draws inside its object's RectTransform as part of the enclosing canvas. RaycastTarget
// makes it catch pointers (the UI raycaster reports the topmost such graphic under a pointer). The grey
// look (the game's greyed-out buttons) draws the graphic's pictures and colour as luminance.
// File fields: "color", "raycastTarget", "grey".
class Graphic : public Component
{
public:
    // Catches pointers when true.
    bool RaycastTarget = true;

    Color GetColor() const { return m_Color; }
    virtual void SetColor(Color color) { m_Color = color; }
    // Only the alpha of the colour.
    void SetAlpha(float alpha) { SetColor(m_Color.WithAlpha(alpha)); }

    // A colour the graphic's own colour is multiplied by when drawn (a button's state tint).
    Color GetTintMultiplier() const { return m_Tint; }
    void SetTintMultiplier(Color tint) { m_Tint = tint; }

    bool IsGrey() const { return m_Grey; }
    // Switches the grey look on or off.
    void SetGrey(bool grey) { m_Grey = grey; }

    // The object's RectTransform, or nullptr when the object has a plain transform.
    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas above (or on) this object.
    Canvas* GetCanvas() const;

    // Gives the geometry in local space to the context.
    virtual void Draw(UiDrawContext& context) const = 0;
    // Whether a point of the rectangle (local space) counts as a hit; the whole rectangle by default.
    virtual bool IsRaycastLocationValid(Vec2 /*localPoint*/) const { return true; }

    void ReadFields(FieldReader& fields) override;

protected:
    Color m_Color = Color::White();
    Color m_Tint = Color::White();
    bool m_Grey = false;
};

} // namespace orbis
