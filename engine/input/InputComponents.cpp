/*
 * Makes BoxCollider2D creatable by name through the shared component registry, when called.
 */
#include "engine/input/InputComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/BoxCollider2D.h"

namespace orbis
{

void RegisterInputComponents() { ComponentRegistry::Instance().Register<BoxCollider2D>("BoxCollider2D"); }

} // namespace orbis
