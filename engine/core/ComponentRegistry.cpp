/*
 * Creates components from type names through a table of factories, returning them unattached to
 * any object.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Component.h"

namespace orbis
{

ComponentRegistry& ComponentRegistry::Instance()
{
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(std::string typeName, Factory factory)
{
    // Registering a name again replaces its factory, so repeated registration is harmless.
    m_Factories[std::move(typeName)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const
{
    auto it = m_Factories.find(typeName);
    if (it == m_Factories.end())
    {
        return nullptr;
    }
    auto component = it->second();
    // Stamped here because the factory does not know the name it was registered under.
    component->m_TypeName = std::string(typeName);
    return component;
}

bool ComponentRegistry::Contains(std::string_view typeName) const { return m_Factories.contains(typeName); }

} // namespace orbis
