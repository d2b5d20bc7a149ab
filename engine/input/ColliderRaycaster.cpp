/*
 * Turns a point into the collider it hits. Raycast walks the cameras from last to first and
 * converts the screen point to world space for each; HitAt then gathers the colliders under that
 * point and sorts them by depth, with draw order settling ties. OverlapPoint gathers and sorts the
 * same way but returns the whole list, with no layer filter.
 */
#include "engine/input/ColliderRaycaster.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawCollector.h"
#include "engine/render/DrawQueue.h"

namespace orbis
{

namespace
{
// Depths closer than this count as equal.
constexpr float SAME_DEPTH = 1e-4f;

// Position in the camera's draw order of the topmost renderer on the object or below it (-1: none).
class DrawRanks
{
public:
    explicit DrawRanks(const Camera* camera) : m_Camera(camera) {}

    int TopmostOf(const SceneObject& object)
    {
        Build();
        int best = -1;
        Visit(object, best);
        return best;
    }

private:
    void Build()
    {
        // Built on the first request, so the draw queue is not collected when depth alone settles
        // the order. Without a camera the map stays empty and every rank is -1.
        if (m_Built || m_Camera == nullptr)
        {
            return;
        }
        m_Built = true;
        DrawQueue queue;
        DrawCollector::Collect(*m_Camera, queue);
        queue.Sort();
        int index = 0;
        for (const DrawItem& item : queue.Items())
        {
            if (item.Object != nullptr)
            {
                // A later item of the same object overwrites the earlier index, which leaves the
                // topmost one: queue positions 2 and 5 give rank 5.
                m_Rank[item.Object] = index;
            }
            ++index;
        }
    }
    void Visit(const SceneObject& object, int& best)
    {
        if (auto it = m_Rank.find(&object); it != m_Rank.end())
        {
            best = std::max(best, it->second);
        }
        for (const auto& child : object.GetChildren())
        {
            Visit(*child, best);
        }
    }

    const Camera* m_Camera;
    bool m_Built = false;
    std::unordered_map<const SceneObject*, int> m_Rank;
};

void SortNearestFirst(std::vector<BoxCollider2D*>& hits, const Camera* camera)
{
    if (hits.size() < 2)
    {
        return;
    }
    DrawRanks ranks(camera);
    std::unordered_map<const BoxCollider2D*, int> topmost;
    auto rankOf = [&](const BoxCollider2D* c) {
        auto it = topmost.find(c);
        if (it == topmost.end())
        {
            // Ranks are cached per collider because the sort may compare one collider many times
            // and each lookup walks its object's whole subtree.
            it = topmost.emplace(c, ranks.TopmostOf(c->GetSceneObject())).first;
        }
        return it->second;
    };
    // The sort is stable, so colliders that tie on both depth and rank keep their registration
    // order.
    std::stable_sort(hits.begin(), hits.end(), [&](const BoxCollider2D* a, const BoxCollider2D* b) {
        const float za = a->GetTransform().GetPosition().z;
        const float zb = b->GetTransform().GetPosition().z;
        if (std::fabs(za - zb) > SAME_DEPTH)
        {
            return za < zb;
        }
        // A higher rank is drawn later and lies on top, so rank 7 goes before rank 3, and a
        // collider with nothing drawn (-1) goes last.
        return rankOf(a) > rankOf(b);
    });
}

std::vector<BoxCollider2D*> Candidates(Vec2 world, const Camera* camera)
{
    std::vector<BoxCollider2D*> hits;
    for (BoxCollider2D* collider : BoxCollider2D::ActiveColliders())
    {
        if (camera != nullptr && !camera->SeesLayer(collider->GetSceneObject().GetLayer()))
        {
            continue;
        }
        if (collider->OverlapPoint(world))
        {
            hits.push_back(collider);
        }
    }
    return hits;
}
} // namespace

std::vector<BoxCollider2D*> ColliderRaycaster::OverlapPoint(Vec2 world)
{
    std::vector<BoxCollider2D*> hits = Candidates(world, nullptr);
    SortNearestFirst(hits, Camera::GetMain());
    return hits;
}

BoxCollider2D* ColliderRaycaster::HitAt(Vec2 world, const Camera* camera)
{
    std::vector<BoxCollider2D*> hits = Candidates(world, camera);
    // When no camera is given, the main one only breaks ties; its layers do not filter the
    // candidates.
    SortNearestFirst(hits, camera != nullptr ? camera : Camera::GetMain());
    return hits.empty() ? nullptr : hits.front();
}

std::optional<RaycastHit> ColliderRaycaster::Raycast(Vec2 screenPosition)
{
    std::vector<Camera*> cameras = Camera::GetAllCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it)
    {
        const Camera* camera = *it;
        if (camera->GetTargetTexture())
        {
            continue;
        }
        if (screenPosition.x < 0.0f || screenPosition.y < 0.0f || screenPosition.x > camera->GetPixelWidth() ||
            screenPosition.y > camera->GetPixelHeight())
        {
            continue;
        }
        const Vec3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0.0f});
        // A camera that hits nothing passes the point on to the next one below it.
        if (BoxCollider2D* hit = HitAt(world.XY(), camera))
        {
            RaycastHit result;
            result.Object = &hit->GetSceneObject();
            // The depth comes from the collider, since the converted screen point only supplies x
            // and y.
            result.WorldPosition = {world.x, world.y, hit->GetTransform().GetPosition().z};
            result.EventCamera = camera;
            return result;
        }
    }
    return std::nullopt;
}

} // namespace orbis
