// The size of the screen the game draws to, in pixels, as the render module last saw it.
#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector.h"

namespace orbis
{

// Screen pixels have their origin in the lower-left corner and y growing upwards (pointer positions,
// Camera::WorldToScreenPoint). Without a window the screen keeps its default portrait size.
class Screen final
{
public:
    static constexpr int DEFAULT_WIDTH = 720;
    static constexpr int DEFAULT_HEIGHT = 1280;

    static int Width() { return s_Width; }
    static int Height() { return s_Height; }
    static Vec2 Size() { return {static_cast<float>(s_Width), static_cast<float>(s_Height)}; }
    // Drawable pixels per window point (2 on a high-DPI display, 1 elsewhere).
    static float PixelsPerPoint() { return s_PixelsPerPoint; }
    // The part of the screen not covered by notches and system bars (the whole screen on the desktop).
    static Rect SafeArea() { return s_SafeArea; }

    // Set by the render module when the window or its drawable size changes (and by tests).
    static void SetSize(int width, int height, float pixelsPerPoint = 1.0f);
    static void SetSafeArea(Rect area) { s_SafeArea = area; }
    // Back to the default size (a test, the render module shutting down).
    static void Reset();

private:
    static inline int s_Width = DEFAULT_WIDTH;
    static inline int s_Height = DEFAULT_HEIGHT;
    static inline float s_PixelsPerPoint = 1.0f;
    static inline Rect s_SafeArea{0.0f, 0.0f, static_cast<float>(DEFAULT_WIDTH), static_cast<float>(DEFAULT_HEIGHT)};
};

} // namespace orbis
