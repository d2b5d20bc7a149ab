#include "game/ui/PanelLoader.h"

#include <optional>
#include <utility>

#include "engine/assets/PrefabAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BaseUI.h"
#include "game/ui/UIManager.h"

namespace vorta
{

PanelLoader::PanelLoader(UIManager& owner) : m_Owner(owner)
{
}

PanelLoader::Take PanelLoader::TakeByTypeName(std::string name)
{
    return [name = std::move(name)](orbis::SceneObject& object) -> BaseUI* {
        for (const auto& component : object.GetAllComponents())
        {
            if (component->GetTypeName() == name)
            {
                return dynamic_cast<BaseUI*>(component.get());
            }
        }
        return nullptr;
    };
}

bool PanelLoader::ScreenWasLeft(const orbis::Ref<orbis::SceneObject>& askedOn, bool hadScreen,
                                const orbis::SceneObject* current)
{
    return hadScreen && (askedOn.Get() == nullptr || current != askedOn.Get());
}

BaseUI* PanelLoader::Find(std::string_view panelName) const
{
    auto it = m_Registered.find(panelName);
    return it != m_Registered.end() ? it->second.Get() : nullptr;
}

bool PanelLoader::IsLoading(std::string_view panelName) const
{
    return m_Loading->contains(panelName);
}

void PanelLoader::DestroyAll()
{
    for (auto& [name, ui] : m_Registered)
    {
        if (BaseUI* panel = ui.Get())
        {
            orbis::Destroy(panel->GetSceneObject());
        }
    }
    m_Registered.clear();
}

orbis::Routine PanelLoader::Get_Co(std::string panelName, Take take, std::function<void(BaseUI*)> onGotUI)
{
    auto entry = m_Registered.find(panelName);
    if (entry == m_Registered.end())
    {
        entry = m_Registered.emplace(panelName, orbis::Ref<BaseUI>()).first;
    }
    if (BaseUI* live = entry->second.Get())
    {
        if (onGotUI)
        {
            onGotUI(live);
        }
        co_return;
    }
    const std::weak_ptr<NameSet> loading = m_Loading;
    if (m_Loading->contains(panelName))
    {
        // Asked for again before the first load ended: the one instance goes to both.
        orbis::Until loaded([loading, panelName] {
            const std::shared_ptr<NameSet> names = loading.lock();
            return !names || !names->contains(panelName);
        });
        co_await loaded;
        // The set lives as long as the loader.
        BaseUI* live = !loading.expired() ? Find(panelName) : nullptr;
        if (live != nullptr && onGotUI)
        {
            onGotUI(live);
        }
        co_return;
    }
    const std::optional<UIDefine::UIType> type = UIManager::FindUIType(panelName);
    if (!type)
    {
        co_return;
    }
    // Marks the load as under way for as long as this routine lives, however it ends.
    struct LoadingMark
    {
        std::weak_ptr<NameSet> Loading;
        std::string Name;
        ~LoadingMark()
        {
            if (const std::shared_ptr<NameSet> names = Loading.lock())
            {
                names->erase(Name);
            }
        }
    };
    m_Loading->insert(panelName);
    const LoadingMark loadingMark{loading, panelName};
    // Shared with the loader's callback, which may outlive this routine.
    struct Delivery
    {
        std::shared_ptr<const orbis::PrefabAsset> Prefab;
    };
    auto delivery = std::make_shared<Delivery>();
    // The screen the panel was asked for: a load that ends after the player left it shows nothing.
    const orbis::Ref<orbis::SceneObject> askedOn(m_Owner.GetSceneUIRoot());
    const bool hadScreen = askedOn.Get() != nullptr;
    // Callbacks are named before a co_await: the compiler destroys a lambda temporary of a co_await
    // expression twice.
    std::function<void(std::shared_ptr<const orbis::PrefabAsset>)> onLoaded =
        [delivery](std::shared_ptr<const orbis::PrefabAsset> prefab) { delivery->Prefab = std::move(prefab); };
    co_await m_Owner.LoadUIPrefab_Co(panelName, *type, std::move(onLoaded));
    if (!delivery->Prefab)
    {
        co_return;
    }
    orbis::SceneObject* parent = m_Owner.GetSceneUIRoot();
    if (ScreenWasLeft(askedOn, hadScreen, parent))
    {
        orbis::Log::Info("UI: " + panelName + " finished loading after its screen was left; not shown");
        co_return;
    }
    orbis::SceneObject* instance = delivery->Prefab->Instantiate(parent != nullptr ? &parent->GetTransform() : nullptr);
    if (instance == nullptr)
    {
        orbis::Log::Error(panelName + " 实例化失败 ！！！！");
        co_return;
    }
    if (auto* rect = dynamic_cast<orbis::RectTransform*>(&instance->GetTransform()))
    {
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
    }
    instance->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    instance->GetTransform().SetLocalScale(orbis::Vec3::One());
    instance->SetName(panelName);
    BaseUI* ui = take ? take(*instance) : nullptr;
    if (ui == nullptr)
    {
        orbis::Log::Error(panelName + " 实例化失败 ！！！！");
        // A template without its panel would sit on the screen unused.
        orbis::Destroy(*instance);
        co_return;
    }
    m_Registered[panelName] = orbis::Ref<BaseUI>(ui);
    ui->InitializeUI();
    if (onGotUI)
    {
        onGotUI(ui);
    }
}

} // namespace vorta
