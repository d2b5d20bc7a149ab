/*
 * Connects canvases to rendering and input. The constructor registers the module as a draw source
 * and its raycaster with the input module, and Shutdown undoes both. Whichever collect call comes
 * first in a frame updates the root canvases' layout, then canvases that sort on their own are
 * queued as draw items.
 */
#include "engine/ui/UiModule.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace orbis
{

namespace
{
UiModule* g_Instance = nullptr;

// The UI is asked before any other raycaster.
constexpr int RAYCAST_PRIORITY = 1000;

DrawItem ItemOf(Canvas& canvas)
{
    DrawItem item;
    item.Target = &canvas;
    item.SortingLayerId = canvas.GetSortingLayerId();
    item.SortingOrder = canvas.GetSortingOrder();
    item.Depth = canvas.GetTransform().GetPosition().z;
    item.Object = &canvas.GetSceneObject();
    return item;
}
} // namespace

UiModule::UiModule()
{
    g_Instance = this;
    RenderModule::AddDrawSource(this);
    InputModule::AddRaycaster(&m_Raycaster, RAYCAST_PRIORITY);
    m_Registered = true;
}

UiModule::~UiModule() { Shutdown(); }

UiModule* UiModule::Instance() { return g_Instance; }

void UiModule::Shutdown()
{
    // The destructor calls Shutdown as well, so the flag turns a second call into a no-op.
    if (m_Registered)
    {
        RenderModule::RemoveDrawSource(this);
        InputModule::RemoveRaycaster(&m_Raycaster);
        m_Registered = false;
    }
    // A module constructed later may have replaced the pointer, and then it must stay.
    if (g_Instance == this)
    {
        g_Instance = nullptr;
    }
}

void UiModule::UpdateCanvases()
{
    for (Canvas* canvas : Canvas::AllCanvases())
    {
        if (!canvas->IsRootCanvas())
        {
            continue;
        }
        // The order matters: the canvas is fitted to the screen and its placement refreshed before
        // the layout is rebuilt from that rectangle.
        canvas->FitToScreen();
        if (RectTransform* rect = canvas->GetRectTransform())
        {
            rect->RefreshPlacement();
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
    }
}

void UiModule::UpdateOncePerFrame()
{
    const std::int64_t frame = Time::FrameCount();
    // Several cameras and the overlay pass may collect in one frame; only the first call pays for
    // the layout.
    if (frame == m_UpdatedFrame)
    {
        return;
    }
    m_UpdatedFrame = frame;
    UpdateCanvases();
}

void UiModule::CollectCameraItems(const Camera& camera, DrawQueue& queue)
{
    UpdateOncePerFrame();
    for (Canvas* canvas : Canvas::AllCanvases())
    {
        // A canvas sorted by another canvas gets no item of its own.
        if (canvas->GetSortingCanvas() != canvas || !camera.SeesLayer(canvas->GetSceneObject().GetLayer()))
        {
            continue;
        }
        const Canvas::RenderMode mode = canvas->GetEffectiveRenderMode();
        // The camera is read from the root canvas, so nested canvases follow its choice. World
        // space canvases appear in every camera that sees their layer.
        if ((mode == Canvas::RenderMode::ScreenSpaceCamera && canvas->GetRootCanvas()->GetWorldCamera() == &camera) ||
            mode == Canvas::RenderMode::WorldSpace)
        {
            queue.Add(ItemOf(*canvas));
        }
    }
}

bool UiModule::ShowsTexture(const Texture& texture)
{
    return RawImage::AnyShows(texture);
}

void UiModule::CollectOverlayItems(DrawQueue& queue)
{
    UpdateOncePerFrame();
    for (Canvas* canvas : Canvas::AllCanvases())
    {
        if (canvas->GetSortingCanvas() == canvas && canvas->GetEffectiveRenderMode() == Canvas::RenderMode::ScreenSpaceOverlay)
        {
            queue.Add(ItemOf(*canvas));
        }
    }
}

} // namespace orbis
