// Base of everything that lives in a scene: a name, an instance id and a liveness token for Ref<T>.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ObjectHeap.h"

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

    // Scene objects and components take their memory from the object heap, which recycles it.
    static void* operator new(std::size_t size) { return ObjectHeap::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ObjectHeap::Free(block, size); }

    // Unique id of this object within the run.
    std::int64_t GetInstanceId() const { return m_InstanceId; }
    // True once Destroy was requested (the object still exists until the end of the frame).
    bool IsDestroyRequested() const { return m_DestroyRequested; }
    // The token that Ref<T> watches. It is made on first request: most objects of a scene are never
    // referenced, and a board of thousands of tiles would otherwise pay one allocation per object.
    const std::shared_ptr<ObjectLife>& GetLife() const;
    // False once the owner has marked the object dead (it is about to be deleted).
    bool IsAlive() const { return !m_Dead; }

protected:
    // Marks the object dead for every Ref; called by the owner right before deletion.
    void MarkDead();
    friend class SceneManager;
    friend class SceneObject;
    bool m_DestroyRequested = false;

private:
    std::int64_t m_InstanceId;
    bool m_Dead = false;
    // Made by GetLife; until then no Ref watches the object.
    mutable std::shared_ptr<ObjectLife> m_Life;
};

} // namespace orbis
