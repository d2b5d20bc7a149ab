/*
 * Builds and takes apart the tree of scene objects, in which an object owns its children and
 * components and a scene owns the roots. Create links an object in before refreshing its activity,
 * so lifecycle calls see it in place. Removal has two phases: RunDestroyTree makes the destroy
 * calls and marks objects dead, and the owner frees them later. Changes to the tree, to
 * components, layers or active flags raise one shared version number, by which cached results can
 * be recognised as stale.
 */
#include "engine/core/SceneObject.h"

#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace orbis
{

namespace
{
// Room made up front for the transform and the components most objects carry, so attaching them does
// not grow the list step by step.
constexpr std::size_t RESERVED_COMPONENTS = 4;

// See SceneObject::StructureVersion. Atomic because a worker may build objects that are not yet in a scene.
std::atomic<std::uint64_t> g_StructureVersion{1};
} // namespace

// Relaxed order is enough for a bare change counter, but seeing a new number does not make another
// thread's object data visible.
std::uint64_t SceneObject::StructureVersion() { return g_StructureVersion.load(std::memory_order_relaxed); }

void SceneObject::NoteStructureChange() { g_StructureVersion.fetch_add(1, std::memory_order_relaxed); }

SceneObject::SceneObject(std::string name) : m_Name(std::move(name))
{
    m_Components.reserve(RESERVED_COMPONENTS);
    auto transform = std::make_unique<Transform>();
    transform->m_Owner = this;
    m_Transform = transform.get();
    m_Components.push_back(std::move(transform));
}

SceneObject::~SceneObject()
{
    NoteStructureChange();
    // Children first, then components in reverse order of attachment.
    m_Children.clear();
    // Popped one by one because vector::clear promises no order. The transform sits in the first
    // slot, so it outlives the other components.
    while (!m_Components.empty())
    {
        m_Components.pop_back();
    }
}

SceneObject& SceneObject::Create(std::string name, Transform* parent)
{
    auto object = std::make_unique<SceneObject>(std::move(name));
    // Taken before the pointer is moved into its owner's list; object is empty after that.
    SceneObject& ref = *object;
    if (parent != nullptr)
    {
        SceneObject& p = parent->GetSceneObject();
        object->m_Parent = &p;
        object->m_Scene = p.m_Scene;
        p.m_Children.push_back(std::move(object));
    }
    else
    {
        SceneManager& manager = SceneManager::Instance();
        Scene* scene = manager.GetActiveScene();
        if (scene == nullptr)
        {
            scene = &manager.CreateScene("Untitled");
        }
        object->m_Scene = scene;
        scene->m_Roots.push_back(std::move(object));
    }
    NoteStructureChange();
    ref.RefreshActivityTree();
    return ref;
}

bool SceneObject::IsActiveInHierarchy() const
{
    for (const SceneObject* o = this; o != nullptr; o = o->m_Parent)
    {
        if (!o->m_ActiveSelf)
        {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool active)
{
    if (m_ActiveSelf == active)
    {
        return;
    }
    m_ActiveSelf = active;
    NoteStructureChange();
    RefreshActivityTree();
}

void SceneObject::SetLayer(int layer)
{
    if (m_Layer != layer)
    {
        m_Layer = layer;
        NoteStructureChange();
    }
}

Scene* SceneObject::GetScene() const { return m_Scene; }

// Empty and "." parts are skipped, so "A//./B" equals "A/B" and an empty path gives this object
// itself. At each level only the first live child of that name is followed: with two children
// named "A", a "B" under the second is not found.
SceneObject* SceneObject::Find(std::string_view path) const
{
    const SceneObject* current = this;
    while (!path.empty() && current != nullptr)
    {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".")
        {
            continue;
        }
        const SceneObject* next = nullptr;
        for (const auto& child : current->m_Children)
        {
            if (child->m_Name == part && !child->IsDestroyRequested())
            {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::GetPath() const
{
    std::string path = m_Name;
    for (const SceneObject* p = m_Parent; p != nullptr; p = p->m_Parent)
    {
        path = p->m_Name + "/" + path;
    }
    return path;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component)
{
    auto* transform = dynamic_cast<Transform*>(component.get());
    if (transform == nullptr)
    {
        return AttachPart(std::move(component));
    }
    component->m_Owner = this;
    Component& ref = *component;
    // A transform subclass replaces the plain transform, keeping the placement.
    Transform* old = m_Transform;
    // Copied now because the old transform is freed when its slot is overwritten below.
    transform->m_LocalPosition = old->m_LocalPosition;
    transform->m_LocalRotation = old->m_LocalRotation;
    transform->m_LocalScale = old->m_LocalScale;
    for (auto& c : m_Components)
    {
        if (c.get() == old)
        {
            // Marked dead before it is freed, so weak references already read as none while its
            // destructor runs. The new one takes over the same slot, which keeps the transform
            // first.
            old->MarkDead();
            c = std::move(component);
            break;
        }
    }
    m_Transform = transform;
    NoteStructureChange();
    // What lies below measured itself against the old transform.
    transform->MarkWorldStale();
    ref.RefreshActivity();
    return ref;
}

Component& SceneObject::AttachPart(std::unique_ptr<Component> component)
{
    component->m_Owner = this;
    Component& ref = *component;
    m_ComponentKinds |= component->GetKinds();
    m_Components.push_back(std::move(component));
    NoteStructureChange();
    // Comes last, since it can set off lifecycle calls that expect the component to be attached
    // and counted in the kinds.
    ref.RefreshActivity();
    return ref;
}

bool SceneObject::IsBeingRemoved(const Component& c) { return c.m_Destroyed; }

void SceneObject::RefreshActivityTree()
{
    // Both conditions are needed: an object merely queued for destruction is still alive and goes
    // on being refreshed.
    if (IsDestroyRequested() && !IsAlive())
    {
        return;
    }
    // Index loops: lifecycle calls may add components or children.
    for (std::size_t i = 0; i < m_Components.size(); ++i)
    {
        m_Components[i]->RefreshActivity();
    }
    for (std::size_t i = 0; i < m_Children.size(); ++i)
    {
        m_Children[i]->RefreshActivityTree();
    }
}

// Hands ownership to the caller, so dropping the result destroys the child. Only direct children
// are searched; others give nullptr. The child keeps its m_Scene but is not put among the scene's
// roots.
std::unique_ptr<SceneObject> SceneObject::TakeChild(SceneObject& child)
{
    for (auto it = m_Children.begin(); it != m_Children.end(); ++it)
    {
        if (it->get() == &child)
        {
            auto owned = std::move(*it);
            m_Children.erase(it);
            owned->m_Parent = nullptr;
            owned->m_Transform->MarkWorldStale();
            NoteStructureChange();
            return owned;
        }
    }
    return nullptr;
}

// Frees nothing. Children go before their parent and components run from last to first, so the
// transform is still there for the others. The object is marked dead at the end, which keeps weak
// references to it working during its own destroy calls.
void SceneObject::RunDestroyTree()
{
    for (std::size_t i = 0; i < m_Children.size(); ++i)
    {
        m_Children[i]->RunDestroyTree();
    }
    for (std::size_t i = m_Components.size(); i-- > 0;)
    {
        m_Components[i]->RunDestroy();
    }
    m_DestroyRequested = true;
    NoteStructureChange();
    MarkDead();
}

void SceneObject::RemoveComponentNow(Component& component)
{
    if (&component == m_Transform)
    {
        Log::Warning("Destroy: a transform cannot be removed from '" + m_Name + "'");
        return;
    }
    component.RunDestroy();
    std::erase_if(m_Components, [&component](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    NoteStructureChange();
    // Bits cannot simply be taken away, as another component may share them. If kinds 3 and 1 were
    // attached and the first goes, the rebuilt mask is 1.
    m_ComponentKinds = 0;
    for (const auto& c : m_Components)
    {
        m_ComponentKinds |= c->GetKinds();
    }
}

// Only queues the request; the object stays in the tree until the manager's
// RunDeferredDestruction.
void Destroy(SceneObject& object) { SceneManager::Instance().QueueDestroy(object); }

void Destroy(Component& component) { SceneManager::Instance().QueueDestroy(component); }

} // namespace orbis
