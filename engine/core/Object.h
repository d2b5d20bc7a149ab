// Base of everything that lives in a scene: a name, an instance id and a liveness token for Ref<T>.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace orbis
{

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct ObjectLife
{
    bool Alive = true;
};

// Common base of SceneObject and Component. Not copyable: identity matters.
class Object
{
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique id of this object within the run.
    std::int64_t GetInstanceId() const { return m_InstanceId; }
    // True once Destroy was requested (the object still exists until the end of the frame).
    bool IsDestroyRequested() const { return m_DestroyRequested; }
    // The token that Ref<T> watches.
    const std::shared_ptr<ObjectLife>& GetLife() const { return m_Life; }

protected:
    // Marks the object dead for every Ref; called by the owner right before deletion.
    void MarkDead() { m_Life->Alive = false; }
    friend class SceneManager;
    friend class SceneObject;
    bool m_DestroyRequested = false;

private:
    std::int64_t m_InstanceId;
    std::shared_ptr<ObjectLife> m_Life;
};

} // namespace orbis
