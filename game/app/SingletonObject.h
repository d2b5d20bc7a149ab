// Base of the services that live for the whole run: one instance per type, kept across scene loads.
#pragma once

#include <atomic>
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/app/SingletonRegistry.h"

namespace vorta
{

// CRTP base: class AudioManager final : public SingletonObject<AudioManager>. The instance is found in the
// loaded scenes on first access or created on a new scene object, and survives scene loads. Once the
// application quits or the instance is destroyed the accessor hands out none for the rest of the run.
// Derived classes put their wake-up and tear-down work in OnSingletonAwake and OnSingletonDestroy.
template <class T>
class SingletonObject : public orbis::Component
{
public:
    // The one instance of T, found or created on first use; nullptr (with a warning) after closing.
    static T* Instance()
    {
        RegisterOnce();
        if (IsClosing())
        {
            orbis::Log::Warning(SingletonRegistry::ClosedWarning(SingletonRegistry::TypeName<T>()));
            return nullptr;
        }
        std::lock_guard lock(m_Lock);
        if (m_Instance.Get() == nullptr)
        {
            T* found = SingletonRegistry::FindOrCreate<T>(true);
            // Creating T woke it, and its wake-up may already have adopted it (or closed the type).
            if (m_Instance.Get() == nullptr)
            {
                m_Instance.Reset(found);
            }
        }
        return m_Instance.Get();
    }

    // True when the application quits or the instance was destroyed; no instance is handed out then.
    static bool IsClosing() { return m_IsInClosing.load() || SingletonRegistry::IsApplicationQuitting(); }

    // Test support: forgets the instance and the closing flag of T.
    static void ResetForTests()
    {
        std::lock_guard lock(m_Lock);
        m_Instance.Reset();
        m_IsInClosing.store(false);
    }

protected:
    SingletonObject() = default;

    // Runs once when the service wakes, after its object was marked to survive scene loads.
    virtual void OnSingletonAwake() {}
    // Runs when the service is destroyed, after the type was closed.
    virtual void OnSingletonDestroy() {}

    void Awake() final
    {
        RegisterOnce();
        orbis::SceneManager::Instance().DontDestroyOnLoad(GetSceneObject());
        OnSingletonAwake();
    }

    void OnDestroy() final
    {
        {
            std::lock_guard lock(m_Lock);
            // A second copy of the service going away (a duplicate placed in a scene) does not close it.
            T* current = m_Instance.Get();
            if (current == nullptr || current == static_cast<T*>(this))
            {
                m_IsInClosing.store(true);
            }
        }
        OnSingletonDestroy();
    }

private:
    static void RegisterOnce()
    {
        static const bool registered = [] {
            SingletonRegistry::RegisterReset([] { SingletonObject<T>::ResetForTests(); });
            return true;
        }();
        (void)registered;
    }

    static inline std::atomic<bool> m_IsInClosing{false};
    static inline std::recursive_mutex m_Lock;
    static inline orbis::Ref<T> m_Instance;
};

} // namespace vorta
