/*
 * Keeps a prefab's JSON tree and passes it to Prefab::Instantiate with a label made of bundle
 * path, colon and name.
 */
#include "engine/assets/PrefabAsset.h"

#include "engine/core/Prefab.h"

namespace orbis
{

PrefabAsset::PrefabAsset(std::string name, std::string bundlePath, Json tree)
    : m_Name(std::move(name)), m_BundlePath(std::move(bundlePath)), m_Tree(std::move(tree))
{
}

SceneObject* PrefabAsset::Instantiate(Transform* parent) const
{
    return Prefab::Instantiate(m_Tree, parent, m_BundlePath + ":" + m_Name);
}

} // namespace orbis
