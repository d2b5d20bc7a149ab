// The overlay widgets that outlive scenes: the transition mask, the black aside screen, the gift's
// backdrop, the note bubble, the rolling news line and the fly-to-counter markers.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/app/GameTypes.h"

namespace orbis
{
class SceneObject;
} // namespace orbis

namespace vorta
{

class UIManager;

// Owned by the UI manager, which holds the widgets (its scene fields) and keeps their public operations;
// the note bubble's routine runs on the UI manager. The mask, the aside screen and the bubble share the
// top of the overlay: showing one of them hides the others.
class OverlayWidgets final
{
public:
    explicit OverlayWidgets(UIManager& owner);

    // Shows the transition mask (running its one-shot callback first) and lets its bar grow.
    orbis::Routine ShowTransitionUI_Co();
    // Finishes the bar and hides the mask.
    orbis::Routine HideTransitionUI_Co();
    // Deactivates the note bubble, the transition mask and the aside panel.
    void HideOverlayWidgets();
    // The black aside screen with a text: dark, wait, callback, clear.
    orbis::Routine SetBlackScreenAside_Co(std::string cotent, std::function<void()> onWait, float waitTime);
    orbis::Routine SetBlackScreenAsideShow_Co(std::string cotent);
    orbis::Routine SetBlackScreenAsideHide_Co();
    // The black mask at once; removed at once when the application pauses or resumes while it shows.
    void ShowBlackMaskAtOnce(bool isShow);
    bool IsShowBlackMask() const { return m_IsShowBlackMask; }
    // Starts the chapter gift's dark backdrop (or clears it) and goes on after one frame.
    orbis::Routine SetGiftMetorBackground_Co(bool isShow);
    // Shows a note bubble with a (localised) text for one second, then fades it in half a second; a new
    // note cuts the running one off. Other overlay widgets are hidden first, unless keepOverlays (a note over
    // a transition or a narration that is running).
    void PopMessage(const std::string& Content, bool keepOverlays = false);
    // Hands a message to the rolling news line.
    void ShowRollingText(const std::string& text);
    // The fly-to-counter marker of a currency (coin 0, gem 1), or nullptr.
    orbis::SceneObject* GetCurrencyMetor(CurrencyType currencyType) const;
    // The booster marker showing the booster's picture (hint and undo share marker 2, shuffle 3), or nullptr.
    orbis::SceneObject* GetInventoryMetor(InventoryItemType inventoryItemType) const;

private:
    orbis::Routine PopNoteMessage_Co(std::string content);

    UIManager& m_Owner;
    orbis::RoutineId m_PopMessageCoroutine;
    bool m_IsShowBlackMask = false;
};

} // namespace vorta
