/*
 * Replaces the loaded scenes with one built from a JSON file, and destroys queued objects and
 * components in one deferred pass. A load goes from build index to name to file text, then through
 * SwitchTo, which unloads, builds and tells the listeners. LoadScene does this in one call;
 * LoadSceneAsync leaves it to later calls of RunPendingLoad. SetScenesFolder has to run first,
 * because the build list it reads supplies the names. Kept objects live in a separate scene that
 * SwitchTo does not unload.
 */
#include "engine/core/SceneManager.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"

namespace orbis
{

namespace
{
SceneManager* g_Current = nullptr;
// Progress reported once the scene file has been read, before the scene is built.
constexpr float PROGRESS_FILE_READ = 0.9f;
} // namespace

SceneManager::SceneManager() : m_DontDestroy(std::make_unique<Scene>("DontDestroyOnLoad", -1))
{
    // The newest manager is the current one (an engine's replaces the stand-alone fallback).
    m_Previous = g_Current;
    g_Current = this;
}

SceneManager::~SceneManager()
{
    // Unloading comes before the pointer is handed back, so destroy calls that go through
    // Instance() still reach this manager if it is the current one.
    UnloadAll();
    if (g_Current == this)
    {
        g_Current = m_Previous;
    }
}

// The fallback's constructor sets g_Current, which is why the return below can dereference it. It
// is built once, on the first call that finds no manager.
SceneManager& SceneManager::Instance()
{
    if (g_Current == nullptr)
    {
        // No engine: a scene manager for code that runs without one (plain unit tests).
        static SceneManager fallback;
    }
    return *g_Current;
}

void SceneManager::SetScenesFolder(std::string folder)
{
    m_Folder = std::move(folder);
    // Cleared before reading, so a missing or malformed list leaves no names from the previous
    // folder.
    m_BuildList.clear();
    std::ifstream in(m_Folder + "/BuildList.json");
    if (!in)
    {
        Log::Error("Scene build list '" + m_Folder + "/BuildList.json' is missing; no scene can be loaded by index");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto list = nlohmann::json::parse(text.str(), nullptr, false);
    if (list.is_discarded() || !list.is_array())
    {
        Log::Error("Scene build list '" + m_Folder + "/BuildList.json' is not a JSON list of scene names");
        return;
    }
    for (const auto& item : list)
    {
        // An entry that is not a string still takes its place, so later indices do not shift: in
        // ["A", 5, "B"], "B" stays at index 2 and loading index 1 fails for lack of a name.
        m_BuildList.push_back(item.is_string() ? item.get<std::string>() : std::string());
    }
}

std::string SceneManager::GetSceneName(int buildIndex) const
{
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_BuildList.size()))
    {
        return {};
    }
    return m_BuildList[static_cast<std::size_t>(buildIndex)];
}

// An empty file also returns an empty string, so callers must judge success by ok and not by the
// text.
std::string SceneManager::ReadSceneText(int buildIndex, bool& ok) const
{
    ok = false;
    std::string name = GetSceneName(buildIndex);
    if (name.empty())
    {
        Log::Error("No scene with build index " + std::to_string(buildIndex));
        return {};
    }
    std::string path = m_Folder + "/" + name + ".scene.json";
    std::ifstream in(path);
    if (!in)
    {
        Log::Error("Scene file '" + path + "' cannot be read");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    ok = true;
    return text.str();
}

void SceneManager::UnloadScene(Scene& scene)
{
    // Give every object its disable and destroy calls before anything is freed.
    for (std::size_t i = 0; i < scene.m_Roots.size(); ++i)
    {
        // The size is read anew at each step, so roots that a destroy call adds to this scene are
        // visited as well.
        scene.m_Roots[i]->RunDestroyTree();
    }
    scene.m_Roots.clear();
    scene.m_Loaded = false;
}

void SceneManager::SwitchTo(int buildIndex, const std::string& text)
{
    // The old scenes leave m_Scenes before they are unloaded, so lookups made from their destroy
    // calls no longer find them.
    auto old = std::move(m_Scenes);
    m_Scenes.clear();
    m_Active = nullptr;
    for (auto& s : old)
    {
        UnloadScene(*s);
    }
    old.clear();
    // Built in place, so components that look for the active scene while waking find this one.
    m_Scenes.push_back(std::make_unique<Scene>(GetSceneName(buildIndex), buildIndex));
    Scene* raw = m_Scenes.back().get();
    m_Active = raw;
    // Parsing with exceptions off yields a discarded value on bad input. Text that FindUnreadable
    // reports gets the same value, so both cases end in the one error branch.
    auto tree = Json::FindUnreadable(text) ? nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded)
                                           : nlohmann::ordered_json::parse(text, nullptr, false);
    if (tree.is_discarded())
    {
        Log::Error("Scene file '" + raw->GetName() + ".scene.json' is not valid JSON; the scene is empty");
    }
    else
    {
        Prefab::InstantiateScene(tree, *raw, raw->GetName() + ".scene.json");
    }
    // Iterates over a copy, since a listener may add or remove listeners. One removed during this
    // pass is still called in it, and one added waits for the next load.
    auto listeners = m_Listeners;
    for (auto& [id, fn] : listeners)
    {
        // The scene may have been replaced by a listener's own load; tell only what is loaded.
        if (m_Active == raw)
        {
            fn(*raw, LoadSceneMode::Single);
        }
    }
}

bool SceneManager::LoadScene(int buildIndex)
{
    bool ok = false;
    // The file is read before anything is unloaded, so a bad index or unreadable file leaves the
    // current scenes in place.
    std::string text = ReadSceneText(buildIndex, ok);
    if (!ok)
    {
        return false;
    }
    SwitchTo(buildIndex, text);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex)
{
    auto op = std::make_shared<AsyncOperation>();
    if (m_Pending)
    {
        // A newer request replaces the pending one; the older operation reports failure.
        m_Pending->Operation->m_Done = true;
        m_Pending->Operation->m_Failed = true;
    }
    m_Pending = std::make_unique<PendingLoad>();
    m_Pending->BuildIndex = buildIndex;
    m_Pending->Operation = op;
    return op;
}

// Takes one step per call. Stage 0 reads the text and sets progress to 0.9; the next call, at
// stage 1, switches scenes. A load therefore needs two calls to complete, while a failed read ends
// it in the first.
void SceneManager::RunPendingLoad()
{
    if (!m_Pending)
    {
        return;
    }
    PendingLoad& load = *m_Pending;
    if (load.Stage == 0)
    {
        bool ok = false;
        load.Text = ReadSceneText(load.BuildIndex, ok);
        if (!ok)
        {
            load.Operation->m_Done = true;
            load.Operation->m_Failed = true;
            // This frees what load refers to, so the operation has to be marked beforehand and
            // load must not be used afterwards.
            m_Pending.reset();
            return;
        }
        load.Operation->m_Progress = PROGRESS_FILE_READ;
        load.Stage = 1;
        return;
    }
    // Taken out of m_Pending before the switch, so a LoadSceneAsync call made by a listener starts
    // a fresh request and does not mark this one failed.
    auto pending = std::move(m_Pending);
    // Marked done before the listeners run, so a routine polling it sees the scene loaded.
    pending->Operation->m_Progress = 1.0f;
    pending->Operation->m_Done = true;
    SwitchTo(pending->BuildIndex, pending->Text);
}

Scene& SceneManager::CreateScene(std::string name)
{
    m_Scenes.push_back(std::make_unique<Scene>(std::move(name), -1));
    m_Active = m_Scenes.back().get();
    return *m_Active;
}

std::vector<Scene*> SceneManager::GetLoadedScenes() const
{
    std::vector<Scene*> out;
    for (const auto& s : m_Scenes)
    {
        out.push_back(s.get());
    }
    out.push_back(m_DontDestroy.get());
    return out;
}

void SceneManager::DontDestroyOnLoad(SceneObject& object)
{
    SceneObject* root = &object;
    while (root->GetParent() != nullptr)
    {
        root = root->GetParent();
    }
    Scene* from = root->m_Scene;
    if (from == m_DontDestroy.get())
    {
        return;
    }
    if (from != nullptr)
    {
        auto& roots = from->m_Roots;
        for (auto it = roots.begin(); it != roots.end(); ++it)
        {
            if (it->get() == root)
            {
                m_DontDestroy->m_Roots.push_back(std::move(*it));
                // The erase invalidates the iterator, so the loop has to stop here.
                roots.erase(it);
                SceneObject::NoteStructureChange();
                break;
            }
        }
    }
    // The whole tree must name its new scene: RunDeferredDestruction looks for a root in the list
    // of its m_Scene, and Create gives a new child its parent's scene.
    root->ForEachInTree([this](SceneObject& o) { o.m_Scene = m_DontDestroy.get(); });
}

int SceneManager::AddSceneLoadedListener(LoadedListener listener)
{
    int id = m_NextListenerId++;
    m_Listeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id)
{
    std::erase_if(m_Listeners, [id](const auto& entry) { return entry.first == id; });
}

SceneObject* SceneManager::FindObject(std::string_view path) const
{
    for (Scene* scene : GetLoadedScenes())
    {
        if (SceneObject* found = scene->Find(path))
        {
            return found;
        }
    }
    return nullptr;
}

void SceneManager::QueueDestroy(SceneObject& object)
{
    if (object.m_DestroyRequested)
    {
        return;
    }
    // Set at once although the object lives on until RunDeferredDestruction: path lookups skip it
    // from now on, and a second request returns early above.
    object.m_DestroyRequested = true;
    SceneObject::NoteStructureChange();
    m_DestroyObjects.emplace_back(&object);
}

void SceneManager::QueueDestroy(Component& component)
{
    if (component.m_DestroyRequested)
    {
        return;
    }
    component.m_DestroyRequested = true;
    SceneObject::NoteStructureChange();
    m_DestroyComponents.emplace_back(&component);
}

void SceneManager::RunDeferredDestruction()
{
    // OnDestroy may queue more; keep going until nothing is left.
    // The queues trade places with lists kept from frame to frame, so neither has to grow anew each time a
    // board's worth of objects goes.
    while (!m_DestroyComponents.empty() || !m_DestroyObjects.empty())
    {
        std::vector<Ref<Component>>& components = m_DestroyingComponents;
        // Requests made while this list is worked off land in the other, now empty queue. They
        // cannot disturb the loop and are handled in the next round.
        components.swap(m_DestroyComponents);
        for (auto& ref : components)
        {
            if (Component* c = ref.Get())
            {
                c->GetSceneObject().RemoveComponentNow(*c);
            }
        }
        components.clear();
        std::vector<Ref<SceneObject>>& objects = m_DestroyingObjects;
        objects.swap(m_DestroyObjects);
        for (auto& ref : objects)
        {
            SceneObject* o = ref.Get();
            // If a parent and its child were both queued and the parent came first, the child has
            // gone with it and its reference reads as none.
            if (o == nullptr)
            {
                continue;
            }
            o->RunDestroyTree();
            if (SceneObject* parent = o->GetParent())
            {
                // Ownership ends with this block, which frees the object and its subtree.
                auto owned = parent->TakeChild(*o);
            }
            else if (Scene* scene = o->m_Scene)
            {
                std::erase_if(scene->m_Roots, [o](const std::unique_ptr<SceneObject>& r) { return r.get() == o; });
            }
        }
        objects.clear();
    }
}

void SceneManager::UnloadAll()
{
    m_Pending.reset();
    auto old = std::move(m_Scenes);
    m_Scenes.clear();
    m_Active = nullptr;
    for (auto& s : old)
    {
        UnloadScene(*s);
    }
    if (m_DontDestroy)
    {
        UnloadScene(*m_DontDestroy);
        m_DontDestroy->m_Loaded = true;
    }
    // Cleared last, because the destroy calls run above may still have queued something.
    m_DestroyObjects.clear();
    m_DestroyComponents.clear();
}

} // namespace orbis
