// The game's window on SDL2: portrait, resizable, high-DPI aware, or an invisible offscreen one.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace orbis
{

// How the window is made.
struct WindowSettings
{
    std::string Title = "vortaMatch";
    // Size in window points (the drawable may have more pixels on a high-DPI display).
    int Width = 720;
    int Height = 1280;
    bool Resizable = true;
    bool HighDpi = true;
    // No visible window: SDL's "offscreen" video driver (rendering still works, through EGL).
    bool Headless = false;
};

// Owns the SDL window and the SDL video subsystem it needs.
class Window final
{
public:
    // Starts SDL video and opens the window; nullptr (logged) on failure. A visible window taller than
    // the display's usable area is shrunk, keeping its aspect.
    static std::unique_ptr<Window> Create(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* GetSdlWindow() const { return m_Window; }
    bool IsHeadless() const { return m_Headless; }
    // SDL's video driver in use ("x11", "wayland", "offscreen", ...).
    const std::string& VideoDriver() const { return m_VideoDriver; }
    // Size in window points (what mouse events report).
    void GetSizeInPoints(int& width, int& height) const;
    // True when the window was made with OpenGL support.
    bool HasOpenGl() const { return m_OpenGl; }

private:
    Window() = default;

    SDL_Window* m_Window = nullptr;
    bool m_Headless = false;
    bool m_OpenGl = false;
    std::string m_VideoDriver;
};

} // namespace orbis
