/*
 * Keeps the callbacks in two maps by message name, one for each kind, and the posted messages in
 * two queues. Notify appends to the ready queue, or to the delayed one while a pass runs; Update
 * either delivers the ready queue or, when that is empty, refills it from the delayed one. A
 * message posted during the pass of frame 10 is therefore moved in frame 11 at the earliest and
 * delivered in frame 12. NotifyImmediate skips the queues but shares Deliver with Update.
 */
#include "game/app/NotificationManager.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "engine/log/Log.h"
#include "game/app/BaseUtilities.h"

namespace vorta
{

namespace
{
// Equality looks at target and function key only, so on a repeat the function stored first stays
// in place.
template <class List, class Callback>
void AddUnique(List& list, const Callback& callback)
{
    if (std::find(list.begin(), list.end(), callback) == list.end())
    {
        list.push_back(callback);
    }
}

// An emptied list stays in the map, so the name remains bound to its callback kind and messages
// for it are still queued.
template <class Map, class Callback>
void RemoveFirst(Map& map, const std::string& msgName, const Callback& callback)
{
    auto it = map.find(msgName);
    if (it == map.end())
    {
        return;
    }
    auto& list = it->second;
    if (auto found = std::find(list.begin(), list.end(), callback); found != list.end())
    {
        list.erase(found);
    }
}

// Clears the pass flag however the pass ends.
struct CallingScope
{
    bool& Flag;
    explicit CallingScope(bool& flag) : Flag(flag) { Flag = true; }
    ~CallingScope() { Flag = false; }
    CallingScope(const CallingScope&) = delete;
    CallingScope& operator=(const CallingScope&) = delete;
};
} // namespace

void NotificationManager::Add(const std::string& msgName, const MsgCallback& callback)
{
    std::lock_guard lock(m_Lock);
    // Checked before the map is indexed, because indexing creates an entry and would bind the name
    // even when this throws.
    if (m_RegistedCallbacksForVoid.contains(msgName))
    {
        throw MessageKindError();
    }
    AddUnique(m_RegistedCallbacks[msgName], callback);
}

void NotificationManager::Add(const std::string& msgName, const MsgCallbackForVoid& callback)
{
    std::lock_guard lock(m_Lock);
    if (m_RegistedCallbacks.contains(msgName))
    {
        throw MessageKindError();
    }
    AddUnique(m_RegistedCallbacksForVoid[msgName], callback);
}

void NotificationManager::Remove(const std::string& msgName, const MsgCallback& callback)
{
    std::lock_guard lock(m_Lock);
    RemoveFirst(m_RegistedCallbacks, msgName, callback);
}

void NotificationManager::Remove(const std::string& msgName, const MsgCallbackForVoid& callback)
{
    std::lock_guard lock(m_Lock);
    RemoveFirst(m_RegistedCallbacksForVoid, msgName, callback);
}

void NotificationManager::Notify(const std::string& msgName, std::vector<std::any> msgParam)
{
    std::lock_guard lock(m_Lock);
    // Decided at posting time: a name unknown now is dropped even if a receiver registers before
    // the next pass.
    if (!m_RegistedCallbacks.contains(msgName) && !m_RegistedCallbacksForVoid.contains(msgName))
    {
        return;
    }
    // During a pass the message goes to the delayed queue, so a callback that reposts its own
    // message cannot keep that pass running forever.
    MessageObject message{msgName, PayloadOf(std::move(msgParam))};
    (m_IsInCalling ? m_DelayedNotifyMsgs : m_RealCallbacks).push_back(std::move(message));
}

void NotificationManager::NotifyImmediate(const std::string& msgName, std::vector<std::any> msgParam)
{
    std::lock_guard lock(m_Lock);
    if (!m_RegistedCallbacks.contains(msgName) && !m_RegistedCallbacksForVoid.contains(msgName))
    {
        return;
    }
    // The callbacks run before this call returns, ahead of anything queued.
    Deliver(msgName, PayloadOf(std::move(msgParam)));
}

std::size_t NotificationManager::PendingCount() const
{
    std::lock_guard lock(m_Lock);
    return m_RealCallbacks.size();
}

std::size_t NotificationManager::DelayedCount() const
{
    std::lock_guard lock(m_Lock);
    return m_DelayedNotifyMsgs.size();
}

void NotificationManager::Update()
{
    // Held for the whole pass, so another thread that posts or registers waits until the callbacks
    // are done.
    std::lock_guard lock(m_Lock);
    if (!m_RealCallbacks.empty())
    {
        CallingScope calling(m_IsInCalling);
        // Nothing joins this list during the pass (posts go to the delayed list), but index anyway.
        for (std::size_t i = 0; i < m_RealCallbacks.size(); ++i)
        {
            MessageObject message = m_RealCallbacks[i];
            Deliver(message.MsgName, message.MsgValue);
        }
        // Cleared only after the walk; a throwing callback does not prevent this, since the call
        // lists catch what it throws.
        m_RealCallbacks.clear();
    }
    else
    {
        // This frame only moves messages and delivers none; their order is kept.
        for (auto& message : m_DelayedNotifyMsgs)
        {
            m_RealCallbacks.push_back(std::move(message));
        }
        m_DelayedNotifyMsgs.clear();
    }
}

// One parameter is handed over unwrapped: a list holding just an int gives a payload with that
// int. No parameters give a payload holding an empty vector, so has_value() is still true.
std::any NotificationManager::PayloadOf(std::vector<std::any>&& msgParam)
{
    if (msgParam.size() == 1)
    {
        return std::move(msgParam.front());
    }
    return std::any(std::move(msgParam));
}

void NotificationManager::Deliver(const std::string& msgName, const std::any& payload)
{
    // Add keeps a name out of one map while the other has it, so one lookup settles the kind.
    if (m_RegistedCallbacks.contains(msgName))
    {
        CallList(msgName, payload);
    }
    else
    {
        CallVoidList(msgName);
    }
}

void NotificationManager::CallList(const std::string& msgName, const std::any& payload)
{
    // The list is looked up again before every step: callbacks may add to it (they are called in this walk)
    // or remove from it (later entries move down by one). Each callback is copied before the call, so one
    // that removes itself is not destroyed while it runs.
    for (std::size_t i = 0;; ++i)
    {
        auto it = m_RegistedCallbacks.find(msgName);
        if (it == m_RegistedCallbacks.end() || i >= it->second.size())
        {
            return;
        }
        MsgCallback callback = it->second[i];
        if (!callback)
        {
            continue;
        }
        try
        {
            // A failure is logged with its type and text, and the walk goes on to the next
            // callback.
            callback.Function(payload);
        }
        catch (const std::exception& e)
        {
            ReportFailure(msgName, BaseUtilities::DemangledTypeName(typeid(e)) + ": " + e.what());
        }
        catch (...)
        {
            ReportFailure(msgName, "unknown failure (not a std::exception)");
        }
    }
}

// The same walk as CallList, for callbacks that take no payload.
void NotificationManager::CallVoidList(const std::string& msgName)
{
    for (std::size_t i = 0;; ++i)
    {
        auto it = m_RegistedCallbacksForVoid.find(msgName);
        if (it == m_RegistedCallbacksForVoid.end() || i >= it->second.size())
        {
            return;
        }
        MsgCallbackForVoid callback = it->second[i];
        if (!callback)
        {
            continue;
        }
        try
        {
            callback.Function();
        }
        catch (const std::exception& e)
        {
            ReportFailure(msgName, BaseUtilities::DemangledTypeName(typeid(e)) + ": " + e.what());
        }
        catch (...)
        {
            ReportFailure(msgName, "unknown failure (not a std::exception)");
        }
    }
}

void NotificationManager::ReportFailure(const std::string& msgName, const std::string& text)
{
    orbis::Log::Error("CallbackError:" + msgName + " : " + text);
}

} // namespace vorta
