// Bookkeeping shared by the singleton bases: type names, the lookup-or-create step, quit and test resets.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace vorta
{

// Process-wide state behind SingletonObject and SingletonObjectInScene. Every singleton type registers its
// reset here on first use, so a test can boot the game many times in one process.
class SingletonRegistry final
{
public:
    // The full type name of a service: its TYPE_NAME when it declares one, else the C++ name with "."
    // between namespaces ("vorta.PlayerDataManager").
    template <class T>
    static const std::string& TypeName()
    {
        static const std::string name = [] {
            if constexpr (requires { T::TYPE_NAME; })
            {
                return std::string(T::TYPE_NAME);
            }
            else
            {
                return ReadableTypeName(typeid(T));
            }
        }();
        return name;
    }

    // A C++ type's name with "::" written as ".".
    static std::string ReadableTypeName(const std::type_info& type);

    // The warning the accessors log after closing.
    static std::string ClosedWarning(const std::string& typeName);

    // The first T in all loaded scenes (inactive objects too, so a service placed on an inactive object is
    // not duplicated), or a new scene object "<type name> (Singleton)" carrying a new T. With keepAcrossScenes
    // the object is marked to survive scene loads.
    template <class T>
    static T* FindOrCreate(bool keepAcrossScenes)
    {
        orbis::SceneManager& scenes = orbis::SceneManager::Instance();
        T* found = scenes.FindFirstComponent<T>(true);
        if (found == nullptr)
        {
            orbis::SceneObject& object = orbis::SceneObject::Create(TypeName<T>() + " (Singleton)");
            found = &object.AddComponent<T>();
        }
        if (keepAcrossScenes)
        {
            scenes.DontDestroyOnLoad(found->GetSceneObject());
        }
        return found;
    }

    // Remembers how to reset one singleton type (called once per type).
    static void RegisterReset(std::function<void()> reset);

    // True once the application began to quit (orbis::Application::NotifyQuit): from then on every kept
    // service refuses access.
    static bool IsApplicationQuitting();

    // Test support: forgets every instance and closing flag, so the next engine starts clean. The quit
    // state itself belongs to orbis::Application (Application::Reset).
    static void ResetAllForTests();
};

} // namespace vorta
