/*
 * Keeps a list of enabled canvases, resolves how nested canvases relate to their root, fits a root
 * screen-space canvas to its screen or camera, and draws the subtree. Render mode, event camera
 * and point conversion are all answered through the root canvas, so a nested canvas follows the
 * root's settings. FitToScreen computes the scale factor and writes the RectTransform. Draw takes
 * the ordered elements from CanvasWalker, culls them and manages the clip while they draw.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiFieldHelpers.h"
#include "engine/ui/UiCast.h"

namespace orbis
{

namespace
{
std::vector<Canvas*>& Enabled()
{
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Bounding box of a graphic's rectangle in canvas world space.
bool WorldBounds(const Graphic& graphic, Rect& out)
{
    RectTransform* rect = graphic.GetRectTransform();
    if (rect == nullptr)
    {
        return false;
    }
    Vec3 c[4];
    rect->GetWorldCorners(c);
    // Taking the extremes of all four corners keeps width and height non-negative for a rotated or
    // mirrored rectangle, whose first corner need not be the lowest.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c)
    {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Differences below 0.0001 per axis count as equal, so rounding in the scale and position sums
// does not cause the transform to be written again on every fit.
bool SamePlacement(Vec3 a, Vec3 b)
{
    constexpr float EPSILON = 1e-4f;
    return std::fabs(a.x - b.x) < EPSILON && std::fabs(a.y - b.y) < EPSILON && std::fabs(a.z - b.z) < EPSILON;
}
} // namespace

// Erasing here as well as in OnDisable means the list cannot keep a pointer to a destroyed canvas;
// erasing one that is absent does nothing.
Canvas::~Canvas() { std::erase(Enabled(), this); }

void Canvas::Awake()
{
    if (GetRectTransform() == nullptr)
    {
        Log::Warning("Canvas '" + GetSceneObject().GetPath() +
                     "' has no RectTransform; it is drawn where its children are but not fitted to the screen");
    }
}

void Canvas::OnEnable()
{
    static std::uint64_t nextSequence = 1;
    m_EnableSequence = nextSequence++;
    auto& list = Enabled();
    // Guards against a double entry. A canvas that was disabled has left the list, so enabling it
    // again puts it at the end.
    if (std::find(list.begin(), list.end(), this) == list.end())
    {
        list.push_back(this);
    }
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }

// Returns a separate vector, so a caller can enable or disable canvases while looping over the
// result without disturbing the loop.
std::vector<Canvas*> Canvas::AllCanvases()
{
    std::vector<Canvas*> out;
    for (Canvas* c : Enabled())
    {
        if (c->IsActiveAndEnabled() && !c->IsDestroyRequested())
        {
            out.push_back(c);
        }
    }
    return out;
}

Camera* Canvas::GetWorldCamera() const { return m_WorldCamera.Get(); }

void Canvas::SetWorldCamera(Camera* camera) { m_WorldCamera.Reset(camera); }

void Canvas::SetSortingLayerName(std::string_view name)
{
    // The name and its id are set together; changing one alone would make sorting disagree with
    // the reported name.
    m_SortingLayerName = std::string(name);
    m_SortingLayerId = SortingLayers::IdOf(name);
}

bool Canvas::IsRootCanvas() const { return GetRootCanvas() == this; }

Canvas* Canvas::GetRootCanvas() const
{
    const Canvas* root = this;
    // The walk goes on to the top of the hierarchy, so the last enabled canvas found is the
    // outermost. Disabled canvases are passed over, not treated as an end.
    for (SceneObject* o = GetSceneObject().GetParent(); o != nullptr; o = o->GetParent())
    {
        if (Canvas* c = UiComponent<Canvas>(*o); c != nullptr && c->IsEnabled())
        {
            root = c;
        }
    }
    return const_cast<Canvas*>(root);
}

const Canvas* Canvas::GetSortingCanvas() const
{
    const Canvas* current = this;
    // Climbs one enabled canvas at a time until one overrides sorting or none is left above. With
    // root R, an overriding child P and a plain grandchild C, C resolves to P, not R.
    while (!current->m_OverrideSorting)
    {
        const Canvas* parent = nullptr;
        for (SceneObject* o = current->GetSceneObject().GetParent(); o != nullptr && parent == nullptr; o = o->GetParent())
        {
            if (Canvas* c = UiComponent<Canvas>(*o); c != nullptr && c->IsEnabled())
            {
                parent = c;
            }
        }
        if (parent == nullptr)
        {
            break;
        }
        current = parent;
    }
    return current;
}

Canvas::RenderMode Canvas::GetEffectiveRenderMode() const
{
    const Canvas* root = GetRootCanvas();
    // Both the mode and the camera are read from the root; a nested canvas's own values have no
    // effect here.
    if (root->m_RenderMode == RenderMode::ScreenSpaceCamera && root->GetWorldCamera() == nullptr)
    {
        return RenderMode::ScreenSpaceOverlay;
    }
    return root->m_RenderMode;
}

Camera* Canvas::GetEventCamera() const
{
    const Canvas* root = GetRootCanvas();
    switch (GetEffectiveRenderMode())
    {
    case RenderMode::ScreenSpaceCamera:
        return root->GetWorldCamera();
    case RenderMode::WorldSpace:
        return root->GetWorldCamera() != nullptr ? root->GetWorldCamera() : Camera::GetMain();
    case RenderMode::ScreenSpaceOverlay:
    default:
        return nullptr;
    }
}

RectTransform* Canvas::GetRectTransform() const { return UiCast<RectTransform>(&GetTransform()); }

Vec3 Canvas::ScreenToWorldPoint(Vec2 screen) const
{
    Camera* camera = GetEventCamera();
    // Overlay canvases use screen pixels as world units, so the point passes through unchanged on
    // the plane z = 0.
    if (camera == nullptr)
    {
        return {screen.x, screen.y, 0.0f};
    }
    // The camera needs a depth, taken as the z distance from camera to root canvas: a canvas at z
    // 90 and a camera at z -10 give 100.
    const float planeZ = GetRootCanvas()->GetTransform().GetPosition().z;
    const float cameraZ = camera->GetTransform().GetPosition().z;
    return camera->ScreenToWorldPoint(Vec3{screen.x, screen.y, planeZ - cameraZ});
}

Vec2 Canvas::WorldToScreenPoint(Vec3 world) const
{
    Camera* camera = GetEventCamera();
    if (camera == nullptr)
    {
        return world.XY();
    }
    return camera->WorldToScreenPoint(world).XY();
}

void Canvas::FitToScreen()
{
    if (!IsRootCanvas())
    {
        return;
    }
    const RenderMode mode = GetEffectiveRenderMode();
    if (mode == RenderMode::WorldSpace)
    {
        m_ScaleFactor = 1.0f;
        return;
    }
    // Stays null for an overlay, including a camera canvas that fell back to one, and the sizes
    // below then come from the screen.
    Camera* camera = mode == RenderMode::ScreenSpaceCamera ? GetWorldCamera() : nullptr;
    const Vec2 pixels = camera != nullptr ? Vec2{static_cast<float>(camera->GetPixelWidth()),
                                                 static_cast<float>(camera->GetPixelHeight())}
                                          : Screen::Size();
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    m_ScaleFactor = scaler != nullptr && scaler->IsEnabled() ? scaler->ComputeScaleFactor(pixels) : 1.0f;
    // Written as a negated test so that NaN is caught along with zero and negative factors; the
    // size below divides by this value.
    if (!(m_ScaleFactor > 0.0f))
    {
        m_ScaleFactor = 1.0f;
    }

    RectTransform* rect = GetRectTransform();
    if (rect == nullptr)
    {
        return;
    }
    // World position and scale of the rectangle's centre: screen pixels for an overlay, the camera's
    // plane for a camera canvas.
    Vec3 centre{pixels.x * 0.5f, pixels.y * 0.5f, 0.0f};
    float worldPerPixel = 1.0f;
    if (camera != nullptr)
    {
        const Rect view = camera->GetWorldViewRect();
        const Vec3 cameraPos = camera->GetTransform().GetPosition();
        centre = {view.x + view.width * 0.5f, view.y + view.height * 0.5f, cameraPos.z + m_PlaneDistance};
        // World units per pixel, from the view height. A view 10 units high over 2000 pixels gives
        // 0.005; with scale factor 2 the scale is 0.01 and the height 1000 units, and 1000 * 0.01
        // fills the 10 units again.
        worldPerPixel = pixels.y > 0.0f ? view.height / pixels.y : 1.0f;
    }
    const float scale = m_ScaleFactor * worldPerPixel;
    const Vec2 size = pixels / m_ScaleFactor;

    // Any anchor point is accepted as long as both anchors coincide, since the position is set
    // separately below. Stretched anchors would make the size depend on the parent.
    if (!(rect->GetPivot() == Vec2{0.5f, 0.5f}) || !(rect->GetAnchorMin() == rect->GetAnchorMax()) ||
        !(rect->GetSizeDelta() == size))
    {
        rect->SetPlacement(Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f}, rect->GetAnchoredPosition(), size);
    }
    Transform* parent = rect->GetParent();
    // Dividing by the parent's world scale cancels it, so the canvas ends up at the wanted scale:
    // a wanted 0.01 under a parent scaled by 2 gives 0.005. A zero parent scale is left out of the
    // division.
    const Vec3 parentScale = parent != nullptr ? parent->GetLossyScale() : Vec3::One();
    const Vec3 localScale{parentScale.x != 0.0f ? scale / parentScale.x : scale,
                          parentScale.y != 0.0f ? scale / parentScale.y : scale, 1.0f};
    if (!SamePlacement(rect->GetLocalScale(), localScale))
    {
        rect->SetLocalScale(localScale);
    }
    if (rect->GetRotation() != 0.0f)
    {
        rect->SetRotation(0.0f);
    }
    // With the pivot in the middle, the transform's position is the rectangle's centre, which is
    // why this follows the placement above.
    if (!SamePlacement(rect->GetPosition(), centre))
    {
        rect->SetPosition(centre);
    }
}

void Canvas::Draw(RenderContext& context)
{
    std::vector<CanvasElement> elements;
    CanvasWalker::Collect(*this, elements);
    const Rect visible = context.VisibleRect();
    bool clipped = false;
    Rect currentClip;
    for (const CanvasElement& element : elements)
    {
        // Tests the alpha inherited from the groups, not the graphic's own colour.
        if (element.Alpha <= 0.0f)
        {
            continue;
        }
        Rect bounds;
        // A graphic without a RectTransform has no bounds to test and is drawn without culling.
        if (WorldBounds(*element.Target, bounds))
        {
            // Skip what cannot show: outside the view or outside its mask.
            if (bounds.width > 0.0f && bounds.height > 0.0f && !bounds.Overlaps(visible))
            {
                continue;
            }
            // An empty clip hides everything under it. A graphic with zero width or height is
            // never rejected by its bounds, only by an empty clip.
            if (element.HasClip && (element.Clip.width <= 0.0f || element.Clip.height <= 0.0f ||
                                    (bounds.width > 0.0f && bounds.height > 0.0f && !bounds.Overlaps(element.Clip))))
            {
                continue;
            }
        }
        // At most one clip is pushed at a time, and neighbours with the same clip share it. Clips
        // A, A, none, B run as push A, pop, push B, then the pop after the loop.
        if (element.HasClip != clipped || (clipped && !(element.Clip == currentClip)))
        {
            if (clipped)
            {
                context.PopClip();
            }
            clipped = element.HasClip;
            currentClip = element.Clip;
            if (clipped)
            {
                context.PushClip(currentClip);
            }
        }
        const Color tint = element.Target->GetTintMultiplier();
        // Group alpha multiplies the tint's alpha, so a tint of 0.5 in a group at 0.5 draws at
        // 0.25.
        UiDrawContext ui(context, element.Target->GetTransform().GetWorldMatrix(), tint.WithAlpha(tint.a * element.Alpha),
                         element.Target->IsGrey());
        element.Target->Draw(ui);
    }
    // Balances the last push, so the clip does not leak into whatever the context draws next.
    if (clipped)
    {
        context.PopClip();
    }
}

void Canvas::ReadFields(FieldReader& fields)
{
    ReadEnumField(fields, "renderMode", m_RenderMode,
                  {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                   {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                   {"WorldSpace", RenderMode::WorldSpace}});
    fields.ReadRef("worldCamera", m_WorldCamera);
    fields.Read("planeDistance", m_PlaneDistance);
    if (fields.Has("sortingLayer"))
    {
        // Starts from the current name and goes through the setter, so the layer id is refreshed
        // with the name.
        std::string layer = m_SortingLayerName;
        fields.Read("sortingLayer", layer);
        SetSortingLayerName(layer);
    }
    fields.Read("sortingOrder", m_SortingOrder);
    fields.Read("overrideSorting", m_OverrideSorting);
}

} // namespace orbis
