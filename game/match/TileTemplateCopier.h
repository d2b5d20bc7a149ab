// Makes tile objects from the board's tile template fast enough for the largest board.
#pragma once

#include <cstdint>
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
// tiles; this copier looks the template over once, into a flat plan of its objects and parts, and then
// makes each copy from the plan without type tests or searches. A template holding any other component
// is copied with Prefab::Clone instead.
class TileTemplateCopier final
{
public:
    // Looks the template over once; the template must outlive the copier and stay unchanged while it is used.
    explicit TileTemplateCopier(const orbis::SceneObject& tileTemplate);

    // Every component of the template is one the copier knows.
    bool IsStructuralCopy() const { return m_Structural; }
    // A new copy under parent, inactive (the caller activates it once it is set up), or nullptr.
    orbis::SceneObject* Copy(orbis::Transform* parent);

private:
    // The component kinds a tile is made of, besides each object's transform.
    enum class PartKind : std::uint8_t
    {
        Tile,
        Sprite,
        SortingGroup,
        Clip,
        Collider,
    };
    struct Part
    {
        PartKind Kind;
        const orbis::Component* Source;
    };
    // One object of the template; parents come before their children.
    struct Node
    {
        const orbis::SceneObject* Source = nullptr;
        int Parent = -1;
        std::vector<Part> Parts;
    };
    // Where a reference of the template's Tile points: an object of the plan and its transform (Part -1)
    // or one of its parts.
    struct Target
    {
        int Node = -1;
        int Part = -1;
    };

    // Adds the object and its subtree to the plan; false when it holds a component the copier does not know.
    bool Plan(const orbis::SceneObject& object, int parent);
    // The plan place of a template component, or none.
    Target Locate(const orbis::Component* component) const;
    // The copy's component at a plan place, or nullptr.
    orbis::Component* Made(const Target& target) const;
    // Makes the objects and parts of the plan under parent into m_Made, by plan place (the root first).
    void MakeObjects(orbis::Transform* parent);

    orbis::Ref<orbis::SceneObject> m_Template;
    bool m_Structural = false;
    std::vector<Node> m_Nodes;
    // The template's Tile and the parts its references name.
    Target m_Tile;
    Target m_Collider;
    Target m_MainBoard;
    Target m_MainBoardIconSortingGroup;
    Target m_MainBoardIconRoot;
    Target m_MainBoardIcon;
    Target m_MainBoardMask;
    // The objects of the copy being made, by plan place.
    std::vector<orbis::SceneObject*> m_Made;
};

} // namespace vorta
