// Makes tile objects from the board's tile template fast enough for the largest board.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace orbis
{
class Component;
class SceneObject;
class Transform;
} // namespace orbis

namespace vorta
{

// A structural copy of the tile template: its objects (names, activity, layers, placement) and the
// components a tile is made of (Tile, SpriteRenderer, SortingGroup, RectClip2D, BoxCollider2D), with the
// tile's references bound to the copy's own objects. A general template copy (Prefab::Clone) rebuilds
// every object from its file data, which costs several times the board's building budget for 300
// tiles; this copier does the same work for the known components only. A template holding any other
// component is copied with Prefab::Clone instead.
class TileTemplateCopier final
{
public:
    // Looks the template over once; the template must outlive the copier.
    explicit TileTemplateCopier(const orbis::SceneObject& tileTemplate);

    // Every component of the template is one the copier knows.
    bool IsStructuralCopy() const { return m_Structural; }
    // A new copy under parent, inactive (the caller activates it once it is set up), or nullptr.
    orbis::SceneObject* Copy(orbis::Transform* parent) const;

private:
    // A template component and its copy.
    using Pairs = std::vector<std::pair<const orbis::Component*, orbis::Component*>>;

    static bool AllKnown(const orbis::SceneObject& object);
    static orbis::SceneObject& CopyTree(const orbis::SceneObject& from, orbis::Transform* parent, bool isRoot,
                                        Pairs& pairs);
    static void BindTile(const orbis::SceneObject& from, orbis::SceneObject& to, const Pairs& pairs);

    orbis::Ref<orbis::SceneObject> m_Template;
    bool m_Structural = false;
};

} // namespace vorta
