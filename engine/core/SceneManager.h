// Loads scenes by build index in single mode, keeps objects across loads, and finds components.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace orbis
{

class Scene;
class SceneObject;
class Component;

// How a scene load treats the scenes already loaded.
enum class LoadSceneMode
{
    Single,
    Additive,
};

// Progress of an asynchronous scene load, polled by routines.
class AsyncOperation final
{
public:
    // 0 when requested, rising towards 1; 1 once the scene is loaded.
    float Progress() const { return m_Progress; }
    bool IsDone() const { return m_Done; }
    // True when the load failed (unknown build index, unreadable file); IsDone is then true too.
    bool Failed() const { return m_Failed; }

private:
    friend class SceneManager;
    float m_Progress = 0.0f;
    bool m_Done = false;
    bool m_Failed = false;
};

// Owns every loaded scene, the scene of objects kept across loads, and the pending load.
class SceneManager final
{
public:
    using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;

    SceneManager();
    ~SceneManager();

    // The scene manager of the running engine.
    static SceneManager& Instance();

    // Folder holding "<Name>.scene.json" files and "BuildList.json" (the scene names by build index).
    void SetScenesFolder(std::string folder);
    const std::vector<std::string>& GetBuildList() const { return m_BuildList; }
    // Name of the scene with this build index, or empty.
    std::string GetSceneName(int buildIndex) const;

    // Loads at once, replacing every loaded scene (used to boot the first scene).
    bool LoadScene(int buildIndex);
    // Starts a single-mode load; it completes over the next frames at the end of each frame.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Makes an empty scene in code and makes it active (tests, tools).
    Scene& CreateScene(std::string name);

    Scene* GetActiveScene() const { return m_Active; }
    // Every loaded scene, the kept-objects scene last.
    std::vector<Scene*> GetLoadedScenes() const;
    Scene& GetDontDestroyScene() { return *m_DontDestroy; }

    // Keeps a root object (or the root above it) alive across scene loads.
    void DontDestroyOnLoad(SceneObject& object);

    // Called for every finished load; returns an id for RemoveSceneLoadedListener.
    int AddSceneLoadedListener(LoadedListener listener);
    void RemoveSceneLoadedListener(int id);

    // The first component of type T in all loaded scenes, roots in order, depth first.
    template <class T>
    T* FindFirstComponent(bool includeInactive = false) const;
    // An object by path "Root/Child" searched in every loaded scene.
    SceneObject* FindObject(std::string_view path) const;

    // Queues an object or component for destruction at the end of the frame.
    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);
    // Destroys what was queued (engine, end of frame).
    void RunDeferredDestruction();
    // Advances a pending load (engine, last step of the frame).
    void RunPendingLoad();
    // True while a load is pending.
    bool IsLoading() const { return m_Pending != nullptr; }

    // Unloads every scene including the kept objects (engine shutdown).
    void UnloadAll();

    // True while files are being instantiated (components are awoken afterwards).
    bool IsConstructing() const { return m_ConstructionDepth > 0; }
    void BeginConstruction() { ++m_ConstructionDepth; }
    void EndConstruction() { --m_ConstructionDepth; }

private:
    struct PendingLoad
    {
        int BuildIndex = -1;
        int Stage = 0;
        std::shared_ptr<AsyncOperation> Operation;
        std::string Text;
    };

    // Unloads the loaded scenes, then builds the scene of this build index from text and makes it
    // active; tells the loaded listeners.
    void SwitchTo(int buildIndex, const std::string& text);
    void UnloadScene(Scene& scene);
    std::string ReadSceneText(int buildIndex, bool& ok) const;

    std::string m_Folder;
    std::vector<std::string> m_BuildList;
    std::vector<std::unique_ptr<Scene>> m_Scenes;
    std::unique_ptr<Scene> m_DontDestroy;
    Scene* m_Active = nullptr;
    std::unique_ptr<PendingLoad> m_Pending;
    std::vector<Ref<SceneObject>> m_DestroyObjects;
    std::vector<Ref<Component>> m_DestroyComponents;
    // The queues being worked off by RunDeferredDestruction (kept for their room).
    std::vector<Ref<SceneObject>> m_DestroyingObjects;
    std::vector<Ref<Component>> m_DestroyingComponents;
    std::vector<std::pair<int, LoadedListener>> m_Listeners;
    int m_NextListenerId = 1;
    int m_ConstructionDepth = 0;
    SceneManager* m_Previous = nullptr;
};

} // namespace orbis

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace orbis
{
template <class T>
T* SceneManager::FindFirstComponent(bool includeInactive) const
{
    for (Scene* scene : GetLoadedScenes())
    {
        for (const auto& root : scene->GetRootObjects())
        {
            if (root->IsDestroyRequested())
            {
                continue;
            }
            if (T* found = root->template GetComponentInChildren<T>(includeInactive))
            {
                return found;
            }
        }
    }
    return nullptr;
}
} // namespace orbis
