// The scene-bound message bus: named messages posted for the next frame or delivered at once.
#pragma once

#include <any>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/app/MessageObject.h"
#include "game/app/MsgCallback.h"
#include "game/app/SingletonObjectInScene.h"

namespace vorta
{

// Raised by NotificationManager::Add when a message name is already bound to the other callback kind.
class MessageKindError final : public std::runtime_error
{
public:
    MessageKindError() : std::runtime_error("重复类型注册消息") {}
};

// Receivers register callbacks under a message name; senders post a message by name with at most one
// payload. Posted messages are delivered once per frame in the order posted; a message posted by a callback
// during a delivery pass waits at least two frames. A name is bound to one callback kind (with payload or
// without). Registrations live as long as the scene holding the bus. Every operation holds the bus's
// re-entrant lock, so callbacks may post, register and remove while a delivery runs.
class NotificationManager final : public SingletonObjectInScene<NotificationManager>
{
public:
    static constexpr const char* TYPE_NAME = "vorta.NotificationManager";

    // Registers a callback unless an equal one (same target and function) is already there. Throws
    // MessageKindError, registering nothing, when the name is bound to the other kind.
    void Add(const std::string& msgName, const MsgCallback& callback);
    void Add(const std::string& msgName, const MsgCallbackForVoid& callback);
    // Removes the first equal callback of that kind under the name, if any.
    void Remove(const std::string& msgName, const MsgCallback& callback);
    void Remove(const std::string& msgName, const MsgCallbackForVoid& callback);

    // Posts a message for the next delivery pass. A single parameter is the payload; otherwise the whole list
    // (a std::vector<std::any>, maybe empty) is. A name nobody registered is dropped silently.
    void Notify(const std::string& msgName, std::vector<std::any> msgParam = {});
    // Delivers at once, with the same payload rule; a name nobody registered is dropped silently.
    void NotifyImmediate(const std::string& msgName, std::vector<std::any> msgParam = {});

    // Messages waiting for the next pass, and messages posted during a pass that wait for a later one.
    std::size_t PendingCount() const;
    std::size_t DelayedCount() const;

protected:
    // The delivery pass, once per frame.
    void Update() override;

private:
    static std::any PayloadOf(std::vector<std::any>&& msgParam);
    // Calls the name's list of its kind with the payload.
    void Deliver(const std::string& msgName, const std::any& payload);
    void CallList(const std::string& msgName, const std::any& payload);
    void CallVoidList(const std::string& msgName);
    static void ReportFailure(const std::string& msgName, const std::string& text);

    std::map<std::string, std::vector<MsgCallback>> m_RegistedCallbacks;
    std::map<std::string, std::vector<MsgCallbackForVoid>> m_RegistedCallbacksForVoid;
    std::vector<MessageObject> m_DelayedNotifyMsgs;
    std::vector<MessageObject> m_RealCallbacks;
    mutable std::recursive_mutex m_Lock;
    // True while a delivery pass runs.
    static inline bool m_IsInCalling = false;
};

} // namespace vorta
