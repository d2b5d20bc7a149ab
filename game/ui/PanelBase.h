// A pop-up panel with the fixed show and hide protocol the UI manager drives, and its scale and fade sequences.
#pragma once

#include <any>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/ui/BaseUI.h"

namespace orbis
{
class Graphic;
class RectTransform;
} // namespace orbis

namespace vorta
{

// What an open operation of the UI manager hands a panel before it shows (see UIManager).
using PanelParams = std::vector<std::any>;

// Every pop-up of the game. Show: open sound, ResetUI, ReadyForShow, ActiveUI (pushed on the stack),
// PerformShow_Co, click gate open. Hide: PerformHide_Co, close sound, DeactiveUI (popped), ResetUI, click
// gate open. Panels close themselves through UIManager::StartUICoroutine so the hide runs on the
// long-lived UI manager. Prefab fields: "ScaleRoot" (path of the node the show animation scales) and
// "FadeList" (paths of graphics the fade sequence fades).
class PanelBase : public BaseUI
{
public:
    static constexpr float SHOW_HIDE_SECONDS = 0.2f;

    // The node the show and hide animations scale.
    orbis::Ref<orbis::RectTransform> ScaleRoot;
    // The graphics the fade sequence fades.
    std::vector<orbis::Ref<orbis::Graphic>> FadeList;

    // Calls ResetUI; panels wire their buttons here.
    void InitializeUI() override;
    // The show protocol.
    virtual orbis::Routine ShowUI_Co();
    // The hide protocol; an override ends in the same way: DeactiveUI, ResetUI, gate open.
    virtual orbis::Routine HideUI_Co();
    // Takes the parameters an open operation hands over before the panel shows: the panels opened with
    // parameters override it (BuyBoosterPanel: [booster config, onGet]; LosePanel: [isLose]; ...). An
    // empty list clears what the last opening set. False when a parameter is of a kind the panel does not
    // take (its fields then stay clear).
    virtual bool SetOpenParameters(const PanelParams& params);

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    // Returns the widgets to their closed state; before every show and after every hide.
    virtual void ResetUI() {}
    // Fills the panel's data just before it becomes visible.
    virtual void ReadyForShow() {}
    // The show and hide animations; one frame by default.
    virtual orbis::Routine PerformShow_Co();
    virtual orbis::Routine PerformHide_Co();

    // A sequence scaling ScaleRoot to its shown scale (show) or 0 (hide) in 0.2 seconds, exact at its end;
    // empty without a ScaleRoot.
    orbis::Sequence ScaleForShowOrHide_Seq(bool isToShow);
    // The scale the scale root shows at: 1, or less where the panel (with the room its title and close button
    // stand out by) would not fit its screen, a tablet's or a landscape window's column.
    float ShownScale() const;
    // Canvas units kept free above and below a panel's frame (its title and close button stand out of it),
    // and beside it.
    static constexpr float PANEL_EDGE_ROOM = 110.0f;
    static constexpr float PANEL_SIDE_ROOM = 40.0f;
    // A sequence fading every graphic of FadeList to alpha 1 or 0 in 0.2 seconds, all together, exact at
    // its end; empty without graphics.
    orbis::Sequence FadeForShowOrHide_Seq(bool isToShow);
};

} // namespace vorta
