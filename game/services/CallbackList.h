// A multicast callback of the game's services that screens attach to and detach from.
#pragma once

#include <algorithm>
#include <vector>

#include "game/app/MsgCallback.h"

namespace vorta
{

// Holds MessageCallbacks (target object and function identify each one). Adding one that is already there
// does nothing, so a handler is never attached twice; Remove takes it out by the same identity. Invoke
// calls a copy of the list, so handlers may attach or detach while it runs (a handler detached meanwhile
// is skipped).
template <class... Args> class CallbackList final
{
public:
    using Callback = MessageCallback<Args...>;

    // Attaches the callback unless an equal one is attached.
    void Add(const Callback& callback)
    {
        if (callback && !Contains(callback))
        {
            m_Callbacks.push_back(callback);
        }
    }
    // Detaches the equal callback, if any.
    void Remove(const Callback& callback) { std::erase(m_Callbacks, callback); }
    bool Contains(const Callback& callback) const
    {
        return std::find(m_Callbacks.begin(), m_Callbacks.end(), callback) != m_Callbacks.end();
    }
    int Count() const { return static_cast<int>(m_Callbacks.size()); }
    void Clear() { m_Callbacks.clear(); }

    // Calls every attached callback in attachment order.
    void Invoke(Args... args) const
    {
        const std::vector<Callback> snapshot = m_Callbacks;
        for (const Callback& callback : snapshot)
        {
            if (Contains(callback))
            {
                callback.Function(args...);
            }
        }
    }

private:
    std::vector<Callback> m_Callbacks;
};

} // namespace vorta
