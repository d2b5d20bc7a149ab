// The harness booted with the real game, for whole-game tests.
#pragma once

#include "engine/testing/Harness.h"
#include "game/app/GameBoot.h"
#include "game/app/SingletonRegistry.h"

namespace vorta::e2e
{

// Options that boot the game from its start scene.
inline orbis::testing::HarnessOptions GameOptions()
{
    orbis::testing::HarnessOptions options;
    options.Boot = [](orbis::Engine& engine) {
        // Every run starts with fresh services, as a new process would.
        SingletonRegistry::ResetAllForTests();
        return GameBoot::StartGame(engine);
    };
    return options;
}

} // namespace vorta::e2e
