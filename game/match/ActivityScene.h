// Controller of the daily-challenge scene: the match screen, the music, the challenge's two boards and the
// tip shown between them.
#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/app/ControllScene.h"

namespace orbis
{
class Text;
}

namespace vorta
{

class ReactiveButton;
class TileMainUI;

// On a root object of ActivityMatchScene. File fields (paths): "TileMainUI", "ActivityTip" (a full-screen
// button showing the tip), "TipText".
class ActivityScene final : public ControllScene
{
public:
    orbis::Ref<vorta::TileMainUI> TileMainUI;
    orbis::Ref<ReactiveButton> ActivityTip;
    orbis::Ref<orbis::Text> TipText;

    void OnSceneLoaded(orbis::Scene& scene, orbis::LoadSceneMode mode) override;
    // Shows / hides the tip between the two boards.
    void ShowTip();
    void HideTip();
    bool IsTipShown() const;

    void ReadFields(orbis::FieldReader& fields) override;

private:
    orbis::Routine Initialize_Co();
};

} // namespace vorta
