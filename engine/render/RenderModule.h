// The engine module that owns the window and renderer, pumps SDL events and draws every frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Image.h"
#include "engine/render/Window.h"

namespace orbis
{

class RenderDevice;
class Texture;

// How the render module starts.
struct RenderSettings
{
    WindowSettings Window;
    // Skip the OpenGL renderer (SDL's software renderer is far slower: about 100 ms for a full board).
    bool PreferSoftware = false;
    // Wait for the display's refresh on present.
    bool VSync = false;
    // Draw every frame into a kept frame texture (screenshots at any time: CaptureFrame). Turning it off
    // draws straight into the window and saves a full-screen copy per frame (about 1 ms with llvmpipe);
    // a frame with a pending RequestScreenshot is still kept.
    bool KeepFrame = true;
    // What fills the window beside a view narrower than the window (Screen::SetMaxViewAspect).
    Color Backdrop = Color::FromHex(DEFAULT_BACKDROP);
    static constexpr std::uint32_t DEFAULT_BACKDROP = 0x1B1A26;
    // Draw and present frames. Off, frames still run (logic, routines, tweens, input) but nothing is
    // drawn or presented, except a frame with a pending RequestScreenshot, which is drawn to be saved.
    bool Draw = true;
};

// A frame, in the engine's Render stage:
//   1. cameras with a target texture, by depth, each into its texture (a camera that updates its
//      target only when shown is skipped in frames where no draw source shows it);
//   2. the screen's cameras by depth, into the frame texture (the size of the window's drawable) when
//      frames are kept, else straight into the window;
//   3. the overlay items of every draw source (screen space: pixels, origin lower-left, y up);
//   4. a kept frame is copied to the window; the window is presented.
// Each camera pass clears (when its clear flags say so), collects its queue (DrawCollector), sorts it
// and draws it. A kept frame texture holds the last frame, so screenshots read it back at EndFrame.
// PollEvents drains SDL's events through the EventPump and asks the engine to quit on a quit event.
// Window focus changes go to Application::NotifyFocus; going to the background (a phone's app events,
// or the window minimised) and coming back go to Application::NotifyPause.
class RenderModule final : public EngineModule
{
public:
    // Opens the window and the renderer; nullptr (logged) when no window can be made.
    static std::unique_ptr<RenderModule> Create(const RenderSettings& settings = {});
    // The render module alive now, or nullptr.
    static RenderModule* Instance();

    ~RenderModule() override;

    bool PollEvents() override;
    void Render() override;
    void EndFrame() override;
    void Shutdown() override;

    // Saves the frame to a PNG file at the end of the current frame (after it is drawn).
    void RequestScreenshot(std::string path);
    // Copies the last drawn frame. False (logged) when nothing has been drawn yet or frames are not kept.
    bool CaptureFrame(Image& out);
    // Turns keeping frames on or off (see RenderSettings::KeepFrame).
    void SetKeepFrame(bool keep) { m_KeepFrame = keep; }
    bool KeepsFrames() const { return m_KeepFrame; }
    // Turns drawing on or off (see RenderSettings::Draw).
    void SetDraw(bool draw) { m_Draw = draw; }
    bool Draws() const { return m_Draw; }

    // Adds a source of extra draw items (the UI's canvases); the caller keeps it alive until removed.
    // Sources may be added before the render module exists.
    static void AddDrawSource(DrawSource* source);
    static void RemoveDrawSource(DrawSource* source);

    Window& GetWindow() const { return *m_Window; }
    RenderDevice& GetDevice() const { return *m_Device; }
    // "opengl" normally; "software" after the fallback.
    const std::string& DriverName() const;
    // Number of items drawn in the last frame, over all passes.
    int ItemsDrawnLastFrame() const { return m_ItemsDrawn; }
    // SDL_RenderGeometry calls in the last frame.
    int DrawCallsLastFrame() const { return m_DrawCalls; }

private:
    RenderModule() = default;
    void UpdateScreenSize();
    void DrawQueueItems(RenderContext& context);
    // The kept frame (the view) copied into the window, with the backdrop beside a narrower view.
    void PresentFrame();

    std::unique_ptr<Window> m_Window;
    std::unique_ptr<RenderDevice> m_Device;
    std::shared_ptr<Texture> m_Frame;
    DrawQueue m_Queue;
    std::vector<std::string> m_Screenshots;
    bool m_FrameDrawn = false;
    bool m_KeepFrame = true;
    Color m_Backdrop;
    bool m_Draw = true;
    int m_AppListenerId = 0;
    bool m_ShutDown = false;
    int m_ItemsDrawn = 0;
    int m_DrawCalls = 0;
};

} // namespace orbis
