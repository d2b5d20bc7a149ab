// A multicast callback of the advertising interface: handlers added and removed by id.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace orbis
{

// Handlers run in the order they were added. A handler may add or remove handlers while the event runs:
// handlers removed meanwhile are not called, handlers added meanwhile wait for the next invocation.
template <class... Args> class AdEvent final
{
public:
    using Handler = std::function<void(Args...)>;

    // Adds a handler; the id removes it again.
    int Add(Handler handler)
    {
        const int id = m_NextId++;
        m_Entries.push_back({id, std::move(handler)});
        return id;
    }
    // Removes the handler with the id; unknown ids (and 0) are ignored.
    void Remove(int id)
    {
        std::erase_if(m_Entries, [id](const Entry& entry) { return entry.Id == id; });
    }
    void Clear() { m_Entries.clear(); }
    int Count() const { return static_cast<int>(m_Entries.size()); }

    // Calls every handler.
    void Invoke(Args... args) const
    {
        std::vector<int> ids;
        ids.reserve(m_Entries.size());
        for (const Entry& entry : m_Entries)
        {
            ids.push_back(entry.Id);
        }
        for (int id : ids)
        {
            Handler handler;
            for (const Entry& entry : m_Entries)
            {
                if (entry.Id == id)
                {
                    handler = entry.Fn;
                    break;
                }
            }
            if (handler)
            {
                handler(args...);
            }
        }
    }

private:
    struct Entry
    {
        int Id;
        Handler Fn;
    };
    std::vector<Entry> m_Entries;
    int m_NextId = 1;
};

} // namespace orbis
