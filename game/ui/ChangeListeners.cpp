/*
 * Keeps the registered listeners and passes each change on to them. Registering only adds; entries
 * leave when a notice finds their component gone, or all together in Clear. Countdown and
 * inventory listeners sit in two parallel vectors, so whatever is added to or erased from one must
 * be matched in the other at the same index. The notices walk backwards, so the latest
 * registration is told first.
 */
#include "game/ui/ChangeListeners.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Text.h"
#include "game/app/BaseUtilities.h"
#include "game/ui/NumberDisplay.h"

namespace vorta
{

namespace
{
template <class List>
bool Contains(const List& list, const orbis::Ref<orbis::Component>& item)
{
    return std::any_of(list.begin(), list.end(), [&item](const auto& entry) { return entry == item; });
}
} // namespace


void ChangeListeners::RegisterCurrency(CurrencyType type, orbis::Ref<orbis::Component> display)
{
    // The first registration for a currency creates its list. Duplicates are checked per currency,
    // so one display may stand in the lists of two currencies.
    auto& list = m_CurrencyChangeListeners[type];
    if (!Contains(list, display))
    {
        list.push_back(display);
    }
}

void ChangeListeners::NotifyCurrency(CurrencyType type, long long number)
{
    auto it = m_CurrencyChangeListeners.find(type);
    if (it == m_CurrencyChangeListeners.end())
    {
        return;
    }
    auto& list = it->second;
    // Going backwards lets an entry be erased without skipping another: with three entries and the
    // middle one gone, index 2 is told, index 1 erased, then index 0 told. An empty list never
    // enters the loop.
    for (std::size_t i = list.size(); i-- > 0;)
    {
        orbis::Component* display = list[i].Get();
        if (display == nullptr)
        {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A text gets the formatted string, a number display the raw amount. A component of
        // another type stays in the list but is shown nothing.
        if (auto* text = dynamic_cast<orbis::Text*>(display))
        {
            text->SetText(BaseUtilities::FormatNumber(number));
        }
        else if (auto* numberDisplay = dynamic_cast<NumberDisplay*>(display))
        {
            numberDisplay->SetNumber(number);
        }
    }
}

// For a component already listed the new callback is dropped and the first one stays in force.
void ChangeListeners::RegisterLifeCountdown(orbis::Ref<orbis::Component> display, std::function<void(int)> onChange)
{
    if (Contains(m_AddLifeCDChangeListeners, display))
    {
        return;
    }
    m_AddLifeCDChangeListeners.push_back(display);
    m_AddLifeCDChangeRefresher.push_back(std::move(onChange));
}

void ChangeListeners::NotifyLifeCountdown(float remainSeconds)
{
    // Fractions are cut off, not rounded: 12.9 gives 12, 0.9 gives 0, and -3.2 gives -3, which is
    // raised to 0.
    const int seconds = std::max(0, static_cast<int>(std::trunc(remainSeconds)));
    for (std::size_t i = m_AddLifeCDChangeListeners.size(); i-- > 0;)
    {
        if (m_AddLifeCDChangeListeners[i].Get() == nullptr)
        {
            m_AddLifeCDChangeListeners.erase(m_AddLifeCDChangeListeners.begin() + static_cast<std::ptrdiff_t>(i));
            m_AddLifeCDChangeRefresher.erase(m_AddLifeCDChangeRefresher.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Calling an empty std::function throws, so a listener registered without a callback is
        // passed over.
        if (m_AddLifeCDChangeRefresher[i])
        {
            m_AddLifeCDChangeRefresher[i](seconds);
        }
    }
}

void ChangeListeners::RegisterItem(orbis::Ref<orbis::Component> trigger,
                                           std::function<void(InventoryItemType)> onChange)
{
    if (Contains(m_ItemChangeListeners, trigger))
    {
        return;
    }
    m_ItemChangeListeners.push_back(trigger);
    m_ItemChangeRefresher.push_back(std::move(onChange));
}

void ChangeListeners::NotifyItem(InventoryItemType type)
{
    for (std::size_t i = m_ItemChangeListeners.size(); i-- > 0;)
    {
        if (m_ItemChangeListeners[i].Get() == nullptr)
        {
            m_ItemChangeListeners.erase(m_ItemChangeListeners.begin() + static_cast<std::ptrdiff_t>(i));
            m_ItemChangeRefresher.erase(m_ItemChangeRefresher.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (m_ItemChangeRefresher[i])
        {
            m_ItemChangeRefresher[i](type);
        }
    }
}

void ChangeListeners::Clear()
{
    m_CurrencyChangeListeners.clear();
    m_AddLifeCDChangeListeners.clear();
    m_AddLifeCDChangeRefresher.clear();
    m_ItemChangeListeners.clear();
    m_ItemChangeRefresher.clear();
}

} // namespace vorta
