// The panel registry of a scene: one instance per panel name, made from its template on first use.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace orbis
{
class SceneObject;
} // namespace orbis

namespace vorta
{

class BaseUI;
class UIManager;

// Owned by the UI manager, which keeps the public panel operations. A panel is loaded from its template
// under the scene's UI root, stretched over it and initialised once; while a template loads, a second
// request for the same panel waits for that load instead of making a twin. A load that ends after the
// player left the screen it was asked on shows nothing.
class PanelLoader final
{
public:
    // Picks the panel component of a fresh instance.
    using Take = std::function<BaseUI*(orbis::SceneObject&)>;

    explicit PanelLoader(UIManager& owner);

    // Delivers the one instance of the panel of that name, creating it when needed; no callback when the
    // name is not a known panel, its template is missing or the instance lacks the component.
    orbis::Routine Get_Co(std::string panelName, Take take, std::function<void(BaseUI*)> onGotUI);
    // The registered panel of that name if it is alive, else nullptr.
    BaseUI* Find(std::string_view panelName) const;
    // The panel's template is being loaded.
    bool IsLoading(std::string_view panelName) const;
    // Empties the registry (the panels went with their scene).
    void Forget() { m_Registered.clear(); }
    // Destroys every registered panel and empties the registry.
    void DestroyAll();

    // Picks the panel component of an instance by its registered type name (the panel's class name).
    static Take TakeByTypeName(std::string name);
    // True when the screen a panel was asked for (none when hadScreen is false) is no longer the current one.
    static bool ScreenWasLeft(const orbis::Ref<orbis::SceneObject>& askedOn, bool hadScreen,
                              const orbis::SceneObject* current);

private:
    using NameSet = std::set<std::string, std::less<>>;

    UIManager& m_Owner;
    std::map<std::string, orbis::Ref<BaseUI>, std::less<>> m_Registered;
    // Shared with the loads under way, which may outlive the loader.
    std::shared_ptr<NameSet> m_Loading = std::make_shared<NameSet>();
};

} // namespace vorta
