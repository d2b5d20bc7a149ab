// The sorted list of what one pass draws, and the hooks other modules use to add their own items.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/SortingLayers.h"

namespace orbis
{

class Camera;
class RenderContext;
class SceneObject;
class Texture;

// Anything that can draw itself into a pass: sprite renderers, texts, particles, UI canvases.
class Renderable
{
public:
    virtual ~Renderable() = default;
    // Draws in the pass's view space (world units for a camera, screen pixels for the overlay).
    virtual void Draw(RenderContext& context) = 0;
};

// One entry of a draw queue with its sort keys.
struct DrawItem
{
    // What draws; must stay alive until the pass has drawn.
    Renderable* Target = nullptr;
    // Sorting layer id (SortingLayers) and the order inside the layer.
    int SortingLayerId = SortingLayers::DEFAULT_ID;
    int SortingOrder = 0;
    // World z (camera passes): larger is farther from the camera and drawn first.
    float Depth = 0.0f;
    // The scene object the item belongs to, when it has one (input uses it to find what is on top).
    const SceneObject* Object = nullptr;
    // A view-space rectangle the item is clipped to.
    std::optional<Rect> Clip;
};

// Draw order, back to front: sorting layer rank, sorting order, depth (farther first), then the order
// of insertion, which for scene objects is hierarchy order (parents before children, siblings in
// order). A sorting group makes everything added between BeginGroup and EndGroup sort as one unit at
// the group's keys; inside the group the items sort among themselves by the same rules. Groups nest.
class DrawQueue final
{
public:
    void Clear();
    // Adds an item at the current group level.
    void Add(const DrawItem& item);
    // Opens a sorting group with its keys; items added until the matching EndGroup belong to it.
    void BeginGroup(int sortingLayerId, int sortingOrder, float depth, const SceneObject* object = nullptr);
    void EndGroup();
    // Puts the items in draw order (back to front).
    void Sort();
    // The items, in draw order once sorted.
    const std::vector<DrawItem>& Items() const { return m_Items; }
    std::size_t Size() const { return m_Items.size(); }
    bool Empty() const { return m_Items.empty(); }

private:
    struct Key
    {
        int Rank;
        int Order;
        float Depth;
        std::uint32_t Sequence;
    };
    static bool KeyBefore(const Key& a, const Key& b);
    Key MakeKey(int layerId, int order, float depth);

    std::vector<DrawItem> m_Items;
    // Per item: where its key path starts in m_Paths and how long it is (enclosing groups, then itself).
    std::vector<std::uint32_t> m_PathStart;
    std::vector<std::uint16_t> m_PathLength;
    std::vector<Key> m_Paths;
    std::vector<Key> m_Groups;
    std::uint32_t m_NextSequence = 0;
    std::vector<std::uint32_t> m_Order;
    // Spare buffers Sort fills and swaps with the ones above.
    std::vector<DrawItem> m_SortedItems;
    std::vector<std::uint32_t> m_SortedStarts;
    std::vector<std::uint16_t> m_SortedLengths;
};

// Another module's drawables (the UI's canvases) join the passes through a draw source.
// Register it with RenderModule::AddDrawSource; the render module asks every source each frame.
class DrawSource
{
public:
    virtual ~DrawSource() = default;
    // Items this camera draws, sorted together with the scene's renderers by their keys. They are added
    // after the scene's renderers, so on equal keys they draw over them.
    virtual void CollectCameraItems(const Camera& /*camera*/, DrawQueue& /*queue*/) {}
    // Items drawn over every camera in screen space (view = screen pixels, origin lower-left), such as
    // overlay canvases; sorted by layer and order like any queue.
    virtual void CollectOverlayItems(DrawQueue& /*queue*/) {}
    // True when something of this source shows the texture in the frame about to be drawn (a camera
    // that updates its target only when shown asks this before drawing into it). Answer true when unsure.
    virtual bool ShowsTexture(const Texture& /*texture*/) { return false; }
};

} // namespace orbis
