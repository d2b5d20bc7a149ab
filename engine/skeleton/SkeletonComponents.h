// Registers the skeleton components under the type names scene and prefab files use.
#pragma once

namespace orbis
{

// "SkeletonAnimation" (world) and "SkeletonGraphic" (UI). Safe to call more than once.
void RegisterSkeletonComponents();

} // namespace orbis
