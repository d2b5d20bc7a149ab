#include "engine/render/DrawCollector.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Prefetch.h"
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
// One step of a camera's walk as it was found: what to open, close or draw, in hierarchy order.
struct WalkStep
{
    enum class Kind : std::uint8_t
    {
        Group,
        EndGroup,
        Clip,
        EndClip,
        Draw,
    };
    Kind What;
    // The SortingGroup, RectClip2D or Renderer of the step (none for the ends).
    const Component* Part;
    const SceneObject* Object;
    // The object's transform (a transform replaced by a subclass changes the structure version).
    const Transform* Place;
};

// A camera's walk, kept until the scene tree, the loaded scenes or the camera's culling mask change.
struct KeptWalk
{
    const Camera* View = nullptr;
    std::uint32_t CullingMask = 0;
    std::uint64_t Version = 0;
    std::vector<Scene*> Scenes;
    std::vector<WalkStep> Steps;
    // When it was last used (a count of collects), to let the oldest go.
    std::uint64_t LastUse = 0;
};

// The cameras of a frame (the world, the UI, a render target) and the hit tests that reuse them.
constexpr std::size_t MAX_KEPT_WALKS = 6;

// Main thread only, as drawing is.
std::vector<KeptWalk> g_Kept;
std::uint64_t g_Collects = 0;

// Finds the steps of a tree: inactive objects with their subtrees are left out, and so are the
// components the camera would pass over whatever their placement (disabled, being destroyed, on a
// layer the camera does not see).
struct StepFinder
{
    const Camera& View;
    std::vector<WalkStep>& Steps;

    void Visit(const SceneObject& object)
    {
        if (!object.IsActiveSelf() || object.IsDestroyRequested())
        {
            return;
        }
        bool group = false;
        bool clip = false;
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
                    Steps.push_back({WalkStep::Kind::Group, c.get(), &object, &object.GetTransform()});
                    group = true;
                }
                else if (c->IsKind(COMPONENT_KIND_RECT_CLIP) && !clip)
                {
                    Steps.push_back({WalkStep::Kind::Clip, c.get(), &object, &object.GetTransform()});
                    clip = true;
                }
            }
        }
        if (View.SeesLayer(object.GetLayer()) && object.HoldsKind(COMPONENT_KIND_RENDERER))
        {
            for (const auto& c : components)
            {
                if (c->IsKind(COMPONENT_KIND_RENDERER) && c->IsEnabled() && !c->IsDestroyRequested())
                {
                    Steps.push_back({WalkStep::Kind::Draw, c.get(), &object, &object.GetTransform()});
                }
            }
        }
        for (const auto& child : object.GetChildren())
        {
            Visit(*child);
        }
        if (clip)
        {
            Steps.push_back({WalkStep::Kind::EndClip, nullptr, &object, nullptr});
        }
        if (group)
        {
            Steps.push_back({WalkStep::Kind::EndGroup, nullptr, &object, nullptr});
        }
    }
};

// The kept walk of a camera, found again when the tree has changed since.
const KeptWalk& WalkOf(const Camera& camera)
{
    const std::uint64_t version = SceneObject::StructureVersion();
    std::vector<Scene*> scenes = SceneManager::Instance().GetLoadedScenes();
    ++g_Collects;
    auto found = std::find_if(g_Kept.begin(), g_Kept.end(), [&](const KeptWalk& k) { return k.View == &camera; });
    if (found != g_Kept.end() && found->Version == version && found->CullingMask == camera.GetCullingMask() &&
        found->Scenes == scenes)
    {
        found->LastUse = g_Collects;
        return *found;
    }
    if (found == g_Kept.end())
    {
        if (g_Kept.size() < MAX_KEPT_WALKS)
        {
            found = g_Kept.emplace(g_Kept.end());
        }
        else
        {
            found = std::min_element(g_Kept.begin(), g_Kept.end(),
                                     [](const KeptWalk& a, const KeptWalk& b) { return a.LastUse < b.LastUse; });
        }
    }
    KeptWalk& kept = *found;
    kept.View = &camera;
    kept.CullingMask = camera.GetCullingMask();
    kept.Version = version;
    kept.Scenes = std::move(scenes);
    kept.LastUse = g_Collects;
    kept.Steps.clear();
    StepFinder finder{camera, kept.Steps};
    for (Scene* scene : kept.Scenes)
    {
        for (const auto& root : scene->GetRootObjects())
        {
            finder.Visit(*root);
        }
    }
    return kept;
}

// How many steps ahead the replay asks for the memory of a step's component, object and transform.
// Renderers and transforms lie all over the heap; waiting for each in turn is most of the replay's
// time, and their addresses are known in advance here.
constexpr std::size_t PREFETCH_AHEAD = 8;

// Asks for the cache lines of what a step will read (always inlined, see PrefetchLines).
[[gnu::always_inline]] inline void Prefetch(const WalkStep& step)
{
    if (step.Part != nullptr)
    {
        PrefetchLines(step.Part, 2);
        PrefetchLines(step.Place, 3);
        // Components reach their transform through their object.
        step.Object->PrefetchTransformLink();
    }
}

// Runs the steps against this frame's placements: groups take their keys, clips their rectangles,
// and each renderer is culled by the view and its clip.
void Replay(const std::vector<WalkStep>& steps, const Rect& visible, DrawQueue& queue)
{
    std::vector<Rect> clips;
    const std::size_t count = steps.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i + PREFETCH_AHEAD < count)
        {
            Prefetch(steps[i + PREFETCH_AHEAD]);
        }
        const WalkStep& step = steps[i];
        switch (step.What)
        {
        case WalkStep::Kind::Group:
        {
            const auto* g = static_cast<const SortingGroup*>(step.Part);
            // The world z from the kept matrix: the same number GetPosition().z gives, without its walk
            // to the parent.
            queue.BeginGroup(g->GetSortingLayerId(), g->GetSortingOrder(), step.Place->GetWorldMatrix().tz, step.Object);
            break;
        }
        case WalkStep::Kind::EndGroup:
            queue.EndGroup();
            break;
        case WalkStep::Kind::Clip:
        {
            Rect rect = static_cast<const RectClip2D*>(step.Part)->GetWorldRect();
            if (!clips.empty())
            {
                rect = Rect::Intersect(rect, clips.back());
            }
            clips.push_back(rect);
            break;
        }
        case WalkStep::Kind::EndClip:
            clips.pop_back();
            break;
        case WalkStep::Kind::Draw:
        {
            // Renderable's Draw is not const; the walk itself changes nothing.
            auto* renderer = const_cast<Renderer*>(static_cast<const Renderer*>(step.Part));
            if (!clips.empty() && (clips.back().width <= 0.0f || clips.back().height <= 0.0f))
            {
                break;
            }
            // Off screen, or wholly outside its clip (the reel pictures waiting below a tile face).
            Rect bounds;
            if (renderer->GetWorldBounds(bounds) &&
                (!bounds.Overlaps(visible) || (!clips.empty() && !bounds.Overlaps(clips.back()))))
            {
                break;
            }
            DrawItem item;
            item.Target = renderer;
            item.SortingLayerId = renderer->GetSortingLayerId();
            item.SortingOrder = renderer->GetSortingOrder();
            item.Depth = renderer->GetSortDepth();
            item.Object = step.Object;
            if (!clips.empty())
            {
                item.Clip = clips.back();
            }
            queue.Add(item);
            break;
        }
        }
    }
}
} // namespace

void DrawCollector::Collect(const Camera& camera, DrawQueue& queue, const std::vector<DrawSource*>& sources)
{
    queue.Clear();
    Replay(WalkOf(camera).Steps, camera.GetWorldViewRect(), queue);
    for (DrawSource* source : sources)
    {
        source->CollectCameraItems(camera, queue);
    }
}

void DrawCollector::ForgetKeptWalks() { g_Kept.clear(); }

void DrawCollector::CollectOverlay(DrawQueue& queue, const std::vector<DrawSource*>& sources)
{
    queue.Clear();
    for (DrawSource* source : sources)
    {
        source->CollectOverlayItems(queue);
    }
}

} // namespace orbis
