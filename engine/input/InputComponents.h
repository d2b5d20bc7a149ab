// Registers the input components under the type names scene and prefab files use.
#pragma once

namespace orbis
{

// "BoxCollider2D". Safe to call more than once.
void RegisterInputComponents();

} // namespace orbis
