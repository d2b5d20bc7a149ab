// The match screen's main layer: the top and bottom bars the board fits between.
#pragma once

#include "game/ui/SceneMainUIBase.h"

namespace vorta
{

// The main screen of the match scenes, under "UIRoot/Canvas". Its children "TopSide/UITopSideBottom" and
// "BottomSide/UIBottomSideTop" mark the lower edge of the top bar and the upper edge of the bottom bar
// (UIManager::GetUISideScreenPos); the board fits between them. The screen's counters, booster buttons
// and level number live on these bars.
class TileMainUI final : public SceneMainUIBase
{
};

} // namespace vorta
