// Gathers what a camera draws from the loaded scenes (and the draw sources) into a draw queue.
#pragma once

#include <vector>

namespace orbis
{

class Camera;
class DrawQueue;
class DrawSource;

// Walks every loaded scene in hierarchy order: inactive objects are skipped with their subtrees;
// SortingGroup and RectClip2D components open a group or a clip for their subtree; every active and
// enabled Renderer whose object layer the camera sees, and whose bounds meet the camera's view and
// its clip, is added. The sources then add their own items. The queue is cleared first and left
// unsorted.
// What the walk finds in the tree (which groups, clips and renderers, in which order) is kept per camera
// while SceneObject::StructureVersion, the loaded scenes and the camera's culling mask stay the same;
// each collect then runs only over the kept steps, reading this frame's placements, sort keys and
// clip rectangles.
class DrawCollector final
{
public:
    static void Collect(const Camera& camera, DrawQueue& queue, const std::vector<DrawSource*>& sources = {});
    // Drops every kept walk; the next collect of each camera walks the scenes again.
    static void ForgetKeptWalks();
    // The overlay pass: only the sources' overlay items.
    static void CollectOverlay(DrawQueue& queue, const std::vector<DrawSource*>& sources);
};

} // namespace orbis
