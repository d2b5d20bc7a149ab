/*
 * Builds copies of one tile object tree from a plan taken once, in the constructor. Plan flattens
 * the template into nodes with their parts, and Locate turns each reference of its Tile into a
 * pair of indices into that plan. Copy then has MakeObjects recreate the nodes in plan order into
 * m_Made, and Made reads the same index pairs against the new objects to rebind the references.
 * The plan holds raw pointers into the template, and m_Made describes just the latest copy, so the
 * order constructor, MakeObjects, Made has to be kept.
 */
#include "game/match/TileTemplateCopier.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/RectClip2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/Tile.h"

namespace vorta
{

namespace
{
// The transform comes first among an object's components; the parts follow in the template's order.
constexpr std::size_t FIRST_PART = 1;

// The cast is unchecked. It relies on being given the component at the place Locate found for the
// same field of the template, so the type matches; a null component clears the reference.
template <class T> void Bind(orbis::Ref<T>& to, orbis::Component* made)
{
    to.Reset(static_cast<T*>(made));
}
} // namespace

TileTemplateCopier::TileTemplateCopier(const orbis::SceneObject& tileTemplate)
    : m_Template(const_cast<orbis::SceneObject*>(&tileTemplate))
{
    const Tile* tile = tileTemplate.GetComponent<Tile>();
    // Without a Tile on the template there is nothing to bind, so the plan is not even tried and
    // Copy will clone.
    m_Structural = tile != nullptr && Plan(tileTemplate, -1);
    if (!m_Structural)
    {
        // Plan stops at the first unknown component and leaves the nodes gathered so far, so the
        // half plan is dropped. The targets stay at -1.
        m_Nodes.clear();
        return;
    }
    m_Tile = Locate(tile);
    m_Collider = Locate(tile->Collider.Get());
    m_MainBoard = Locate(tile->MainBoard.Get());
    m_MainBoardIconSortingGroup = Locate(tile->MainBoardIconSortingGroup.Get());
    m_MainBoardIconRoot = Locate(tile->MainBoardIconRoot.Get());
    m_MainBoardIcon = Locate(tile->MainBoardIcon.Get());
    m_MainBoardMask = Locate(tile->MainBoardMask.Get());
    m_Made.reserve(m_Nodes.size());
}

// Goes depth first, so a parent precedes its children: a root with children A and B, where A holds
// C, gives root (-1), A (0), C (1), B (0), the numbers being parent indices.
bool TileTemplateCopier::Plan(const orbis::SceneObject& object, int parent)
{
    const int index = static_cast<int>(m_Nodes.size());
    m_Nodes.push_back(Node{&object, parent, {}});
    std::vector<Part> parts;
    const auto& components = object.GetAllComponents();
    for (std::size_t k = FIRST_PART; k < components.size(); ++k)
    {
        const orbis::Component* c = components[k].get();
        if (dynamic_cast<const Tile*>(c) != nullptr)
        {
            parts.push_back({PartKind::Tile, c});
        }
        else if (dynamic_cast<const orbis::SpriteRenderer*>(c) != nullptr)
        {
            parts.push_back({PartKind::Sprite, c});
        }
        else if (dynamic_cast<const orbis::SortingGroup*>(c) != nullptr)
        {
            parts.push_back({PartKind::SortingGroup, c});
        }
        else if (dynamic_cast<const orbis::RectClip2D*>(c) != nullptr)
        {
            parts.push_back({PartKind::Clip, c});
        }
        else if (dynamic_cast<const orbis::BoxCollider2D*>(c) != nullptr)
        {
            parts.push_back({PartKind::Collider, c});
        }
        else
        {
            return false;
        }
    }
    m_Nodes[static_cast<std::size_t>(index)].Parts = std::move(parts);
    for (const auto& child : object.GetChildren())
    {
        if (!Plan(*child, index))
        {
            return false;
        }
    }
    return true;
}

// An absent component and one outside the template both give {-1, -1}, which Made turns into
// nullptr. A transform is found through its object and gets Part -1, because Parts does not list
// it.
TileTemplateCopier::Target TileTemplateCopier::Locate(const orbis::Component* component) const
{
    if (component == nullptr)
    {
        return {};
    }
    for (std::size_t n = 0; n < m_Nodes.size(); ++n)
    {
        const Node& node = m_Nodes[n];
        if (component == &node.Source->GetTransform())
        {
            return {static_cast<int>(n), -1};
        }
        for (std::size_t p = 0; p < node.Parts.size(); ++p)
        {
            if (node.Parts[p].Source == component)
            {
                return {static_cast<int>(n), static_cast<int>(p)};
            }
        }
    }
    return {};
}

// Works once MakeObjects has filled m_Made for the current copy. Target {2, 0} means the third
// object's component at place 1, as place 0 is its transform; {2, -1} means that transform.
orbis::Component* TileTemplateCopier::Made(const Target& target) const
{
    if (target.Node < 0)
    {
        return nullptr;
    }
    orbis::SceneObject* object = m_Made[static_cast<std::size_t>(target.Node)];
    if (target.Part < 0)
    {
        return &object->GetTransform();
    }
    return object->GetAllComponents()[FIRST_PART + static_cast<std::size_t>(target.Part)].get();
}

orbis::SceneObject* TileTemplateCopier::Copy(orbis::Transform* parent)
{
    const orbis::SceneObject* templ = m_Template.Get();
    if (templ == nullptr)
    {
        return nullptr;
    }
    if (!m_Structural)
    {
        orbis::SceneObject* copy = orbis::Prefab::Clone(*templ, parent);
        if (copy != nullptr)
        {
            // The clone is made inactive too, so both paths hand over a copy in the same state.
            copy->SetActive(false);
        }
        return copy;
    }
    // The objects must exist before the first Bind, since a reference may point to any node of the
    // plan. A reference added to Tile needs its own target in the constructor and its own Bind
    // here.
    MakeObjects(parent);
    orbis::SceneObject& root = *m_Made.front();
    Tile* tile = static_cast<Tile*>(Made(m_Tile));
    Bind(tile->Collider, Made(m_Collider));
    Bind(tile->MainBoard, Made(m_MainBoard));
    Bind(tile->MainBoardIconSortingGroup, Made(m_MainBoardIconSortingGroup));
    Bind(tile->MainBoardIconRoot, Made(m_MainBoardIconRoot));
    Bind(tile->MainBoardIcon, Made(m_MainBoardIcon));
    Bind(tile->MainBoardMask, Made(m_MainBoardMask));
    return &root;
}

void TileTemplateCopier::MakeObjects(orbis::Transform* parent)
{
    m_Made.clear();
    for (const Node& node : m_Nodes)
    {
        const orbis::SceneObject& from = *node.Source;
        const bool isRoot = node.Parent < 0;
        // Plan order ensures that the parent's new object is already in m_Made.
        orbis::Transform* under =
            isRoot ? parent : &m_Made[static_cast<std::size_t>(node.Parent)]->GetTransform();
        orbis::SceneObject& to = orbis::SceneObject::Create(from.GetName(), under);
        to.ReserveChildren(from.GetChildren().size());
        // The root is made inactive at once, so nothing below it wakes before the copy is complete.
        to.SetActive(!isRoot && from.IsActiveSelf());
        to.SetLayer(from.GetLayer());
        if (!from.GetTag().empty())
        {
            to.SetTag(from.GetTag());
        }
        const orbis::Transform& ft = from.GetTransform();
        orbis::Transform& tt = to.GetTransform();
        tt.SetLocalPosition(ft.GetLocalPosition());
        tt.SetLocalRotation(ft.GetLocalRotation());
        tt.SetLocalScale(ft.GetLocalScale());
        m_Made.push_back(&to);

        // One component is added per part, in plan order, so part p ends up at place p + 1, where
        // Made looks for it.
        for (const Part& part : node.Parts)
        {
            orbis::Component* made = nullptr;
            switch (part.Kind)
            {
            case PartKind::Sprite:
            {
                const auto& sprite = static_cast<const orbis::SpriteRenderer&>(*part.Source);
                auto& r = to.AddComponent<orbis::SpriteRenderer>();
                r.SetSprite(sprite.GetSprite());
                r.SetDrawMode(sprite.GetDrawMode());
                r.SetSize(sprite.GetSize());
                r.SetColor(sprite.GetColor());
                r.SetFlipX(sprite.GetFlipX());
                r.SetFlipY(sprite.GetFlipY());
                if (sprite.GetSortingLayerName() != r.GetSortingLayerName())
                {
                    r.SetSortingLayerName(sprite.GetSortingLayerName());
                }
                r.SetSortingOrder(sprite.GetSortingOrder());
                made = &r;
                break;
            }
            case PartKind::SortingGroup:
            {
                const auto& group = static_cast<const orbis::SortingGroup&>(*part.Source);
                auto& g = to.AddComponent<orbis::SortingGroup>();
                if (group.GetSortingLayerName() != g.GetSortingLayerName())
                {
                    g.SetSortingLayerName(group.GetSortingLayerName());
                }
                g.SetSortingOrder(group.GetSortingOrder());
                made = &g;
                break;
            }
            case PartKind::Clip:
            {
                const auto& clip = static_cast<const orbis::RectClip2D&>(*part.Source);
                auto& k = to.AddComponent<orbis::RectClip2D>();
                k.SetSize(clip.GetSize());
                k.SetOffset(clip.GetOffset());
                made = &k;
                break;
            }
            case PartKind::Collider:
            {
                const auto& collider = static_cast<const orbis::BoxCollider2D&>(*part.Source);
                auto& b = to.AddComponent<orbis::BoxCollider2D>();
                b.SetSize(collider.GetSize());
                b.SetOffset(collider.GetOffset());
                made = &b;
                break;
            }
            case PartKind::Tile:
                made = &to.AddComponent<Tile>();
                break;
            }
            // Each kind must have set made by now, so a new PartKind needs a case here as well as
            // a test in Plan.
            made->SetEnabled(part.Source->IsEnabled());
        }
    }
}

} // namespace vorta
