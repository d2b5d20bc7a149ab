// A node of a scene: a name, an active flag, a layer, child objects and attached components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace orbis
{

class Component;
class Transform;
class Scene;
struct PrefabSource;

// A scene object owns its components and its children. Create objects through SceneObject::Create
// (or by instantiating a prefab); destroy them with orbis::Destroy, which takes effect at the end
// of the frame.
class SceneObject final : public Object
{
public:
    // Creates an object in the active scene, or under parent when one is given.
    static SceneObject& Create(std::string name, Transform* parent = nullptr);

    // A detached object; it only takes part in a scene once Create or a prefab places it there.
    explicit SceneObject(std::string name);

    ~SceneObject() override;

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    // The object's own active flag.
    bool IsActiveSelf() const { return m_ActiveSelf; }
    // Active itself and all its parents.
    bool IsActiveInHierarchy() const;
    // Activates or deactivates the object; deactivation stops the routines of its components.
    void SetActive(bool active);
    // Render layer (0..31) for camera culling masks.
    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer);
    // Free-form tag, as scene files give it.
    const std::string& GetTag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }

    Transform& GetTransform() const { return *m_Transform; }
    // Asks the processor for the memory that GetTransform reads, for walks that know their objects ahead.
    [[gnu::always_inline]] void PrefetchTransformLink() const { __builtin_prefetch(&m_Transform); }
    SceneObject* GetParent() const { return m_Parent; }
    Scene* GetScene() const;
    const std::vector<std::unique_ptr<SceneObject>>& GetChildren() const { return m_Children; }
    // Makes room for this many children, for code that builds a known tree (a template copy).
    void ReserveChildren(std::size_t count) { m_Children.reserve(count); }
    // A descendant by a path of names ("Panel/Button"), or nullptr.
    SceneObject* Find(std::string_view path) const;
    // Path of names from the scene root ("Canvas/Panel/Button").
    std::string GetPath() const;

    // A number that changes whenever any object's tree changes shape: an object made, destroyed or
    // asked to be destroyed, activated or deactivated, moved to another parent or sibling place, given
    // another layer, a component added, removed, enabled or disabled. Per-frame walks keep what they
    // found while it stays the same. Placements are not part of it (Transform keeps its own marks).
    static std::uint64_t StructureVersion();
    // Moves StructureVersion on; every change of the kinds above calls it.
    static void NoteStructureChange();

    // Attaches a new component. Adding a Transform subclass replaces the object's transform.
    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        if constexpr (std::is_base_of_v<Transform, T>)
        {
            Attach(std::move(component));
        }
        else
        {
            // The type is known here: no run-time test for a transform.
            AttachPart(std::move(component));
        }
        return ref;
    }
    // Attaches a component made elsewhere (the component registry).
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : m_Components)
        {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !IsBeingRemoved(*c))
            {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : m_Components)
        {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !IsBeingRemoved(*c))
            {
                out.push_back(t);
            }
        }
        return out;
    }
    // First component of type T on this object or a descendant (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !IsActiveInHierarchy())
        {
            return nullptr;
        }
        if (auto* t = GetComponent<T>())
        {
            return t;
        }
        for (const auto& child : m_Children)
        {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
            {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return m_Components; }
    // True when an attached component has one of the ComponentKind bits: per-frame walks skip the
    // component list of objects that hold nothing they look for.
    bool HoldsKind(std::uint32_t kinds) const { return (m_ComponentKinds & kinds) != 0; }

    // Calls fn on this object and every descendant, parents first.
    template <class Fn>
    void ForEachInTree(Fn&& fn)
    {
        fn(*this);
        for (std::size_t i = 0; i < m_Children.size(); ++i)
        {
            m_Children[i]->ForEachInTree(fn);
        }
    }

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Component;
    friend class Prefab;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !IsActiveInHierarchy())
        {
            return;
        }
        for (auto* t : GetComponents<T>())
        {
            out.push_back(t);
        }
        for (const auto& child : m_Children)
        {
            child->CollectInChildren<T>(out, includeInactive);
        }
    }

    Component& Attach(std::unique_ptr<Component> component);
    // Attaches a component that is not a transform.
    Component& AttachPart(std::unique_ptr<Component> component);
    static bool IsBeingRemoved(const Component& c);
    // Re-evaluates activity of every component in this subtree after a change.
    void RefreshActivityTree();
    // Detaches a child's ownership from this object (or the scene) and hands it over.
    std::unique_ptr<SceneObject> TakeChild(SceneObject& child);
    // Runs OnDisable/OnDestroy for the subtree, children first, then marks it dead.
    void RunDestroyTree();
    // Removes a component right away (end-of-frame destruction).
    void RemoveComponentNow(Component& component);

    std::string m_Name;
    std::string m_Tag;
    bool m_ActiveSelf = true;
    int m_Layer = 0;
    SceneObject* m_Parent = nullptr;
    Scene* m_Scene = nullptr;
    Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;
    // The ComponentKind bits of the attached components, together.
    std::uint32_t m_ComponentKinds = 0;
    std::vector<std::unique_ptr<SceneObject>> m_Children;
    // The file node this object was built from (lets templates be cloned).
    std::shared_ptr<const PrefabSource> m_Source;
};

// Destroys an object or a component at the end of the current frame.
void Destroy(SceneObject& object);
void Destroy(Component& component);

} // namespace orbis

#include "engine/core/Component.h"
