// A weak reference to a scene object or component that reads as none once the target is destroyed.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace orbis
{

// Weak reference to an Object (or subclass). Cheap to copy; never keeps the target alive.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other)
    {
        Reset(other.Get());
    }

    // The target, or nullptr when it was never set or has been destroyed.
    T* Get() const
    {
        if (m_Ptr == nullptr)
        {
            return nullptr;
        }
        auto life = m_Life.lock();
        return (life && life->Alive) ? m_Ptr : nullptr;
    }
    void Reset(T* target = nullptr)
    {
        m_Ptr = target;
        if (target != nullptr)
        {
            m_Life = static_cast<const Object*>(target)->GetLife();
        }
        else
        {
            m_Life.reset();
        }
    }

    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* m_Ptr = nullptr;
    std::weak_ptr<ObjectLife> m_Life;
};

} // namespace orbis
