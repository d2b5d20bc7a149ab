// The displays and objects told when a currency amount, the life countdown or the inventory changes.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/app/GameTypes.h"

namespace vorta
{

// Owned by the UI manager, which keeps the public register and notify operations. A listener is named by
// its component: registering it twice changes nothing, and one whose object has gone is dropped at the
// next notice. Every list is emptied at the start of a scene change.
class ChangeListeners final
{
public:
    // Display objects that show a currency amount (texts or number images).
    void RegisterCurrency(CurrencyType type, orbis::Ref<orbis::Component> display);
    // Writes the amount into every display of that currency.
    void NotifyCurrency(CurrencyType type, long long number);
    // A display object of the life countdown and the callback that updates it (whole seconds).
    void RegisterLifeCountdown(orbis::Ref<orbis::Component> display, std::function<void(int)> onChange);
    // Calls every countdown callback with the remaining whole seconds (never below 0).
    void NotifyLifeCountdown(float remainSeconds);
    // An object that reacts to inventory changes and its callback.
    void RegisterItem(orbis::Ref<orbis::Component> trigger, std::function<void(InventoryItemType)> onChange);
    // Calls every inventory callback with the item that changed.
    void NotifyItem(InventoryItemType type);
    // Drops every listener.
    void Clear();

private:
    std::map<CurrencyType, std::vector<orbis::Ref<orbis::Component>>> m_CurrencyChangeListeners;
    // Each countdown and inventory listener at the same index as its callback.
    std::vector<orbis::Ref<orbis::Component>> m_AddLifeCDChangeListeners;
    std::vector<std::function<void(int)>> m_AddLifeCDChangeRefresher;
    std::vector<orbis::Ref<orbis::Component>> m_ItemChangeListeners;
    std::vector<std::function<void(InventoryItemType)>> m_ItemChangeRefresher;
};

} // namespace vorta
