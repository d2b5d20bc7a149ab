// vortamatch: the game's entry point.
#include "engine/core/Engine.h"

int main()
{
    orbis::Engine engine(orbis::EngineConfig{});
    engine.Run(1);
    return 0;
}
