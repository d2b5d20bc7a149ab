#include "engine/render/Screen.h"

namespace orbis
{

void Screen::SetSize(int width, int height, float pixelsPerPoint)
{
    const bool safeWasWhole = s_SafeArea == Rect{0.0f, 0.0f, static_cast<float>(s_Width), static_cast<float>(s_Height)};
    s_Width = width > 0 ? width : 1;
    s_Height = height > 0 ? height : 1;
    s_PixelsPerPoint = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
    if (safeWasWhole)
    {
        s_SafeArea = {0.0f, 0.0f, static_cast<float>(s_Width), static_cast<float>(s_Height)};
    }
}

void Screen::Reset()
{
    s_Width = DEFAULT_WIDTH;
    s_Height = DEFAULT_HEIGHT;
    s_PixelsPerPoint = 1.0f;
    s_SafeArea = {0.0f, 0.0f, static_cast<float>(DEFAULT_WIDTH), static_cast<float>(DEFAULT_HEIGHT)};
}

} // namespace orbis
