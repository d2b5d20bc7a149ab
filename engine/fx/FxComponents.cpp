/*
 * Makes ParticleSystem available to the shared component registry under its file name.
 */
#include "engine/fx/FxComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/fx/ParticleSystem.h"

namespace orbis
{

void RegisterFxComponents() { ComponentRegistry::Instance().Register<ParticleSystem>("ParticleSystem"); }

} // namespace orbis
