/*
 * Flattens a canvas's subtree into a list in drawing order. Collect first gathers the groups and
 * masks above the canvas, then Visit descends depth first, adding each object's own group and mask
 * before listing its graphics. The state is passed by value, so what one branch adds never reaches
 * its siblings.
 */
#include "engine/ui/CanvasWalker.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiCast.h"

namespace orbis
{

namespace
{
struct Inherited
{
    CanvasGroup::State Group;
    bool HasClip = false;
    Rect Clip;
};

// Narrows the clip by the object's enabled mask. HasClip tells "no mask yet" from a clip that has
// shrunk to nothing, so the first mask is taken whole and later ones intersect.
void AddMask(const SceneObject& object, Inherited& state)
{
    const RectMask* mask = UiComponent<RectMask>(object);
    if (mask == nullptr || !mask->IsEnabled())
    {
        return;
    }
    const Rect rect = mask->GetWorldClipRect();
    state.Clip = state.HasClip ? Rect::Intersect(state.Clip, rect) : rect;
    state.HasClip = true;
}

void Visit(const SceneObject& object, const SceneObject& root, Inherited state, std::vector<CanvasElement>& out)
{
    if (!object.IsActiveSelf())
    {
        return;
    }
    // The starting canvas is exempt: it may override sorting itself, and would otherwise list
    // nothing.
    if (&object != &root)
    {
        const Canvas* nested = UiComponent<Canvas>(object);
        if (nested != nullptr && nested->IsEnabled() && nested->GetOverrideSorting())
        {
            return;
        }
    }
    // Done before the graphics are listed, so a group or mask also affects graphics on its own
    // object.
    state.Group = CanvasGroup::Apply(object, state.Group);
    AddMask(object, state);
    for (const auto& component : object.GetAllComponents())
    {
        auto* graphic = UiCast<Graphic>(component.get());
        if (graphic != nullptr && graphic->IsEnabled() && !graphic->IsDestroyRequested())
        {
            out.push_back(CanvasElement{graphic, state.Group.Alpha, state.HasClip, state.Clip, state.Group.BlocksRaycasts});
        }
    }
    for (const auto& child : object.GetChildren())
    {
        Visit(*child, root, state, out);
    }
}
} // namespace

void CanvasWalker::Collect(const Canvas& canvas, std::vector<CanvasElement>& out)
{
    const SceneObject& root = canvas.GetSceneObject();
    Inherited state;
    if (const SceneObject* parent = root.GetParent())
    {
        state.Group = CanvasGroup::StateOf(*parent);
        std::vector<const SceneObject*> chain;
        for (const SceneObject* o = parent; o != nullptr; o = o->GetParent())
        {
            chain.push_back(o);
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        {
            AddMask(**it, state);
        }
    }
    Visit(root, root, state, out);
}

} // namespace orbis
