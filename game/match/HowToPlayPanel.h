// A short, friendly explanation of the rules with a picture, and a button that starts a level.
#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/ui/PanelBase.h"

namespace vorta
{

class ReactiveButton;

// Opened from the story screen (UIManager::SetAndShowHowToPlayPanel), also when a quest costs more coins than
// the player has: then it says how many are missing and what a won level pays. Prefab fields (paths):
// "CloseButton", "GoPlayButton"; its texts are "ScaleRoot/Ribbon/Title" and "ScaleRoot/Rules".
class HowToPlayPanel final : public PanelBase
{
public:
    orbis::Ref<ReactiveButton> CloseButton;
    orbis::Ref<ReactiveButton> GoPlayButton;

    void InitializeUI() override;
    // One int: the coins a quest still needs (0 or none: the plain rules).
    bool SetOpenParameters(const PanelParams& params) override;

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void ReadyForShow() override;
    orbis::Routine PerformShow_Co() override;

private:
    int m_MissingCoins = 0;
};

} // namespace vorta
