// A second story-scene controller of the same shape, without the daily-challenge refresh.
#pragma once

#include "game/app/CheerScene.h"

namespace vorta
{

// Story-scene controller that leaves the daily challenge alone.
class DressScene final : public CheerScene
{
public:
    void OnSceneLoaded(orbis::Scene& scene, orbis::LoadSceneMode mode) override;
};

} // namespace vorta
