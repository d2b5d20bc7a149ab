/*
 * Hands the shared component registry five classes, each keyed by the string that stored files
 * refer to, so a changed string no longer matches files written with the old one.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RectClip2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextRenderer.h"

namespace orbis
{

void RegisterRenderComponents()
{
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<Camera>("Camera");
    registry.Register<SortingGroup>("SortingGroup");
    registry.Register<RectClip2D>("RectClip2D");
    registry.Register<TextRenderer>("TextRenderer");
}

} // namespace orbis
