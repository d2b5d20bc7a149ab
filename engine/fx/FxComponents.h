// Registers the effect components under the type names scene and prefab files use.
#pragma once

namespace orbis
{

// "ParticleSystem". Safe to call more than once.
void RegisterFxComponents();

} // namespace orbis
