/*
 * Runs a window and its SDL renderer as one engine module. Create builds both and hooks window
 * events. Each Render refreshes the screen size, turns the cameras and then the registered draw
 * sources into sorted queues, and draws those through a RenderContext into the kept frame or
 * straight into the window. m_FrameDrawn records whether m_Frame holds the latest frame, and
 * CaptureFrame depends on it, so screenshots requested earlier are written by EndFrame, after
 * Render.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Prefetch.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawCollector.h"
#include "engine/render/EventPump.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

#include <SDL.h>

namespace orbis
{

namespace
{
// Not owning: Create sets it and Shutdown clears it, so it never keeps a module alive.
RenderModule* g_Instance = nullptr;

constexpr float CHANNEL_MAX = 255.0f;

Rgba8 Rgba8FromColor(Color c)
{
    // Clamping first keeps values outside 0 to 1 from wrapping in the 8-bit cast; 0.5 becomes
    // 127.5 and rounds to 128.
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * CHANNEL_MAX)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// A function-local static is built on first use, so sources can register before any module exists,
// even during static initialisation.
std::vector<DrawSource*>& Sources()
{
    static std::vector<DrawSource*> sources;
    return sources;
}

// How many queue items ahead DrawQueueItems asks for an item's memory.
constexpr std::size_t DRAW_PREFETCH_AHEAD = 8;

// False for a camera that draws into its target only while something shows it, and nothing does.
bool TargetWanted(const Camera& camera, const std::vector<DrawSource*>& sources)
{
    const std::shared_ptr<Texture>& target = camera.GetTargetTexture();
    if (!target || camera.GetTargetUpdate() == CameraTargetUpdate::Always)
    {
        return true;
    }
    return std::any_of(sources.begin(), sources.end(), [&target](DrawSource* source) { return source->ShowsTexture(*target); });
}
} // namespace

std::unique_ptr<RenderModule> RenderModule::Create(const RenderSettings& settings)
{
    // The constructor is private, which rules out std::make_unique.
    auto module = std::unique_ptr<RenderModule>(new RenderModule());
    module->m_Window = Window::Create(settings.Window);
    if (!module->m_Window)
    {
        return nullptr;
    }
    module->m_Device = RenderDevice::CreateForWindow(module->m_Window->GetSdlWindow(),
                                                     settings.PreferSoftware || !module->m_Window->HasOpenGl(),
                                                     settings.VSync);
    if (!module->m_Device)
    {
        return nullptr;
    }
    Log::Info("Render: " + std::string(settings.Window.Headless ? "headless " : "") + "window on '" +
              module->m_Window->VideoDriver() + "' with the '" + module->m_Device->DriverName() + "' renderer");
    if (g_Instance != nullptr)
    {
        Log::Warning("Render: a second render module was created; the newer one is RenderModule::Instance");
    }
    g_Instance = module.get();
    module->SetKeepFrame(settings.KeepFrame);
    module->m_Backdrop = settings.Backdrop;
    module->SetDraw(settings.Draw);
    // The listener captures nothing, so it does not depend on this module's address; the id is
    // kept for Shutdown to remove it.
    module->m_AppListenerId = EventPump::AddListener([](const SDL_Event& e) {
        if (e.type == SDL_WINDOWEVENT)
        {
            switch (e.window.event)
            {
            case SDL_WINDOWEVENT_FOCUS_GAINED: Application::NotifyFocus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: Application::NotifyFocus(false); break;
            case SDL_WINDOWEVENT_MINIMIZED: Application::NotifyPause(true); break;
            case SDL_WINDOWEVENT_RESTORED: Application::NotifyPause(false); break;
            default: break;
            }
        }
        else if (e.type == SDL_APP_DIDENTERBACKGROUND)
        {
            Application::NotifyPause(true);
        }
        else if (e.type == SDL_APP_DIDENTERFOREGROUND)
        {
            Application::NotifyPause(false);
        }
    });
    // Sizes Screen and creates the frame texture now, so both are ready before the first Render.
    module->UpdateScreenSize();
    return module;
}

RenderModule* RenderModule::Instance() { return g_Instance; }

RenderModule::~RenderModule() { Shutdown(); }

const std::string& RenderModule::DriverName() const { return m_Device->DriverName(); }

void RenderModule::AddDrawSource(DrawSource* source)
{
    auto& sources = Sources();
    // Null and repeated sources are ignored; a source listed twice would be collected twice per
    // pass.
    if (source != nullptr && std::find(sources.begin(), sources.end(), source) == sources.end())
    {
        sources.push_back(source);
    }
}

void RenderModule::RemoveDrawSource(DrawSource* source) { std::erase(Sources(), source); }

bool RenderModule::PollEvents()
{
    // After Shutdown this returns true without touching the event pump.
    if (m_ShutDown)
    {
        return true;
    }
    return EventPump::Pump();
}

void RenderModule::UpdateScreenSize()
{
    int w = 0, h = 0;
    m_Device->GetOutputSize(w, h);
    // A window without a drawable area keeps the last good size and frame texture.
    if (w <= 0 || h <= 0)
    {
        return;
    }
    int pw = 0, ph = 0;
    m_Window->GetSizeInPoints(pw, ph);
    // A drawable 1440 pixels wide on a window 720 points wide gives 2; a zero point width falls
    // back to 1 instead of dividing by zero.
    const float pixelsPerPoint = pw > 0 ? static_cast<float>(w) / static_cast<float>(pw) : 1.0f;
    if (w != Screen::WindowWidth() || h != Screen::WindowHeight() || pixelsPerPoint != Screen::PixelsPerPoint())
    {
        Screen::SetSize(w, h, pixelsPerPoint);
    }
    // The frame holds the view, which is the whole window unless the window is wider than the view may be.
    const int viewWidth = Screen::Width();
    const int viewHeight = Screen::Height();
    // Checked apart from the window size, because Screen::SetMaxViewAspect can change the view
    // while the window stays the same. The new texture holds no frame yet, hence the reset of
    // m_FrameDrawn.
    if (!m_Frame || m_Frame->Width() != viewWidth || m_Frame->Height() != viewHeight)
    {
        m_Frame = Texture::CreateRenderTarget(viewWidth, viewHeight, "frame");
        m_FrameDrawn = false;
    }
}

// Draws the queue in its present order, so callers sort it first. Item 12, for example, has its
// object link requested at i = 4 and its transform at i = 8, then is drawn at i = 12.
void RenderModule::DrawQueueItems(RenderContext& context)
{
    const std::vector<DrawItem>& items = m_Queue.Items();
    const std::size_t count = items.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // What an item's Draw reads lies all over the heap: ask for it a few items ahead (the object
        // link first, then the transform it leads to).
        if (i + DRAW_PREFETCH_AHEAD < count)
        {
            const DrawItem& ahead = items[i + DRAW_PREFETCH_AHEAD];
            PrefetchLines(ahead.Target, 2);
            if (ahead.Object != nullptr)
            {
                ahead.Object->PrefetchTransformLink();
            }
        }
        if (i + DRAW_PREFETCH_AHEAD / 2 < count && items[i + DRAW_PREFETCH_AHEAD / 2].Object != nullptr)
        {
            PrefetchLines(&items[i + DRAW_PREFETCH_AHEAD / 2].Object->GetTransform(), 3);
        }
        const DrawItem& item = items[i];
        if (item.Clip)
        {
            context.PushClip(*item.Clip);
        }
        item.Target->Draw(context);
        if (item.Clip)
        {
            context.PopClip();
        }
    }
    // Added up over all passes of a frame; Render sets it back to zero.
    m_ItemsDrawn += static_cast<int>(m_Queue.Size());
}

void RenderModule::Render()
{
    if (m_ShutDown)
    {
        return;
    }
    UpdateScreenSize();
    // A pending screenshot forces a drawn frame even with drawing turned off.
    if (!m_Draw && m_Screenshots.empty())
    {
        // Nothing drawn: the kept frame no longer shows this frame.
        m_FrameDrawn = false;
        m_ItemsDrawn = 0;
        m_DrawCalls = 0;
        return;
    }
    // A letterboxed view goes through the frame texture too, since it has to be placed between the
    // backdrop's bands rather than fill the window.
    const bool keep = m_KeepFrame || !m_Screenshots.empty() || Screen::IsLetterboxed();
    Texture* screen = keep ? m_Frame.get() : nullptr;
    if ((keep && !m_Frame) || !m_Device->SetTarget(screen))
    {
        return;
    }
    m_ItemsDrawn = 0;
    // Gives cameras that do not clear a black start instead of the previous frame's pixels.
    m_Device->Clear(Color::Black());
    // Copied, so a source registering during a Draw cannot invalidate the iteration; it first
    // takes part in the next Render.
    const std::vector<DrawSource*> sources = Sources();

    for (Camera* camera : Camera::GetAllCameras())
    {
        if (!TargetWanted(*camera, sources))
        {
            continue;
        }
        Texture* target = camera->GetTargetTexture() ? camera->GetTargetTexture().get() : screen;
        if (!m_Device->SetTarget(target))
        {
            continue;
        }
        const int targetWidth = target != nullptr ? target->Width() : m_Device->TargetWidth();
        const int targetHeight = target != nullptr ? target->Height() : m_Device->TargetHeight();
        // With other clear flags, what earlier cameras drew into the same target stays underneath.
        if (camera->GetClearFlags() == CameraClearFlags::SolidColor)
        {
            m_Device->Clear(camera->GetBackgroundColor());
        }
        DrawCollector::Collect(*camera, m_Queue, sources);
        m_Queue.Sort();
        RenderContext context(*m_Device, camera, camera->GetWorldToTargetMatrix(), targetWidth, targetHeight);
        DrawQueueItems(context);
        m_Device->Flush();
    }

    // The last camera may have drawn into its own texture, so the overlay has to select the screen
    // again.
    m_Device->SetTarget(screen);
    DrawCollector::CollectOverlay(m_Queue, sources);
    if (!m_Queue.Empty())
    {
        m_Queue.Sort();
        const int w = m_Device->TargetWidth();
        const int h = m_Device->TargetHeight();
        // Flips y from the overlay's upward axis to the target's downward one: y becomes h - y, so
        // with h = 1280 a point at y = 100 lands on row 1180.
        Transform::Affine screenToTarget;
        screenToTarget.d = -1.0f;
        screenToTarget.ty = static_cast<float>(h);
        RenderContext context(*m_Device, nullptr, screenToTarget, w, h);
        DrawQueueItems(context);
    }
    m_Queue.Clear();
    m_Device->Flush();
    // Read after the last flush and before Present, where the device starts its count again.
    m_DrawCalls = m_Device->DrawCallsThisFrame();

    if (keep)
    {
        PresentFrame();
    }
    m_Device->Present();
    // A frame drawn straight into the window leaves m_Frame out of date, so it must not be
    // captured.
    m_FrameDrawn = keep;
}

void RenderModule::PresentFrame()
{
    m_Device->SetTarget(nullptr);
    // Without bands the frame and the window have the same size, so the copy covers every pixel
    // and no clear is needed.
    if (!Screen::IsLetterboxed())
    {
        m_Device->CopyWhole(*m_Frame);
        return;
    }
    m_Device->Clear(m_Backdrop);
    // The view's rectangle in window pixels from the top left.
    const Rect view = Screen::ViewInWindow();
    // ViewInWindow measures from the lower left and SDL from the top left, so the top edge is the
    // window height minus YMax. As the view has the window's full height, 1080 - 1080 puts it at
    // row 0.
    const SDL_Rect into{static_cast<int>(view.x),
                        static_cast<int>(static_cast<float>(Screen::WindowHeight()) - view.YMax()),
                        static_cast<int>(view.width), static_cast<int>(view.height)};
    m_Device->CopyInto(*m_Frame, into);
}

bool RenderModule::CaptureFrame(Image& out)
{
    if (m_ShutDown || !m_FrameDrawn || !m_Frame)
    {
        // Drawing turned off is reported first, because then no frame is kept whatever KeepFrame
        // says.
        Log::Error(!m_Draw       ? "Render: frames are not drawn (RenderSettings::Draw); use RequestScreenshot"
                   : m_KeepFrame ? "Render: no frame has been drawn yet; nothing to capture"
                                 : "Render: frames are not kept (RenderSettings::KeepFrame); use RequestScreenshot");
        return false;
    }
    // ReadPixels reads the current target, so the frame is selected for it and the window restored
    // afterwards, even if the read failed.
    if (!m_Device->SetTarget(m_Frame.get()))
    {
        return false;
    }
    Image view;
    const bool ok = m_Device->ReadPixels(view);
    m_Device->SetTarget(nullptr);
    if (!ok || !Screen::IsLetterboxed())
    {
        out = std::move(view);
        return ok;
    }
    // The whole window, as the player sees it: the view between the backdrop's bands.
    out = Image(Screen::WindowWidth(), Screen::WindowHeight(), Rgba8FromColor(m_Backdrop));
    const Rect place = Screen::ViewInWindow();
    // Image rows run from the top, so the view's y is flipped as in PresentFrame.
    out.Blit(view, static_cast<int>(place.x),
             static_cast<int>(static_cast<float>(Screen::WindowHeight()) - place.YMax()));
    return true;
}

void RenderModule::RequestScreenshot(std::string path) { m_Screenshots.push_back(std::move(path)); }

void RenderModule::EndFrame()
{
    if (m_Screenshots.empty())
    {
        return;
    }
    // The requests are taken out before the capture, so a failed one drops them rather than trying
    // again every frame. The clear gives the moved-from vector a known empty state.
    std::vector<std::string> paths = std::move(m_Screenshots);
    m_Screenshots.clear();
    Image frame;
    if (!CaptureFrame(frame))
    {
        return;
    }
    // One read-back serves every path requested in this frame.
    for (const auto& path : paths)
    {
        if (frame.SavePng(path))
        {
            Log::Info("Render: screenshot saved to '" + path + "'");
        }
    }
}

// Runs its body once: the destructor calls it again after an explicit shutdown.
void RenderModule::Shutdown()
{
    if (m_ShutDown)
    {
        return;
    }
    m_ShutDown = true;
    EventPump::RemoveListener(m_AppListenerId);
    // Released from the dependent end: the texture belongs to the renderer, and the renderer draws
    // to the window.
    m_Frame.reset();
    m_Device.reset();
    m_Window.reset();
    // A newer module may have taken over the instance; its pointer and screen size are then left
    // alone.
    if (g_Instance == this)
    {
        g_Instance = nullptr;
        Screen::Reset();
    }
}

} // namespace orbis
