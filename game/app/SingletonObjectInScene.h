// Base of the services bound to one scene: one instance per type, destroyed with its scene.
#pragma once

#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/app/SingletonRegistry.h"

namespace vorta
{

// CRTP base: class TileManager final : public SingletonObjectInScene<TileManager>. The instance is found in
// the loaded scenes on first access or created on a new scene object of the active scene. When its scene
// unloads the instance is dropped, and the next access finds the new scene's component or creates a fresh
// one. Quitting does not close these services. Derived classes put their tear-down in OnSingletonDestroy.
template <class T>
class SingletonObjectInScene : public orbis::Component
{
public:
    // The instance of T in the loaded scenes, found or created on first use after each scene change.
    static T* Instance()
    {
        RegisterOnce();
        std::lock_guard lock(m_Lock);
        if (m_Instance.Get() == nullptr)
        {
            T* found = SingletonRegistry::FindOrCreate<T>(false);
            if (m_Instance.Get() == nullptr)
            {
                m_Instance.Reset(found);
            }
        }
        return m_Instance.Get();
    }

    // Test support: forgets the instance of T.
    static void ResetForTests()
    {
        std::lock_guard lock(m_Lock);
        m_Instance.Reset();
    }

protected:
    SingletonObjectInScene() = default;

    // Runs when the service is destroyed, after the instance was dropped.
    virtual void OnSingletonDestroy() {}

    void OnDestroy() final
    {
        {
            std::lock_guard lock(m_Lock);
            if (m_Instance.Get() == static_cast<T*>(this))
            {
                m_Instance.Reset();
            }
        }
        OnSingletonDestroy();
    }

private:
    static void RegisterOnce()
    {
        static const bool registered = [] {
            SingletonRegistry::RegisterReset([] { SingletonObjectInScene<T>::ResetForTests(); });
            return true;
        }();
        (void)registered;
    }

    static inline std::recursive_mutex m_Lock;
    static inline orbis::Ref<T> m_Instance;
};

} // namespace vorta
