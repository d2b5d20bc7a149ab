// Brings the engine up for the game: folders, random seed, clock, modules, components, first scene.
#pragma once

#include <memory>

#include "game/app/LaunchOptions.h"

namespace orbis
{
class Engine;
}

namespace vorta
{

// Owns the engine of one run of the game.
class GameBoot final
{
public:
    explicit GameBoot(const LaunchOptions& options);
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    // Registers every component type the game's scene and prefab files name.
    static void RegisterComponents();
    // Registers the components, then loads the start scene (build index 0); false when it fails.
    static bool StartGame(orbis::Engine& engine);

    orbis::Engine& GetEngine() { return *m_Engine; }
    // Runs the game until it quits (or the frame limit of the options); returns the exit status.
    int Run();

private:
    LaunchOptions m_Options;
    std::unique_ptr<orbis::Engine> m_Engine;
};

} // namespace vorta
