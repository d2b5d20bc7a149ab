// A prefab loaded from a bundle: the template's JSON tree, instantiated as often as it is needed.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace orbis
{

class SceneObject;
class Transform;

// A loaded template object. It is data, not a scene object: Instantiate builds a new object tree
// from it through the component registry (see Prefab).
class PrefabAsset final
{
public:
    using Json = nlohmann::ordered_json;

    PrefabAsset(std::string name, std::string bundlePath, Json tree);

    // The prefab's name as its file gives it ("WinPanel" for "WinPanel.prefab.json").
    const std::string& GetName() const { return m_Name; }
    // The bundle file it came from.
    const std::string& GetBundlePath() const { return m_BundlePath; }
    const Json& GetTree() const { return m_Tree; }

    // Builds a new instance under parent (nullptr: a root of the active scene).
    SceneObject* Instantiate(Transform* parent = nullptr) const;

private:
    std::string m_Name;
    std::string m_BundlePath;
    Json m_Tree;
};

} // namespace orbis
