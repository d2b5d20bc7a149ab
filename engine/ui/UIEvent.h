// A list of listeners that UI components call when something happens (a click, a text change).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace orbis
{

// Listeners run in the order they were added. A listener may add or remove listeners while the event
// runs: the change applies from the next Invoke.
template <class... Args>
class UIEvent final
{
public:
    using Listener = std::function<void(Args...)>;

    // Adds a listener; the returned id removes it again.
    int AddListener(Listener listener)
    {
        const int id = ++m_NextId;
        m_Listeners.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(int id)
    {
        std::erase_if(m_Listeners, [id](const Entry& e) { return e.Id == id; });
    }
    void RemoveAllListeners() { m_Listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(m_Listeners.size()); }

    void Invoke(Args... args) const
    {
        const std::vector<Entry> listeners = m_Listeners;
        for (const Entry& e : listeners)
        {
            if (e.Call)
            {
                e.Call(args...);
            }
        }
    }

private:
    struct Entry
    {
        int Id;
        Listener Call;
    };
    std::vector<Entry> m_Listeners;
    int m_NextId = 0;
};

} // namespace orbis
