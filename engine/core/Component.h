// Base of every behaviour attached to a scene object, with the lifecycle calls and hosted routines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace orbis
{

class SceneObject;
class Transform;
class FieldReader;

// Identifies a routine started on a component, for StopRoutine.
struct RoutineId
{
    std::int64_t Value = 0;
    explicit operator bool() const { return Value != 0; }
    bool operator==(const RoutineId&) const = default;
};

// Bits that say what a component is to the per-frame walks, so they need no type test per component.
// Each base class that a walk looks for sets its bit when it is made.
enum ComponentKind : std::uint32_t
{
    COMPONENT_KIND_RENDERER = 1u << 0,
    COMPONENT_KIND_SORTING_GROUP = 1u << 1,
    COMPONENT_KIND_RECT_CLIP = 1u << 2,
};

// A component belongs to exactly one scene object, which owns it. Lifecycle calls follow the
// engine's frame order (see engine/core/Engine.h): Awake once when the object is first active,
// OnEnable/OnDisable as it becomes active and enabled or stops being so, Start once before the
// first Update, Update and LateUpdate every frame, OnDestroy when it is destroyed.
class Component : public Object
{
public:
    Component() = default;
    ~Component() override;

    // The scene object this component is attached to.
    SceneObject& GetSceneObject() const { return *m_Owner; }
    // False only while the component is being made, before it is attached.
    bool HasSceneObject() const { return m_Owner != nullptr; }
    // The transform of the owning scene object.
    Transform& GetTransform() const;
    // The owning scene object's name.
    const std::string& GetName() const;

    bool IsEnabled() const { return m_Enabled; }
    // Turns the per-frame calls on or off (OnEnable/OnDisable follow).
    void SetEnabled(bool enabled);
    // Enabled, and the owner is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Another component of the same scene object.
    template <class T>
    T* GetComponent() const;

    // Hosts an eagerly started routine on this component. It stops when the component is destroyed
    // or its scene object is deactivated. A routine already finished is dropped at once.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // Number of hosted routines that have not finished.
    int RunningRoutineCount() const;

    // Reads the fields a scene or prefab file gives this component (see FieldReader).
    virtual void ReadFields(FieldReader& fields);

    // Registered type name (as scene files name it); empty for unregistered components.
    const std::string& GetTypeName() const { return m_TypeName; }
    // Whether this component is of the kind (ComponentKind), and all its kind bits.
    bool IsKind(ComponentKind kind) const { return (m_Kinds & kind) != 0; }
    std::uint32_t GetKinds() const { return m_Kinds; }

protected:
    // For the base classes that a per-frame walk looks for (ComponentKind).
    explicit Component(std::uint32_t kinds) : m_Kinds(kinds) {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Engine;
    friend class ComponentRegistry;
    friend class Prefab;

    // Brings the lifecycle in line with the owner's activity (Awake, OnEnable, OnDisable).
    void RefreshActivity();
    void RunStart();
    void RunUpdate() { Update(); }
    void RunLateUpdate() { LateUpdate(); }
    void RunDestroy();

    struct HostedRoutine
    {
        RoutineId Id;
        Routine Body;
    };

    SceneObject* m_Owner = nullptr;
    std::string m_TypeName;
    std::uint32_t m_Kinds = 0;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnableCalled = false;
    bool m_Destroyed = false;
    std::vector<HostedRoutine> m_Routines;
};

} // namespace orbis

#include "engine/core/SceneObject.h"

namespace orbis
{
template <class T>
T* Component::GetComponent() const
{
    return m_Owner->GetComponent<T>();
}
} // namespace orbis
