// A short, friendly explanation of the rules with a picture, and a button that starts a level.
#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/ui/PanelBase.h"

namespace vorta
{

class ReactiveButton;

// Opened from the story screen (UIManager::SetAndShowHowToPlayPanel). Prefab fields (paths): "CloseButton",
// "GoPlayButton".
class HowToPlayPanel final : public PanelBase
{
public:
    orbis::Ref<ReactiveButton> CloseButton;
    orbis::Ref<ReactiveButton> GoPlayButton;

    void InitializeUI() override;

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void ReadyForShow() override;
    orbis::Routine PerformShow_Co() override;
};

} // namespace vorta
