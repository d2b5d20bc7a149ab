// Registers the render and text components under the type names scene and prefab files use.
#pragma once

namespace orbis
{

// "SpriteRenderer", "Camera", "SortingGroup", "RectClip2D" and "TextRenderer". Safe to call more than once.
void RegisterRenderComponents();

} // namespace orbis
