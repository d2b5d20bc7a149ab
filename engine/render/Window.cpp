/*
 * Opens an SDL2 window and ties the video and event subsystems to its lifetime. Create chooses the
 * driver, starts SDL, fits the requested size to the display and then asks for a window, first
 * with OpenGL and then without. A failure is logged and gives nullptr, so a Window that reaches
 * the caller has a non-null m_Window.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/log/Log.h"

namespace orbis
{

namespace
{
constexpr const char* OFFSCREEN_DRIVER = "offscreen";
}

std::unique_ptr<Window> Window::Create(const WindowSettings& settings)
{
    if (settings.Headless)
    {
        const char* current = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetCurrentVideoDriver() : nullptr;
        if (current != nullptr && std::string(current) != OFFSCREEN_DRIVER)
        {
            Log::Warning(std::string("Window: SDL video already runs on '") + current +
                         "'; the headless window uses it instead of the offscreen driver");
        }
        // SDL reads the hint when it starts video, so it must be set before SDL_InitSubSystem; a
        // driver that is already running stays.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, OFFSCREEN_DRIVER, SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        Log::Error(std::string("Window: SDL video could not start: ") + SDL_GetError());
        return nullptr;
    }
    auto window = std::unique_ptr<Window>(new Window());
    window->m_Headless = settings.Headless;
    const char* driver = SDL_GetCurrentVideoDriver();
    window->m_VideoDriver = driver != nullptr ? driver : "";

    int width = settings.Width > 0 ? settings.Width : 720;
    int height = settings.Height > 0 ? settings.Height : 1280;
    if (!settings.Headless)
    {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h)
        {
            // Keep the portrait shape on a screen lower than the window.
            const double k = static_cast<double>(usable.h) / height;
            // A usable height of 1000 for a 720x1280 window gives k = 0.78125 and a width of 562
            // (562.5 truncated).
            width = static_cast<int>(width * k);
            height = usable.h;
        }
    }

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.Resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (settings.HighDpi)
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.Headless)
        flags |= SDL_WINDOW_HIDDEN;
    window->m_Window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, flags);
    // Records the first attempt only, so it stays false when the plain window below succeeds.
    window->m_OpenGl = window->m_Window != nullptr;
    if (window->m_Window == nullptr)
    {
        Log::Warning(std::string("Window: no OpenGL window (") + SDL_GetError() + "); trying a plain one");
        window->m_Window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            width, height, flags & ~static_cast<Uint32>(SDL_WINDOW_OPENGL));
    }
    if (window->m_Window == nullptr)
    {
        Log::Error(std::string("Window: the window could not be created: ") + SDL_GetError());
        // The destructor skips its quit while m_Window is null, so this path has to balance the
        // successful init itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return window;
}

Window::~Window()
{
    if (m_Window != nullptr)
    {
        SDL_DestroyWindow(m_Window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void Window::GetSizeInPoints(int& width, int& height) const
{
    SDL_GetWindowSize(m_Window, &width, &height);
}

} // namespace orbis
