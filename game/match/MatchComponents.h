// Registers the component types of the match scene under the names its scene file uses.
#pragma once

namespace vorta
{

// "TileMap", "Tile", "TileManager", "TileMainUI", "AdaptationCamera2D", "PlayLevelSession", the scene
// controllers "TileMatchScene" and "ActivityScene", "BoosterButton" and the match panels, plus the
// engine's render, input and UI components the match scene is made of. Safe to call more than once.
void RegisterMatchComponents();

} // namespace vorta
