#include "engine/render/DrawCollector.h"

#include <optional>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/RectClip2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"

namespace orbis
{

namespace
{
struct Walk
{
    const Camera& View;
    DrawQueue& Queue;
    Rect Visible;
    std::vector<Rect> Clips;

    void Visit(const SceneObject& object)
    {
        if (!object.IsActiveSelf() || object.IsDestroyRequested())
        {
            return;
        }
        bool group = false;
        bool clip = false;
        const bool sees = View.SeesLayer(object.GetLayer());
        const auto& components = object.GetAllComponents();
        // Most objects hold no group, clip or renderer: their components are not looked at.
        if (object.HoldsKind(COMPONENT_KIND_SORTING_GROUP | COMPONENT_KIND_RECT_CLIP))
        {
            for (const auto& c : components)
            {
                if (!c->IsEnabled() || c->IsDestroyRequested())
                {
                    continue;
                }
                if (c->IsKind(COMPONENT_KIND_SORTING_GROUP) && !group)
                {
                    const auto* g = static_cast<const SortingGroup*>(c.get());
                    Queue.BeginGroup(g->GetSortingLayerId(), g->GetSortingOrder(),
                                     object.GetTransform().GetPosition().z, &object);
                    group = true;
                }
                else if (c->IsKind(COMPONENT_KIND_RECT_CLIP) && !clip)
                {
                    Rect rect = static_cast<const RectClip2D*>(c.get())->GetWorldRect();
                    if (!Clips.empty())
                    {
                        rect = Rect::Intersect(rect, Clips.back());
                    }
                    Clips.push_back(rect);
                    clip = true;
                }
            }
        }
        if (sees && object.HoldsKind(COMPONENT_KIND_RENDERER))
        {
            for (const auto& c : components)
            {
                if (!c->IsKind(COMPONENT_KIND_RENDERER) || !c->IsEnabled() || c->IsDestroyRequested())
                {
                    continue;
                }
                auto* renderer = static_cast<Renderer*>(c.get());
                if (!Clips.empty() && (Clips.back().width <= 0.0f || Clips.back().height <= 0.0f))
                {
                    continue;
                }
                // Off screen, or wholly outside its clip (the reel pictures waiting below a tile face).
                Rect bounds;
                if (renderer->GetWorldBounds(bounds) &&
                    (!bounds.Overlaps(Visible) || (!Clips.empty() && !bounds.Overlaps(Clips.back()))))
                {
                    continue;
                }
                DrawItem item;
                item.Target = renderer;
                item.SortingLayerId = renderer->GetSortingLayerId();
                item.SortingOrder = renderer->GetSortingOrder();
                item.Depth = renderer->GetSortDepth();
                item.Object = &object;
                if (!Clips.empty())
                {
                    item.Clip = Clips.back();
                }
                Queue.Add(item);
            }
        }
        for (const auto& child : object.GetChildren())
        {
            Visit(*child);
        }
        if (clip)
        {
            Clips.pop_back();
        }
        if (group)
        {
            Queue.EndGroup();
        }
    }
};
} // namespace

void DrawCollector::Collect(const Camera& camera, DrawQueue& queue, const std::vector<DrawSource*>& sources)
{
    queue.Clear();
    Walk walk{camera, queue, camera.GetWorldViewRect(), {}};
    for (Scene* scene : SceneManager::Instance().GetLoadedScenes())
    {
        for (const auto& root : scene->GetRootObjects())
        {
            walk.Visit(*root);
        }
    }
    for (DrawSource* source : sources)
    {
        source->CollectCameraItems(camera, queue);
    }
}

void DrawCollector::CollectOverlay(DrawQueue& queue, const std::vector<DrawSource*>& sources)
{
    queue.Clear();
    for (DrawSource* source : sources)
    {
        source->CollectOverlayItems(queue);
    }
}

} // namespace orbis
