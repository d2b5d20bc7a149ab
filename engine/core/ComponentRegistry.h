// Maps the component type names used in scene and prefab files to factories.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace orbis
{

class Component;

// Registry of component types that files may name. The engine registers its own types; the game
// registers its types once at start (explicitly: static libraries drop self-registering files).
class ComponentRegistry final
{
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& Instance();

    template <class T>
    void Register(std::string typeName)
    {
        Add(std::move(typeName), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    void Add(std::string typeName, Factory factory);
    // A new component of the named type, or nullptr when the name is unknown.
    std::unique_ptr<Component> Create(std::string_view typeName) const;
    bool Contains(std::string_view typeName) const;

private:
    std::map<std::string, Factory, std::less<>> m_Factories;
};

} // namespace orbis
