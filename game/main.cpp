// vortamatch: the game's entry point. Parses the command line and runs the game.
#include <cstdio>
#include <iostream>

#include "engine/platform/Platform.h"
#include "game/app/GameBoot.h"
#include "game/app/LaunchOptions.h"
#include "game/match/solver/LevelCheck.h"
#include "game/story/StoryCheck.h"

int main(int argc, char** argv)
{
    vorta::LaunchOptions options = vorta::LaunchOptions::Parse(argc, argv);
    if (!options.Errors.empty())
    {
        for (const auto& error : options.Errors)
        {
            std::fprintf(stderr, "vortamatch: %s\n", error.c_str());
        }
        return 2;
    }
    if (options.Help)
    {
        std::fputs(vorta::LaunchOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (options.CheckLevels)
    {
        return vorta::solver::LevelCheck::RunAll(std::cout) == 0 ? 0 : 1;
    }
    if (options.CheckStory)
    {
        return vorta::StoryCheck::RunAll(std::cout) == 0 ? 0 : 1;
    }
    // The player's files go nowhere but a folder that can hold them: refuse to start before writing anything.
    if (!options.DataDir.empty())
    {
        orbis::Platform::SetDataPath(options.DataDir);
    }
    if (const auto problem = orbis::Platform::DataFolderProblem())
    {
        std::fprintf(stderr, "vortamatch: %s\n", problem->c_str());
        return 1;
    }
    vorta::GameBoot game(options);
    return game.Run();
}
