// A loaded scene: a named list of root scene objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orbis
{

class SceneObject;

// A scene owns its root objects. Scenes are made and unloaded by the SceneManager.
class Scene final
{
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return m_Name; }
    // Build index of the scene file (-1 for scenes made in code and for the kept-objects scene).
    int GetBuildIndex() const { return m_BuildIndex; }
    const std::vector<std::unique_ptr<SceneObject>>& GetRootObjects() const { return m_Roots; }
    // A root object by name, or an object by a path of names from the roots ("Canvas/Panel").
    SceneObject* Find(std::string_view path) const;
    bool IsLoaded() const { return m_Loaded; }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Transform;
    friend class Prefab;

    std::string m_Name;
    int m_BuildIndex;
    bool m_Loaded = true;
    std::vector<std::unique_ptr<SceneObject>> m_Roots;
};

} // namespace orbis
