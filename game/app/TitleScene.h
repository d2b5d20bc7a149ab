// Controller of the title scene, which reports itself ready at once.
#pragma once

#include "game/app/ControllScene.h"

namespace vorta
{

// The title scene's controller.
class TitleScene final : public ControllScene
{
public:
    void OnSceneLoaded(orbis::Scene& scene, orbis::LoadSceneMode mode) override;
};

} // namespace vorta
