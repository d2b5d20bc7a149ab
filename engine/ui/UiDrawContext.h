// What a UI graphic draws into: its placement on the canvas, the inherited alpha and the grey look.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

namespace orbis
{

class Texture;

// Graphics give triangles in their own local space (RectTransform units); the context moves them to
// the pass's view space, multiplies their colours by a tint (the canvas groups' alpha above and a
// button's state colour) and, for a grey graphic,
// draws its texture's grey copy with a grey tint. Without a render context (tests) the triangles are
// recorded instead.
class UiDrawContext final
{
public:
    // One recorded triangle list, in view space.
    struct Recorded
    {
        const orbis::Texture* Page = nullptr;
        std::vector<Vertex2D> Vertices;
        std::vector<int> Indices;
    };

    // Draws into a pass.
    UiDrawContext(RenderContext& context, const Transform::Affine& model, Color tint, bool grey);
    // Records into a list (tests).
    UiDrawContext(std::vector<Recorded>& record, const Transform::Affine& model, Color tint, bool grey);

    // Triangles in local space; vertices are copied, so the caller may reuse its buffers.
    void DrawTriangles(const std::shared_ptr<Texture>& texture, const Vertex2D* vertices, int vertexCount,
                       const int* indices, int indexCount);
    // A quad in local space: corners lower-left, lower-right, upper-right, upper-left, with the texture
    // coordinates u0..u1 across and v0 (top) .. v1 (bottom).
    void DrawQuad(const std::shared_ptr<Texture>& texture, Vec2 min, Vec2 max, float u0, float v0, float u1, float v1,
                  Color tint);

    Color Tint() const { return m_Tint; }
    bool IsGrey() const { return m_Grey; }
    const Transform::Affine& Model() const { return m_Model; }
    // The pass being drawn into (nullptr while recording).
    RenderContext* GetRenderContext() const { return m_Context; }

    // The grey copy of a texture, made on first use and shared while the texture lives; the texture
    // itself when it cannot be read back (render targets).
    static std::shared_ptr<Texture> GreyTextureOf(const std::shared_ptr<Texture>& texture);
    // The luminance of a tint, alpha kept.
    static Color GreyTint(Color tint);

private:
    RenderContext* m_Context = nullptr;
    std::vector<Recorded>* m_Record = nullptr;
    Transform::Affine m_Model;
    Color m_Tint = Color::White();
    bool m_Grey = false;
    std::vector<Vertex2D> m_Scratch;
};

} // namespace orbis
