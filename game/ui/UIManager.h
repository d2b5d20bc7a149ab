// The UI manager: the click gate, the transition mask around scene changes, the scene UI root and the
// listeners that show currency, life-timer and item changes.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "game/app/GameTypes.h"
#include "game/app/SingletonObject.h"

namespace vorta
{

class SplashMaskUI;

// Kept for the whole run, on its own overlay canvas in the start scene.
class UIManager final : public SingletonObject<UIManager>
{
public:

    // The click gate: while false, UI input that starts an action is ignored. Closed at start.
    static inline bool IsUIClickable = false;

    // The transition mask on the overlay canvas.
    orbis::Ref<SplashMaskUI> SplashMask;

    // Creates the listener collections and initialises the transition mask.
    void Initalize();
    // Binds the UI root of the scene that has just loaded ("UIRoot/Canvas").
    void InitializeUIRoot();
    orbis::SceneObject* GetSceneUIRoot() const { return m_SceneUIRoot.Get(); }

    // Shows the transition mask (running its one-shot callback first) and lets its bar grow.
    orbis::Routine ShowTransitionUI_Co();
    // Finishes the bar and hides the mask.
    orbis::Routine HideTransitionUI_Co();
    // Deactivates the note bubble, the transition mask and the aside panel.
    void HideOverlayWidgets();

    // Display objects that show a currency amount (texts or number images).
    void RegisterCurrencyChangeListener(CurrencyType type, orbis::Ref<orbis::Component> display);
    void NotifyOnCurrencyChange(CurrencyType type, long long number);
    // A display object of the life countdown and the callback that updates it (whole seconds).
    void RegisterAddLifeCDListener(orbis::Ref<orbis::Component> display, std::function<void(int)> onChange);
    void NotifyOnAddLifeCDChange(float remainSeconds);
    // An object that reacts to inventory changes and its callback.
    void RegisterItemChangeListener(orbis::Ref<orbis::Component> trigger, std::function<void(InventoryItemType)> onChange);
    void NotifyOnItemChange(InventoryItemType type);
    // Drops every currency, life-countdown and item listener (start of every scene change).
    void UnregisterListeners();

    void ReadFields(orbis::FieldReader& fields) override;

private:
    orbis::Ref<orbis::SceneObject> m_SceneUIRoot;
    std::map<CurrencyType, std::vector<orbis::Ref<orbis::Component>>> m_CurrencyChangeListeners;
    std::vector<orbis::Ref<orbis::Component>> m_AddLifeCDChangeListeners;
    std::vector<std::function<void(int)>> m_AddLifeCDChangeRefresher;
    std::vector<orbis::Ref<orbis::Component>> m_ItemChangeListeners;
    std::vector<std::function<void(InventoryItemType)>> m_ItemChangeRefresher;
};

} // namespace vorta
