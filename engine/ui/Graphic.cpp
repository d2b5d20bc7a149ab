/*
 * Finds the rectangle and canvas a graphic belongs to, and loads its shared fields.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"

namespace orbis
{

RectTransform* Graphic::GetRectTransform() const { return UiCast<RectTransform>(&GetTransform()); }

Canvas* Graphic::GetCanvas() const
{
    // Starts at the graphic's own object and passes over disabled canvases, so the result can be a
    // farther ancestor or nullptr.
    for (SceneObject* o = &GetSceneObject(); o != nullptr; o = o->GetParent())
    {
        if (Canvas* canvas = UiComponent<Canvas>(*o); canvas != nullptr && canvas->IsEnabled())
        {
            return canvas;
        }
    }
    return nullptr;
}

void Graphic::ReadFields(FieldReader& fields)
{
    Color color = m_Color;
    fields.Read("color", color);
    // Goes through the virtual setter so that a subclass overriding it also receives the loaded
    // colour.
    SetColor(color);
    fields.Read("raycastTarget", RaycastTarget);
    fields.Read("grey", m_Grey);
}

} // namespace orbis
