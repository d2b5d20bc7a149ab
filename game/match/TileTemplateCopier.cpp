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
// Component types the structural copy reproduces (the transform is the object's own).
bool IsKnown(const orbis::Component& c)
{
    return dynamic_cast<const orbis::Transform*>(&c) != nullptr || dynamic_cast<const Tile*>(&c) != nullptr ||
           dynamic_cast<const orbis::SpriteRenderer*>(&c) != nullptr ||
           dynamic_cast<const orbis::SortingGroup*>(&c) != nullptr ||
           dynamic_cast<const orbis::RectClip2D*>(&c) != nullptr ||
           dynamic_cast<const orbis::BoxCollider2D*>(&c) != nullptr;
}

template <class T>
void Rebind(orbis::Ref<T>& to, const orbis::Ref<T>& from,
            const std::vector<std::pair<const orbis::Component*, orbis::Component*>>& pairs)
{
    to.Reset();
    const T* target = from.Get();
    if (target == nullptr)
    {
        return;
    }
    for (const auto& [a, b] : pairs)
    {
        if (a == target)
        {
            to.Reset(static_cast<T*>(b));
            return;
        }
    }
}
} // namespace

TileTemplateCopier::TileTemplateCopier(const orbis::SceneObject& tileTemplate)
    : m_Template(const_cast<orbis::SceneObject*>(&tileTemplate))
{
    m_Structural = tileTemplate.GetComponent<Tile>() != nullptr && AllKnown(tileTemplate);
}

bool TileTemplateCopier::AllKnown(const orbis::SceneObject& object)
{
    for (const auto& component : object.GetAllComponents())
    {
        if (!IsKnown(*component))
        {
            return false;
        }
    }
    for (const auto& child : object.GetChildren())
    {
        if (!AllKnown(*child))
        {
            return false;
        }
    }
    return true;
}

orbis::SceneObject* TileTemplateCopier::Copy(orbis::Transform* parent) const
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
            copy->SetActive(false);
        }
        return copy;
    }
    Pairs pairs;
    pairs.reserve(16);
    orbis::SceneObject& root = CopyTree(*templ, parent, true, pairs);
    BindTile(*templ, root, pairs);
    return &root;
}

orbis::SceneObject& TileTemplateCopier::CopyTree(const orbis::SceneObject& from, orbis::Transform* parent,
                                                 bool isRoot, Pairs& pairs)
{
    orbis::SceneObject& to = orbis::SceneObject::Create(from.GetName(), parent);
    // The root is made inactive at once, so nothing below it wakes before the copy is complete.
    to.SetActive(!isRoot && from.IsActiveSelf());
    to.SetLayer(from.GetLayer());
    to.SetTag(from.GetTag());
    const orbis::Transform& ft = from.GetTransform();
    orbis::Transform& tt = to.GetTransform();
    tt.SetLocalPosition(ft.GetLocalPosition());
    tt.SetLocalRotation(ft.GetLocalRotation());
    tt.SetLocalScale(ft.GetLocalScale());
    pairs.emplace_back(&ft, &tt);

    for (const auto& component : from.GetAllComponents())
    {
        const orbis::Component* c = component.get();
        orbis::Component* made = nullptr;
        if (const auto* sprite = dynamic_cast<const orbis::SpriteRenderer*>(c))
        {
            auto& r = to.AddComponent<orbis::SpriteRenderer>();
            r.SetSprite(sprite->GetSprite());
            r.SetDrawMode(sprite->GetDrawMode());
            r.SetSize(sprite->GetSize());
            r.SetColor(sprite->GetColor());
            r.SetFlipX(sprite->GetFlipX());
            r.SetFlipY(sprite->GetFlipY());
            r.SetSortingLayerName(sprite->GetSortingLayerName());
            r.SetSortingOrder(sprite->GetSortingOrder());
            made = &r;
        }
        else if (const auto* group = dynamic_cast<const orbis::SortingGroup*>(c))
        {
            auto& g = to.AddComponent<orbis::SortingGroup>();
            g.SetSortingLayerName(group->GetSortingLayerName());
            g.SetSortingOrder(group->GetSortingOrder());
            made = &g;
        }
        else if (const auto* clip = dynamic_cast<const orbis::RectClip2D*>(c))
        {
            auto& k = to.AddComponent<orbis::RectClip2D>();
            k.SetSize(clip->GetSize());
            k.SetOffset(clip->GetOffset());
            made = &k;
        }
        else if (const auto* collider = dynamic_cast<const orbis::BoxCollider2D*>(c))
        {
            auto& b = to.AddComponent<orbis::BoxCollider2D>();
            b.SetSize(collider->GetSize());
            b.SetOffset(collider->GetOffset());
            made = &b;
        }
        else if (dynamic_cast<const Tile*>(c) != nullptr)
        {
            made = &to.AddComponent<Tile>();
        }
        if (made != nullptr)
        {
            made->SetEnabled(c->IsEnabled());
            pairs.emplace_back(c, made);
        }
    }
    for (const auto& child : from.GetChildren())
    {
        CopyTree(*child, &tt, false, pairs);
    }
    return to;
}

void TileTemplateCopier::BindTile(const orbis::SceneObject& from, orbis::SceneObject& to, const Pairs& map)
{
    const Tile* source = from.GetComponent<Tile>();
    Tile* tile = to.GetComponent<Tile>();
    if (source == nullptr || tile == nullptr)
    {
        return;
    }
    Rebind(tile->Collider, source->Collider, map);
    Rebind(tile->MainBoard, source->MainBoard, map);
    Rebind(tile->MainBoardIconSortingGroup, source->MainBoardIconSortingGroup, map);
    Rebind(tile->MainBoardIconRoot, source->MainBoardIconRoot, map);
    Rebind(tile->MainBoardIcon, source->MainBoardIcon, map);
    Rebind(tile->MainBoardMask, source->MainBoardMask, map);
}

} // namespace vorta
