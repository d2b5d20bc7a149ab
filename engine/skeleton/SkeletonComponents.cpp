/*
 * Ties the type names found in files to the two component classes, by handing each pair to the one
 * shared ComponentRegistry.
 */
#include "engine/skeleton/SkeletonComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace orbis
{

void RegisterSkeletonComponents()
{
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<SkeletonAnimation>("SkeletonAnimation");
    registry.Register<SkeletonGraphic>("SkeletonGraphic");
}

} // namespace orbis
