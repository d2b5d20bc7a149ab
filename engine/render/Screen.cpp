/*
 * Derives the view from the window size and the largest aspect, all held in static state. SetSize
 * and SetMaxViewAspect each store their checked input and call UpdateView, so they may come in
 * either order.
 */
#include "engine/render/Screen.h"

#include <cmath>

namespace orbis
{

void Screen::SetSize(int width, int height, float pixelsPerPoint)
{
    s_WindowWidth = width > 0 ? width : 1;
    s_WindowHeight = height > 0 ? height : 1;
    s_PixelsPerPoint = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
    UpdateView();
}

void Screen::SetMaxViewAspect(float aspect)
{
    s_MaxViewAspect = aspect > 0.0f ? aspect : ANY_ASPECT;
    UpdateView();
}

void Screen::UpdateView()
{
    // Compared with the old size before it is overwritten: a safe area covering the whole view
    // follows the new size, while a custom one is kept.
    const bool safeWasWhole = s_SafeArea == Rect{0.0f, 0.0f, static_cast<float>(s_Width), static_cast<float>(s_Height)};
    int viewWidth = s_WindowWidth;
    if (s_MaxViewAspect > 0.0f)
    {
        // For a 1920x1080 window and aspect 0.5625, 607.5 rounds to 608, and the view starts at
        // (1920 - 608) / 2 = 656.
        const int widest = static_cast<int>(std::lround(static_cast<float>(s_WindowHeight) * s_MaxViewAspect));
        viewWidth = widest > 0 && widest < s_WindowWidth ? widest : s_WindowWidth;
    }
    s_Width = viewWidth;
    s_Height = s_WindowHeight;
    s_ViewInWindow = {static_cast<float>((s_WindowWidth - viewWidth) / 2), 0.0f, static_cast<float>(viewWidth),
                      static_cast<float>(s_WindowHeight)};
    if (safeWasWhole)
    {
        s_SafeArea = {0.0f, 0.0f, static_cast<float>(s_Width), static_cast<float>(s_Height)};
    }
}

void Screen::Reset()
{
    s_WindowWidth = DEFAULT_WIDTH;
    s_WindowHeight = DEFAULT_HEIGHT;
    s_MaxViewAspect = ANY_ASPECT;
    s_Width = DEFAULT_WIDTH;
    s_Height = DEFAULT_HEIGHT;
    s_ViewInWindow = {0.0f, 0.0f, static_cast<float>(DEFAULT_WIDTH), static_cast<float>(DEFAULT_HEIGHT)};
    s_PixelsPerPoint = 1.0f;
    s_SafeArea = {0.0f, 0.0f, static_cast<float>(DEFAULT_WIDTH), static_cast<float>(DEFAULT_HEIGHT)};
}

} // namespace orbis
