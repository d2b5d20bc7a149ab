#include "game/ui/UIManager.h"

#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneManager.h"
#include "game/app/BaseUtilities.h"
#include "game/ui/NumberDisplay.h"
#include "game/ui/SplashMaskUI.h"

namespace vorta
{

void UIManager::ReadFields(orbis::FieldReader& fields) { fields.ReadRef("SplashMaskUI", SplashMask); }

void UIManager::Initalize()
{
    m_CurrencyChangeListeners.clear();
    m_AddLifeCDChangeListeners.clear();
    m_AddLifeCDChangeRefresher.clear();
    m_ItemChangeListeners.clear();
    m_ItemChangeRefresher.clear();
    if (auto* mask = SplashMask.Get())
    {
        mask->Init();
    }
}

void UIManager::InitializeUIRoot()
{
    m_SceneUIRoot.Reset();
    orbis::SceneObject* root = orbis::SceneManager::Instance().FindObject("UIRoot");
    if (root == nullptr)
    {
        return;
    }
    m_SceneUIRoot.Reset(root->Find("Canvas"));
}

void UIManager::HideOverlayWidgets()
{
    if (auto* mask = SplashMask.Get())
    {
        mask->GetSceneObject().SetActive(false);
    }
}

orbis::Routine UIManager::ShowTransitionUI_Co()
{
    HideOverlayWidgets();
    if (auto* mask = SplashMask.Get())
    {
        co_await mask->TransitionStart_Co();
    }
}

orbis::Routine UIManager::HideTransitionUI_Co()
{
    orbis::Ref<SplashMaskUI> mask = SplashMask;
    if (mask)
    {
        co_await mask->TransitionEnd_Co();
    }
    if (auto* m = mask.Get())
    {
        m->GetSceneObject().SetActive(false);
    }
}

void UIManager::RegisterCurrencyChangeListener(CurrencyType type, orbis::Ref<orbis::Component> display)
{
    auto& list = m_CurrencyChangeListeners[type];
    for (const auto& entry : list)
    {
        if (entry == display)
        {
            return;
        }
    }
    list.push_back(display);
}

void UIManager::NotifyOnCurrencyChange(CurrencyType type, long long number)
{
    auto it = m_CurrencyChangeListeners.find(type);
    if (it == m_CurrencyChangeListeners.end())
    {
        return;
    }
    auto& list = it->second;
    for (std::size_t i = list.size(); i-- > 0;)
    {
        orbis::Component* display = list[i].Get();
        if (display == nullptr)
        {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (auto* numberDisplay = dynamic_cast<NumberDisplay*>(display))
        {
            numberDisplay->SetNumber(number);
        }
    }
}

void UIManager::RegisterAddLifeCDListener(orbis::Ref<orbis::Component> display, std::function<void(int)> onChange)
{
    for (const auto& entry : m_AddLifeCDChangeListeners)
    {
        if (entry == display)
        {
            return;
        }
    }
    m_AddLifeCDChangeListeners.push_back(display);
    m_AddLifeCDChangeRefresher.push_back(std::move(onChange));
}

void UIManager::NotifyOnAddLifeCDChange(float remainSeconds)
{
    const int seconds = std::max(0, static_cast<int>(std::trunc(remainSeconds)));
    for (std::size_t i = m_AddLifeCDChangeListeners.size(); i-- > 0;)
    {
        if (m_AddLifeCDChangeListeners[i].Get() == nullptr)
        {
            m_AddLifeCDChangeListeners.erase(m_AddLifeCDChangeListeners.begin() + static_cast<std::ptrdiff_t>(i));
            m_AddLifeCDChangeRefresher.erase(m_AddLifeCDChangeRefresher.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (m_AddLifeCDChangeRefresher[i])
        {
            m_AddLifeCDChangeRefresher[i](seconds);
        }
    }
}

void UIManager::RegisterItemChangeListener(orbis::Ref<orbis::Component> trigger,
                                           std::function<void(InventoryItemType)> onChange)
{
    for (const auto& entry : m_ItemChangeListeners)
    {
        if (entry == trigger)
        {
            return;
        }
    }
    m_ItemChangeListeners.push_back(trigger);
    m_ItemChangeRefresher.push_back(std::move(onChange));
}

void UIManager::NotifyOnItemChange(InventoryItemType type)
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

void UIManager::UnregisterListeners()
{
    m_CurrencyChangeListeners.clear();
    m_AddLifeCDChangeListeners.clear();
    m_AddLifeCDChangeRefresher.clear();
    m_ItemChangeListeners.clear();
    m_ItemChangeRefresher.clear();
}

} // namespace vorta
