// Fast checked casts from a component to a UI type, for the walks the UI makes over its trees every frame.
#pragma once

#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"

namespace orbis
{

// The component as a T, or nullptr: the same answer as dynamic_cast. A failed dynamic_cast walks the
// whole class tree comparing type names, which costs more than everything else in a layout pass, so
// every concrete class remembers (keyed by the address of its type_info; a class with two such objects
// only gets two entries) whether the cast can succeed, and final types are first compared by that
// address. Main thread only.
template <class T>
T* UiCast(Component* component)
{
    if (component == nullptr)
    {
        return nullptr;
    }
    const std::type_info* type = &typeid(*component);
    constexpr bool FINAL_COMPONENT = std::is_final_v<T> && std::is_base_of_v<Component, T>;
    if constexpr (FINAL_COMPONENT)
    {
        if (type == &typeid(T))
        {
            return static_cast<T*>(component);
        }
    }
    static std::unordered_map<const std::type_info*, bool> implements;
    auto it = implements.find(type);
    if (it == implements.end())
    {
        it = implements.emplace(type, dynamic_cast<T*>(component) != nullptr).first;
    }
    if (!it->second)
    {
        return nullptr;
    }
    if constexpr (FINAL_COMPONENT)
    {
        return static_cast<T*>(component);
    }
    else
    {
        return dynamic_cast<T*>(component);
    }
}

template <class T>
const T* UiCast(const Component* component)
{
    return UiCast<T>(const_cast<Component*>(component));
}

// The first enabled-or-not component of type T on an object, through UiCast.
template <class T, class Object>
T* UiComponent(const Object& object)
{
    for (const auto& c : object.GetAllComponents())
    {
        if (T* t = UiCast<T>(c.get()); t != nullptr && !t->IsDestroyRequested())
        {
            return t;
        }
    }
    return nullptr;
}

} // namespace orbis
