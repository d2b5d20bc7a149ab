// What the player sees when a chapter is complete: the quest list's animation, the gift, the reward panel.
#pragma once

#include <functional>
#include <map>

#include "engine/routine/Routine.h"
#include "game/app/GameTypes.h"

namespace vorta
{

class UIManager;

// The reward has been paid and saved before this runs; the sequence only shows it. The quest list plays
// its chapter-complete animation and hides, the gift bursts over a dark backdrop, then the chapter reward
// panel counts the amounts up from rewardsBeforeComplete; its closing calls onRewardPanelClose. A panel
// that cannot be had ends the sequence with an error line.
class ChapterRewardSequence final
{
public:
    // Runs the sequence with the panels and the gift marker of this UI manager.
    static orbis::Routine Play_Co(UIManager& ui, std::map<CurrencyType, int> rewardsBeforeComplete,
                                  std::function<void()> onRewardPanelClose);
};

} // namespace vorta
