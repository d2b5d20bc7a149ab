#include "game/match/MatchComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/InputComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/RegisterUiComponents.h"
#include "game/match/PlayLevelSession.h"
#include "game/match/Tile.h"
#include "game/match/TileMainUI.h"
#include "game/match/TileManager.h"
#include "game/match/TileMap.h"
#include "game/ui/AdaptationCamera2D.h"

namespace vorta
{

void RegisterMatchComponents()
{
    orbis::RegisterRenderComponents();
    orbis::RegisterInputComponents();
    orbis::RegisterUiComponents();
    auto& registry = orbis::ComponentRegistry::Instance();
    registry.Register<TileMap>("TileMap");
    registry.Register<Tile>("Tile");
    registry.Register<TileManager>("TileManager");
    registry.Register<TileMainUI>("TileMainUI");
    registry.Register<AdaptationCamera2D>("AdaptationCamera2D");
    registry.Register<PlayLevelSession>("PlayLevelSession");
}

} // namespace vorta
