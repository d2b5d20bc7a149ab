/*
 * Holds a scene's root objects and resolves slash-separated paths by matching the first name
 * against the roots and handing the remainder to SceneObject::Find.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace orbis
{

Scene::Scene(std::string name, int buildIndex) : m_Name(std::move(name)), m_BuildIndex(buildIndex) {}

Scene::~Scene() { m_Roots.clear(); }

SceneObject* Scene::Find(std::string_view path) const
{
    while (!path.empty() && path.front() == '/')
    {
        path.remove_prefix(1);
    }
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& root : m_Roots)
    {
        if (root->GetName() == rootName && !root->IsDestroyRequested())
        {
            if (rest.empty())
            {
                return root.get();
            }
            // A root that lacks the rest of the path does not end the search; a later root of the
            // same name may match.
            if (SceneObject* found = root->Find(rest))
            {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace orbis
