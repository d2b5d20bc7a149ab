/*
 * Fills the shared component registry with the types the match scene is built from, each tied to a
 * text name. It has to run before a scene that uses these names is loaded, as
 * PlayLevelSession::Launch does by registering first and loading second.
 */
#include "game/match/MatchComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/InputComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/RegisterUiComponents.h"
#include "game/config/LocalizationText.h"
#include "game/match/ActivityScene.h"
#include "game/match/BoosterButton.h"
#include "game/match/BuyBoosterPanel.h"
#include "game/match/DailyChallengePanel.h"
#include "game/match/HowToPlayPanel.h"
#include "game/match/LeaderboardItem.h"
#include "game/match/LeaderboardPanel.h"
#include "game/match/LosePanel.h"
#include "game/match/PlayLevelSession.h"
#include "game/match/Tile.h"
#include "game/match/TileMainUI.h"
#include "game/match/TileManager.h"
#include "game/match/TileMap.h"
#include "game/match/TileMatchScene.h"
#include "game/match/WinPanel.h"
#include "game/player/PanelRewardItem.h"
#include "game/ui/AdaptationCamera2D.h"

namespace vorta
{

void RegisterMatchComponents()
{
    // The engine's own groups are registered here as well, so a caller that wants the match scene
    // needs only this one function.
    orbis::RegisterRenderComponents();
    orbis::RegisterInputComponents();
    orbis::RegisterUiComponents();
    auto& registry = orbis::ComponentRegistry::Instance();
    // The text is the key that scene data refers to, so it must stay as it is even if the C++
    // class is renamed.
    registry.Register<TileMap>("TileMap");
    registry.Register<Tile>("Tile");
    registry.Register<TileManager>("TileManager");
    registry.Register<TileMainUI>("TileMainUI");
    registry.Register<AdaptationCamera2D>("AdaptationCamera2D");
    registry.Register<PlayLevelSession>("PlayLevelSession");
    registry.Register<TileMatchScene>("TileMatchScene");
    registry.Register<ActivityScene>("ActivityScene");
    registry.Register<BoosterButton>("BoosterButton");
    registry.Register<BuyBoosterPanel>("BuyBoosterPanel");
    registry.Register<WinPanel>("WinPanel");
    registry.Register<LosePanel>("LosePanel");
    registry.Register<HowToPlayPanel>("HowToPlayPanel");
    // This type lives outside the match folder but is registered with the panels.
    registry.Register<PanelRewardItem>("PanelRewardItem");
    registry.Register<DailyChallengePanel>("DailyChallengePanel");
    registry.Register<LeaderboardPanel>("LeaderboardPanel");
    registry.Register<LeaderboardItem>("LeaderboardItem");
    registry.Register<LocalizationText>("LocalizationText");
}

} // namespace vorta
