/*
 * Builds live object trees from JSON for scenes, prefabs and clones. An entry point opens a
 * construction on the SceneManager, lets BuildNode create objects, components and children
 * recursively, then hands the roots to Finish. Reference bindings gather in the BuildContext
 * meanwhile and run in Finish, so a path may name an object built later. Builds can nest; roots
 * wait in one shared list and are woken when the outermost construction ends. Each
 * BeginConstruction therefore needs its Finish, even when nothing was built.
 */
#include "engine/core/Prefab.h"

#include <functional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"

namespace orbis
{

// The file node an object was built from, with the name of its file for log lines.
struct PrefabSource
{
    // A full copy of the node with its children, from which Clone can build the object again.
    nlohmann::ordered_json Node;
    std::string Context;
};

// Lives on the stack of the entry point. The resolvers hold a reference to it, so the deferred
// functions must run before that method returns.
struct Prefab::BuildContext
{
    std::string File;
    // Resolves paths that do not start with "./" (from the root of what is being built).
    std::function<SceneObject*(std::string_view)> ResolveFromRoot;
    std::vector<std::function<void()>> Deferred;
};

namespace
{
// Objects built while construction was nested; awoken when the outermost build ends.
std::vector<Ref<SceneObject>>& PendingAwake()
{
    // Refs and not plain pointers, since an object may be destroyed before the outermost build
    // ends.
    static std::vector<Ref<SceneObject>> pending;
    return pending;
}
} // namespace

// Returns nullptr only when the node is not a JSON object. Other faults cost just the part
// concerned: a bad name falls back to the default, and a bad component is skipped while its
// siblings are built.
SceneObject* Prefab::BuildNode(const Json& node, Transform* parent, Scene* scene, BuildContext& ctx)
{
    if (!node.is_object())
    {
        Log::Error(ctx.File + ": an object entry is not a JSON object; skipped");
        return nullptr;
    }
    std::string name = "GameObject";
    if (auto it = node.find("name"); it != node.end() && it->is_string())
    {
        name = it->get<std::string>();
    }

    SceneObject* object = nullptr;
    // The scene matters only for a root without a parent. Children arrive here with their parent's
    // transform and a null scene.
    if (parent != nullptr || scene == nullptr)
    {
        object = &SceneObject::Create(name, parent);
    }
    else
    {
        auto owned = std::make_unique<SceneObject>(name);
        object = owned.get();
        object->m_Scene = scene;
        scene->m_Roots.push_back(std::move(owned));
    }
    // Each node keeps its own source, so a child can later be cloned by itself and not only
    // through its root.
    object->m_Source = std::make_shared<PrefabSource>(PrefabSource{node, ctx.File});

    if (auto it = node.find("active"); it != node.end() && it->is_boolean())
    {
        object->m_ActiveSelf = it->get<bool>();
    }
    if (auto it = node.find("layer"); it != node.end() && it->is_number_integer())
    {
        object->m_Layer = it->get<int>();
    }
    if (auto it = node.find("tag"); it != node.end() && it->is_string())
    {
        object->m_Tag = it->get<std::string>();
    }

    const std::string path = object->GetPath();
    Ref<SceneObject> self(object);
    // The resolver is copied into deferred functions, so it holds the object through a Ref that
    // can turn out dead. "." is the object itself and "./Icon" looks for "Icon" below it;
    // "Canvas/Icon" goes to the root resolver.
    FieldReader::Resolver resolver = [self, &ctx](std::string_view p) -> SceneObject* {
        if (p.starts_with("./") || p == ".")
        {
            SceneObject* o = self.Get();
            return o != nullptr ? (p == "." ? o : o->Find(p.substr(2))) : nullptr;
        }
        return ctx.ResolveFromRoot ? ctx.ResolveFromRoot(p) : nullptr;
    };

    {
        // Placement given on the node itself.
        FieldReader placement(node, ctx.File + ": " + path, resolver, &ctx.Deferred);
        // The qualified call runs Transform's own reading without virtual dispatch. It comes
        // before the components, so a "Transform" entry in their list can override these values.
        object->GetTransform().Transform::ReadFields(placement);
    }

    if (auto it = node.find("components"); it != node.end())
    {
        if (!it->is_array())
        {
            Log::Error(ctx.File + ": 'components' of '" + path + "' is not a list; no components built");
        }
        else
        {
            for (const auto& entry : *it)
            {
                if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
                {
                    Log::Error(ctx.File + ": a component of '" + path + "' has no type; skipped");
                    continue;
                }
                const std::string type = entry["type"].get<std::string>();
                const Json fields = entry.contains("fields") ? entry["fields"] : Json::object();
                FieldReader reader(fields, ctx.File + ": " + path + "/" + type, resolver, &ctx.Deferred);
                // The object already has its transform, so this entry fills that one instead of
                // creating a component.
                if (type == "Transform")
                {
                    object->GetTransform().ReadFields(reader);
                    continue;
                }
                auto component = ComponentRegistry::Instance().Create(type);
                if (!component)
                {
                    Log::Error(ctx.File + ": unknown component type '" + type + "' on '" + path + "'; skipped");
                    continue;
                }
                // Set before AddComponent, so the component is attached with the flag from the
                // file.
                if (auto en = entry.find("enabled"); en != entry.end() && en->is_boolean())
                {
                    component->m_Enabled = en->get<bool>();
                }
                Component& added = object->AddComponent(std::move(component));
                added.ReadFields(reader);
            }
        }
    }

    if (auto it = node.find("children"); it != node.end())
    {
        if (!it->is_array())
        {
            Log::Error(ctx.File + ": 'children' of '" + path + "' is not a list; no children built");
        }
        else
        {
            for (const auto& child : *it)
            {
                // The result is not needed: the parent holds the child, and an entry that fails
                // does not stop the ones after it.
                BuildNode(child, &object->GetTransform(), nullptr, ctx);
            }
        }
    }
    return object;
}

// The order matters: references are bound while construction is still open, and objects are woken
// only after it has closed, so waking code finds its references bound.
void Prefab::Finish(BuildContext& ctx, const std::vector<SceneObject*>& roots)
{
    for (auto& fn : ctx.Deferred)
    {
        fn();
    }
    ctx.Deferred.clear();
    // Built objects had their activity, layer and enabled flags set straight from the file.
    SceneObject::NoteStructureChange();
    SceneManager& manager = SceneManager::Instance();
    manager.EndConstruction();
    auto& pending = PendingAwake();
    for (SceneObject* root : roots)
    {
        // Entries that could not be built arrive as null.
        if (root != nullptr)
        {
            pending.emplace_back(root);
        }
    }
    // In a nested build the roots stay in the list. If a prefab is instantiated while a scene is
    // being built, this call returns here and the scene's own Finish wakes the prefab too.
    if (manager.IsConstructing())
    {
        return;
    }
    // Waking can start further builds that add to the shared list, so the loop runs over a list of
    // its own. The clear puts the moved-from vector into a known state.
    auto toAwake = std::move(pending);
    pending.clear();
    for (auto& ref : toAwake)
    {
        // Waking an earlier object may have destroyed this one.
        if (SceneObject* o = ref.Get())
        {
            o->RefreshActivityTree();
        }
    }
}

SceneObject* Prefab::Instantiate(const Json& tree, Transform* parent, const std::string& context)
{
    BuildContext ctx;
    ctx.File = context;
    SceneObject* root = nullptr;
    // Captures the variable and not its value, since root is null until BuildNode returns. Paths
    // resolved in Finish see the finished root; an empty path names the root itself.
    ctx.ResolveFromRoot = [&root](std::string_view p) -> SceneObject* {
        if (root == nullptr)
        {
            return nullptr;
        }
        return p.empty() ? root : root->Find(p);
    };
    SceneManager::Instance().BeginConstruction();
    root = BuildNode(tree, parent, nullptr, ctx);
    Finish(ctx, {root});
    return root;
}

void Prefab::InstantiateScene(const Json& sceneFile, Scene& scene, const std::string& context)
{
    BuildContext ctx;
    ctx.File = context;
    ctx.ResolveFromRoot = [&scene](std::string_view p) { return scene.Find(p); };
    std::vector<SceneObject*> roots;
    SceneManager::Instance().BeginConstruction();
    auto it = sceneFile.is_object() ? sceneFile.find("objects") : sceneFile.end();
    // A malformed file still reaches Finish below, which closes the construction opened above.
    if (!sceneFile.is_object() || it == sceneFile.end() || !it->is_array())
    {
        Log::Error(context + ": a scene file needs an 'objects' list; the scene is empty");
    }
    else
    {
        for (const auto& tree : *it)
        {
            roots.push_back(BuildNode(tree, nullptr, &scene, ctx));
        }
    }
    Finish(ctx, roots);
}

SceneObject* Prefab::InstantiateText(const std::string& text, Transform* parent, const std::string& context)
{
    if (auto fault = orbis::Json::FindUnreadable(text))
    {
        Log::Error(context + ": not readable (" + *fault + "); nothing instantiated");
        return nullptr;
    }
    // The last argument turns exceptions off, so bad text comes back as a discarded value. Both
    // failures return before a construction is opened.
    Json tree = Json::parse(text, nullptr, false);
    if (tree.is_discarded())
    {
        Log::Error(context + ": not valid JSON; nothing instantiated");
        return nullptr;
    }
    return Instantiate(tree, parent, context);
}

// The copy is rebuilt from the kept node, so run-time changes to component fields or children are
// not carried over. Only the root's active flag, layer and placement are taken from the live
// original.
SceneObject* Prefab::Clone(const SceneObject& original, Transform* parent)
{
    if (!original.m_Source)
    {
        return CloneWithoutSource(original, parent);
    }
    BuildContext ctx;
    ctx.File = original.m_Source->Context;
    Scene* scene = original.GetScene();
    SceneObject* root = nullptr;
    // Paths from the file root still name objects of the original file (outside the template).
    ctx.ResolveFromRoot = [scene](std::string_view p) -> SceneObject* {
        return scene != nullptr ? scene->Find(p) : nullptr;
    };
    SceneManager::Instance().BeginConstruction();
    root = BuildNode(original.m_Source->Node, parent, nullptr, ctx);
    // Applied before Finish, because waking reads the activity: a template switched off since
    // loading gives a clone that starts inactive.
    if (root != nullptr)
    {
        // The template's current state, not only its file state.
        root->m_ActiveSelf = original.m_ActiveSelf;
        root->m_Layer = original.m_Layer;
        Transform& t = root->GetTransform();
        const Transform& o = original.GetTransform();
        t.SetLocalPosition(o.GetLocalPosition());
        t.SetLocalRotation(o.GetLocalRotation());
        t.SetLocalScale(o.GetLocalScale());
    }
    Finish(ctx, {root});
    return root;
}

// Components and the tag are not copied. The recursion calls this method directly, so even a child
// that has a source is copied this way.
SceneObject* Prefab::CloneWithoutSource(const SceneObject& original, Transform* parent)
{
    Log::Warning("Clone: '" + original.GetName() +
                 "' was not built from a file; only its objects and placement are copied");
    SceneManager::Instance().BeginConstruction();
    SceneObject& copy = SceneObject::Create(original.GetName(), parent);
    copy.m_ActiveSelf = original.m_ActiveSelf;
    copy.m_Layer = original.m_Layer;
    const Transform& o = original.GetTransform();
    copy.GetTransform().SetLocalPosition(o.GetLocalPosition());
    copy.GetTransform().SetLocalRotation(o.GetLocalRotation());
    copy.GetTransform().SetLocalScale(o.GetLocalScale());
    for (const auto& child : original.m_Children)
    {
        // The child's own Finish only adds it to the waiting list, because the construction opened
        // for the parent is still running.
        CloneWithoutSource(*child, &copy.GetTransform());
    }
    // Nothing was deferred, so the empty context only serves to close the construction and wake
    // the copy.
    BuildContext ctx;
    Finish(ctx, {&copy});
    return &copy;
}

} // namespace orbis
