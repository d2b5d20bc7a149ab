// The harness booted with the real game, for whole-game tests.
#pragma once

#include <fstream>

#include "engine/platform/Platform.h"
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

// Options that boot the game for a player who has seen the story's opening scene already, so the story screen
// is free at once (a new player's first start plays chapter 1's opening over it). The save holds only that;
// everything else is a new player's.
inline orbis::testing::HarnessOptions ReturningPlayerOptions()
{
    auto options = GameOptions();
    options.Boot = [](orbis::Engine& engine) {
        std::ofstream(orbis::Platform::DataFilePath("ps"))
            << R"({"DramaSave":{"CurrentChapterID":1,"IsActionOnStartTriggered":true}})";
        return GameOptions().Boot(engine);
    };
    return options;
}

} // namespace vorta::e2e
