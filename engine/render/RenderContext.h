// What a drawable gets while the frame is drawn: the target, the view mapping, clipping and draw calls.
#pragma once

#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"

namespace orbis
{

class Camera;
class RenderDevice;
class Sprite;
class Texture;

// One vertex in view space with its texture coordinate (0..1, v down) and tint.
struct Vertex2D
{
    Vec2 Position;
    Vec2 Uv;
    Color Tint;
};

// A pass draws either for a camera (view space = world units, y up) or the screen overlay (view space
// = screen pixels, origin lower-left, y up). Everything here takes view-space positions; the context
// maps them to target pixels. Clips nest: each PushClip intersects with the clip in force.
class RenderContext final
{
public:
    RenderContext(RenderDevice& device, const Camera* camera, const Transform::Affine& viewToTarget, int targetWidth,
                  int targetHeight);

    RenderDevice& GetDevice() const { return *m_Device; }
    // The camera of this pass; nullptr in the screen overlay pass.
    const Camera* GetCamera() const { return m_Camera; }
    // View space to target pixels (origin top-left, y down).
    const Transform::Affine& ViewToTarget() const { return m_ViewToTarget; }
    Vec2 ToTarget(Vec2 view) const;
    // Target pixels per view unit (the camera's zoom; 1 in the overlay pass).
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    int TargetWidth() const { return m_TargetWidth; }
    int TargetHeight() const { return m_TargetHeight; }
    // The visible part of view space.
    Rect VisibleRect() const { return m_Visible; }

    // A textured quad; corners in view space (lower-left, lower-right, upper-right, upper-left) with
    // the texture's u0..u1 / v0..v1 mapped across it (v0 at the top). texture nullptr: plain colour.
    void DrawQuad(Texture* texture, const Vec2 corners[4], float u0, float v0, float u1, float v1, Color tint);
    // Triangles in view space (indices into vertices).
    void DrawTriangles(Texture* texture, const Vertex2D* vertices, int vertexCount, const int* indices, int indexCount);
    // A sprite at its natural size; model maps the sprite's local space (units, pivot at 0,0) to view space.
    void DrawSprite(const Sprite& sprite, const Transform::Affine& model, Color tint, bool flipX = false,
                    bool flipY = false);
    // A sprite stretched to size (local units) with its 9-slice border kept at natural size.
    void DrawSlicedSprite(const Sprite& sprite, const Transform::Affine& model, Vec2 size, Color tint,
                          bool flipX = false, bool flipY = false);
    // A plain rectangle (local units) under model.
    void FillRect(const Transform::Affine& model, const Rect& local, Color color);

    // Limits drawing to a view-space rectangle (axis-aligned), intersected with the clip in force.
    void PushClip(const Rect& viewRect);
    void PopClip();
    // The clip in force in target pixels, if any.
    std::optional<SDL_Rect> CurrentClip() const;

private:
    void Emit(Texture* texture, const Vertex2D* vertices, int vertexCount, const int* indices, int indexCount);

    RenderDevice* m_Device;
    const Camera* m_Camera;
    Transform::Affine m_ViewToTarget;
    float m_PixelsPerUnit = 1.0f;
    int m_TargetWidth;
    int m_TargetHeight;
    Rect m_Visible;
    std::vector<SDL_Rect> m_Clips;
    std::vector<SDL_Vertex> m_Scratch;
};

} // namespace orbis
